// A browse window over a list of 100,000 rows: time from show() to the grid's first paint and
// from a click on a column title to the paint of the sorted list, each beside the time of its
// bare statement through libpq. Prints figures; not a pass/fail test. Target: each within
// 1.5 times its statement plus 100 ms.
//
//   build/bench/framework/bench_browse_window [rows]
// Connects with the usual libpq environment (PGHOST, PGPORT) to database korva as
// KORVA_PGSUPERUSER (or the current user), unless KORVA_BENCH_CONNINFO gives a connection string.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "../support/BenchConnection.h"
#include "../support/PaintWatch.h"
#include "framework/C_EntryGrid2.h"

#include "data/U_Datamodule_Library.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>

#include <libpq-fe.h>

#include <cstdio>

using namespace korva;

namespace {

const QStringList kSql{"SELECT id, nome, qtd, data", "  FROM bench_lista", "order by id"};

class Lista : public TF_EntryGrid2 {
public:
    platform::Query *Q_Lista;
    platform::DbGrid *DBGrid1;
    Lista()
    {
        setWindowTitle("Lista");
        Q_Lista = new platform::Query(&Data_Base(), this);
        Q_Lista->setSql(kSql);
        Q_Lista->setCachedUpdates(true);
        DBGrid1 = new platform::DbGrid(this);
        DBGrid1->setDataset(Q_Lista);
        DBGrid1->setColumns({{"ID", "Código", 70}, {"NOME", "Nome", 200}, {"QTD", "Quantidade", 90}, {"DATA", "Data", 80}});
        Body()->addWidget(DBGrid1);
        LigaCliqueTitulo(DBGrid1);
        resize(600, 400);
        FormCreate();
    }
    void FormCreate() override { MainTable = Q_Lista; }
};


qint64 bare(PGconn *c, const QByteArray &sql, int rows)
{
    QElapsedTimer t;
    t.start();
    PGresult *r = PQexec(c, sql.constData());
    const qint64 e = t.nsecsElapsed();
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == rows;
    if (!ok)
        std::fprintf(stderr, "statement failed: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok ? e : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    PGconn *conn = benchConnect();
    PQclear(PQexec(conn, QByteArray("create temp table bench_lista as select g id, 'Material ' || (g * 7919 % "
                                    + QByteArray::number(rows) + ") nome, g * 1.5::numeric qtd, "
                                    "date '2024-01-01' + (g % 365) data from generate_series(1, "
                                    + QByteArray::number(rows) + ") g; analyze bench_lista")
                             .constData()));
    TDataModule_Library dm;
    dm.Database1->attach(conn);

    const QByteArray showSql = kSql.join('\n').toUtf8();
    const QByteArray sortSql = "SELECT * FROM (" + showSql + "\n) X\n/* Clausula ORDER BY */\nORDER BY \"nome\" ASC /* ORDER ASC */";

    std::printf("browse window over %d rows, 4 columns; best of 3 runs\n", rows);
    qint64 tShowSql = -1, tShow = -1, tSortSql = -1, tSort = -1;
    auto best = [](qint64 &b, qint64 v) { if (v >= 0 && (b < 0 || v < b)) b = v; };
    for (int run = 0; run < 3; ++run) {
        best(tShowSql, bare(conn, showSql, rows));
        best(tSortSql, bare(conn, sortSql, rows));

        Lista w;
        PaintWatch first(w.DBGrid1->viewport());
        QElapsedTimer t;
        t.start();
        w.show();
        if (!first.wait(30000) || w.Q_Lista->recordCount() != rows) {
            std::fprintf(stderr, "the list did not show\n");
            return 1;
        }
        best(tShow, t.nsecsElapsed());

        PaintWatch sorted(w.DBGrid1->viewport());
        QHeaderView *h = w.DBGrid1->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(1) + 5, h->height() / 2);
        t.restart();
        QMouseEvent press(QEvent::MouseButtonPress, at, h->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, h->viewport()->mapToGlobal(at), Qt::LeftButton, {}, {});
        QApplication::sendEvent(h->viewport(), &press);
        QApplication::sendEvent(h->viewport(), &release);
        if (!sorted.wait(30000) || !w.Q_Lista->sqlText().endsWith("ORDER BY \"nome\" ASC /* ORDER ASC */")) {
            std::fprintf(stderr, "the title click did not sort\n");
            return 1;
        }
        best(tSort, t.nsecsElapsed());
    }
    auto line = [](const char *what, qint64 window, qint64 sql) {
        const double limit = 1.5 * sql / 1e6 + 100;
        std::printf("%-28s %8.1f ms   bare statement %8.1f ms   target <= %8.1f ms  %s\n", what, window / 1e6,
                    sql / 1e6, limit, window / 1e6 <= limit ? "met" : "NOT met");
    };
    line("show to first paint:", tShow, tShowSql);
    line("title click to sorted paint:", tSort, tSortSql);
    dm.Database1->detach();
    PQfinish(conn);
    return 0;
}
