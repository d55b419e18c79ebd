// The plain lookup over 100,000 materials: time from Open to the grid's first paint, from a
// search to the paint of its result, and from a title click to the paint of the sorted list,
// each beside the time of its bare statement through libpq. Prints figures; not a pass/fail
// test. Target: each within 1.5 times its statement plus 50 ms.
// Two forms of the statement: names in a varchar column searched through upper(nome), and names
// in a citext column searched as the stock count's lookups do ("nome like :wordsearch").
//
//   build/bench/search/bench_lookup [rows]
// Connects with the usual libpq environment (PGHOST, PGPORT) to database korva as
// KORVA_PGSUPERUSER (or the current user), unless KORVA_BENCH_CONNINFO gives a connection string.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "../support/BenchConnection.h"
#include "../support/PaintWatch.h"
#include "search/U_PesquisaGlobal.h"

#include "data/U_Datamodule_Library.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

#include <libpq-fe.h>

#include <cstdio>

using namespace korva;

namespace {

struct Form {
    const char *title;
    const char *type;      // of the name column
    QStringList sql;
};
const Form kForms[] = {
    {"varchar names, upper(nome) like :wordsearch", "varchar(120)",
     {"select codigo_material \"Código\", nome \"Material\" from bench_material",
      "where tipo_material = 'M' and upper(nome) like :wordsearch", "order by nome"}},
    {"citext names, nome like :wordsearch", "citext",
     {"select codigo_material \"Código\", nome \"Material\" from bench_material",
      "where nome like :wordsearch and tipo_material = 'M'", "order by nome"}},
};


// Nanoseconds of one run of the statement with its one text parameter; -1 on failure.
qint64 bare(PGconn *c, const QByteArray &sql, const QByteArray &param, int *rows = nullptr)
{
    const char *values[] = {param.constData()};
    QElapsedTimer t;
    t.start();
    PGresult *r = PQexecParams(c, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
    const qint64 e = t.nsecsElapsed();
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "statement failed: %s", PQresultErrorMessage(r));
    if (rows)
        *rows = PQntuples(r);
    PQclear(r);
    return ok ? e : -1;
}

void clickTitle(QHeaderView *h, int column)
{
    const QPoint at(h->sectionViewportPosition(column) + 5, h->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, h->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, h->viewport()->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(h->viewport(), &press);
    QApplication::sendEvent(h->viewport(), &release);
}

// Measures one form; false when the lookup did not behave.
bool measure(PGconn *conn, const Form &form, int rows)
{
    const QByteArray n = QByteArray::number(rows);
    PQclear(PQexec(conn, "drop table if exists bench_material"));
    PQclear(PQexec(conn, "create temp table bench_material as select g::numeric codigo_material, "
                         "('Material ' || (g * 7919 % " + n + ") || ' tipo ' || (g % 97))::" + form.type + " nome, "
                         "'M'::char tipo_material from generate_series(1, " + n + ") g; "
                         "create index on bench_material (nome); analyze bench_material"));
    TF_PesquisaGlobal dlg;

    // The statements as the dialog sends them: $1 for :wordsearch.
    const QByteArray openSql = form.sql.join('\n').toUtf8().replace(":wordsearch", "$1");
    const QByteArray sortSql = QByteArray(openSql).replace("order by nome", "order by \"Material\" ASC /* ORDER ASC */");
    const QByteArray searched = "%MATERIAL 12%";

    std::printf("plain lookup over %d materials, %s; best of 3 runs\n", rows, form.title);
    qint64 tOpenSql = -1, tOpen = -1, tSearchSql = -1, tSearch = -1, tSortSql = -1, tSort = -1;
    int searchRows = 0;
    auto best = [](qint64 &b, qint64 v) {
        if (v >= 0 && (b < 0 || v < b))
            b = v;
    };
    bool failed = false;
    for (int run = 0; run < 3 && !failed; ++run) {
        best(tOpenSql, bare(conn, openSql, "%%"));
        best(tSearchSql, bare(conn, openSql, searched, &searchRows));
        best(tSortSql, bare(conn, sortSql, searched));

        dlg.Query->setSql(form.sql);
        dlg.ResultField = 1;
        dlg.WordSearch = true;
        QElapsedTimer t;
        auto first = std::make_unique<PaintWatch>(dlg.DBGrid1->viewport());
        QTimer::singleShot(0, [&] {
            if (!first->wait(30000) || dlg.Query->recordCount() != rows) {
                failed = true;
                dlg.reject();
                return;
            }
            best(tOpen, t.nsecsElapsed());

            PaintWatch found(dlg.DBGrid1->viewport());
            dlg.Word_Search->setText("material 12");
            t.restart();
            dlg.B_Pesquisa->click();
            if (!found.wait(30000) || dlg.Query->recordCount() != searchRows) {
                failed = true;
                dlg.reject();
                return;
            }
            best(tSearch, t.nsecsElapsed());

            PaintWatch sorted(dlg.DBGrid1->viewport());
            t.restart();
            clickTitle(dlg.DBGrid1->horizontalHeader(), 1);
            if (!sorted.wait(30000) || !dlg.Query->sqlText().endsWith("\"Material\" ASC /* ORDER ASC */")) {
                failed = true;
                dlg.reject();
                return;
            }
            best(tSort, t.nsecsElapsed());
            dlg.reject();
        });
        t.start();
        dlg.Open();
    }
    if (failed)
        return false;
    auto line = [](const char *what, qint64 window, qint64 sql) {
        const double limit = 1.5 * sql / 1e6 + 50;
        std::printf("%-30s %8.1f ms   bare statement %8.1f ms   target <= %8.1f ms  %s\n", what, window / 1e6,
                    sql / 1e6, limit, window / 1e6 <= limit ? "met" : "NOT met");
    };
    line("open to first paint:", tOpen, tOpenSql);
    line("search to its paint:", tSearch, tSearchSql);
    line("title click to sorted paint:", tSort, tSortSql);
    std::printf("(search \"material 12\": %d rows)\n", searchRows);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    PGconn *conn = benchConnect();
    TDataModule_Library dm;
    dm.Database1->attach(conn);
    for (const Form &form : kForms) {
        if (!measure(conn, form, rows)) {
            std::fprintf(stderr, "the lookup did not show, search or sort as expected\n");
            return 1;
        }
    }
    dm.Database1->detach();
    PQfinish(conn);
    return 0;
}
