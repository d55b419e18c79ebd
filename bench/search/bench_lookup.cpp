// The material lookup of item entry over many materials, with the module's own statement on
// korva_mat.material (names citext), beside the same dialog over a varchar copy of the same
// names searched as varchar names are ("upper(Nome) like :wordsearch", and no filter at all
// for the empty search), each form in turn:
//  - Open to the grid's first paint (the empty search: every material);
//  - a click on the "Material" title to the paint of the sorted list;
//  - a narrow search ("material de volume 12") and a broad one ("volume", nearly every row) to
//    the paint of their results;
//  - the empty search's bare statement beside the same statement with no name filter at all.
// Targets: open within 1.5 times the varchar form and under 200 ms on 100,000 names; the empty
// search costs what no filter costs. Prints every run and the min and median of the ratios.
// Run through bench_lookup.sh, which makes the materials in a throw-away clone.
//
//   bench_lookup [runs]

#include "../support/BenchConnection.h"
#include "../support/PaintWatch.h"
#include "../support/Ratios.h"
#include "../support/TitleClick.h"

#include "data/U_Datamodule_Library.h"
#include "search/U_PesquisaGlobal.h"
#include "stockcount/U_Contagem_Balanco_Detalhe_Item.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <libpq-fe.h>

#include <cstdio>

using namespace korva;

namespace {

// Milliseconds of one run of a statement with its one text parameter; -1 on failure.
double bare(PGconn *c, const QByteArray &sql, const QByteArray &param)
{
    const char *values[] = {param.constData()};
    QElapsedTimer t;
    t.start();
    PGresult *r = PQexecParams(c, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
    const double e = t.nsecsElapsed() / 1e6;
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "statement failed: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok ? e : -1;
}

// The module's statement with one line changed: the line holding the search parameter.
QStringList withSearchLine(QStringList sql, const QString &line)
{
    for (QString &l : sql)
        if (l.contains(QLatin1String(":wordsearch"))) {
            l = line;
            return sql;
        }
    std::fprintf(stderr, "the lookup statement has no :wordsearch line\n");
    std::exit(1);
}

struct Times {
    double open = -1, sort = -1, narrow = -1, broad = -1;
};

// One pass of the dialog over a statement: milliseconds from each gesture to the grid's next
// paint. rows: the rows the empty search must list.
Times measure(TF_PesquisaGlobal &dlg, const QStringList &sql, int rows)
{
    Times out;
    dlg.Query->setSql(sql);
    dlg.ResultField = 1;
    dlg.WordSearch = true;
    dlg.RadioButton1->setChecked(true);
    QElapsedTimer t;
    auto first = std::make_unique<PaintWatch>(dlg.DBGrid1->viewport());
    QTimer::singleShot(0, [&] {
        auto step = [&](double &into, const std::function<void()> &gesture, const std::function<bool()> &check) {
            PaintWatch painted(dlg.DBGrid1->viewport());
            t.restart();
            gesture();
            if (painted.wait(60000) && check())
                into = t.nsecsElapsed() / 1e6;
        };
        if (first->wait(60000) && dlg.Query->recordCount() == rows)
            out.open = t.nsecsElapsed() / 1e6;
        step(out.sort, [&] { clickTitle(dlg.DBGrid1->horizontalHeader(), 1); },
             [&] { return dlg.Query->sqlText().endsWith(QLatin1String("\"Material\" ASC /* ORDER ASC */")); });
        step(out.narrow,
             [&] {
                 dlg.Word_Search->setText(QStringLiteral("material de volume 12"));
                 dlg.B_Pesquisa->click();
             },
             [&] { return dlg.Query->recordCount() > 0 && dlg.Query->recordCount() < rows / 10; });
        step(out.broad,
             [&] {
                 dlg.Word_Search->setText(QStringLiteral("volume"));
                 dlg.B_Pesquisa->click();
             },
             [&] { return dlg.Query->recordCount() > rows / 2; });
        dlg.reject();
    });
    t.start();
    dlg.Open();
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    PGconn *conn = benchConnect();
    TDataModule_Library dm;
    dm.Database1->attach(conn);

    // The varchar copy: the same names, the same index, fresh statistics.
    PQclear(PQexec(conn, "create temp table material_varchar as select codigo_material, nome::varchar(120) nome, "
                         "tipo_material from korva_mat.material; "
                         "create index on material_varchar (nome); analyze material_varchar; analyze korva_mat.material"));
    PGresult *n = PQexec(conn, "select count(*) from korva_mat.material where tipo_material = 'M'");
    const int rows = PQresultStatus(n) == PGRES_TUPLES_OK ? atoi(PQgetvalue(n, 0, 0)) : 0;
    PQclear(n);

    const QStringList modulo = SqlPesquisaMaterial();
    // the empty search ('%%') reads every row with no filter at all: the least work it needs
    QStringList varchar =
        withSearchLine(modulo, QStringLiteral(" WHERE (:wordsearch = '%%' or upper(Nome) like :wordsearch) "));
    for (QString &l : varchar)
        l.replace(QLatin1String("KORVA_MAT.Material"), QLatin1String("material_varchar"));
    const QByteArray vazia = modulo.join('\n').toUtf8().replace(":wordsearch", "$1");
    const QByteArray semFiltro =
        withSearchLine(modulo, QStringLiteral(" WHERE $1::text is not null ")).join('\n').toUtf8();

    std::printf("material lookup over %d materials of type M; %d runs, each form in turn\n", rows, runs);
    std::printf("module:  %s\nvarchar: %s\n\n", qPrintable(modulo.join(' ').simplified()),
                qPrintable(varchar.join(' ').simplified()));
    Ratios open(QStringLiteral("open to first paint (empty search)"), QStringLiteral("the varchar form"),
                QStringLiteral("ms"), QStringLiteral("ratio <= 1.5, under 200 ms"));
    Ratios sort(QStringLiteral("title click to the sorted list's paint"), QStringLiteral("the varchar form"));
    Ratios narrow(QStringLiteral("narrow search to its paint"), QStringLiteral("the varchar form"));
    Ratios broad(QStringLiteral("broad search to its paint"), QStringLiteral("the varchar form"));
    Ratios empty(QStringLiteral("empty search, bare statement"), QStringLiteral("the statement without a name filter"),
                 QStringLiteral("ms"), QStringLiteral("ratio about 1"));
    TF_PesquisaGlobal dlg;
    for (int run = 0; run < runs; ++run) {
        const Times m = measure(dlg, modulo, rows);
        const Times v = measure(dlg, varchar, rows);
        open.add(m.open, v.open);
        sort.add(m.sort, v.sort);
        narrow.add(m.narrow, v.narrow);
        broad.add(m.broad, v.broad);
        const double e = bare(conn, vazia, "%%");
        empty.add(e, bare(conn, semFiltro, "%%"));
    }
    for (const Ratios *r : {&open, &sort, &narrow, &broad, &empty}) {
        r->print();
        std::printf("\n");
    }
    dm.Database1->detach();
    PQfinish(conn);
    return 0;
}
