// A browse window over a list of 100,000 rows: time from show() to the grid's first paint and
// from a click on a column title to the paint of the sorted list, each beside the time of its
// bare statement through libpq. Prints every run with its ratio, then the min and median; not
// a pass/fail test. Target: each within 1.5 times its statement plus 100 ms.
//
//   build/bench/framework/bench_browse_window [rows] [runs]
// Connects with the usual libpq environment (PGHOST, PGPORT) to database korva as
// KORVA_PGSUPERUSER (or the current user), unless KORVA_BENCH_CONNINFO gives a connection string.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "../support/BenchConnection.h"
#include "../support/PaintWatch.h"
#include "../support/Ratios.h"
#include "../support/TitleClick.h"
#include "framework/C_EntryGrid2.h"

#include "data/U_Datamodule_Library.h"

#include <QApplication>
#include <QElapsedTimer>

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


// Milliseconds of the statement through libpq; -1 on failure.
double bare(PGconn *c, const QByteArray &sql, int rows)
{
    QElapsedTimer t;
    t.start();
    PGresult *r = PQexec(c, sql.constData());
    const double e = t.nsecsElapsed() / 1e6;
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

    const int runs = argc > 2 ? atoi(argv[2]) : 5;
    std::printf("browse window over %d rows, 4 columns; %d runs\n", rows, runs);
    Ratios show(QStringLiteral("show to first paint"), QStringLiteral("the bare statement"), QStringLiteral("ms"),
                QStringLiteral("<= 1.5 x the statement + 100 ms"));
    Ratios sort(QStringLiteral("title click to sorted paint"), QStringLiteral("the bare statement"), QStringLiteral("ms"),
                QStringLiteral("<= 1.5 x the statement + 100 ms"));
    for (int run = 0; run < runs; ++run) {
        const double showSqlMs = bare(conn, showSql, rows);
        const double sortSqlMs = bare(conn, sortSql, rows);

        Lista w;
        PaintWatch first(w.DBGrid1->viewport());
        QElapsedTimer t;
        t.start();
        w.show();
        if (!first.wait(30000) || w.Q_Lista->recordCount() != rows) {
            std::fprintf(stderr, "the list did not show\n");
            return 1;
        }
        show.add(t.nsecsElapsed() / 1e6, showSqlMs);

        PaintWatch sorted(w.DBGrid1->viewport());
        t.restart();
        clickTitle(w.DBGrid1->horizontalHeader(), 1);
        if (!sorted.wait(30000) || !w.Q_Lista->sqlText().endsWith("ORDER BY \"nome\" ASC /* ORDER ASC */")) {
            std::fprintf(stderr, "the title click did not sort\n");
            return 1;
        }
        sort.add(t.nsecsElapsed() / 1e6, sortSqlMs);
    }
    show.print();
    sort.print();
    dm.Database1->detach();
    PQfinish(conn);
    return 0;
}
