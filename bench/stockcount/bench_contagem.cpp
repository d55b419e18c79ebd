// The count detail window on a large count, beside the bare statements through libpq:
//  - show to first paint of the detail window on a count of many items (target: at most 1.5
//    times the items statement plus 100 ms);
//  - saving one item with all its checks, the mean over 200 saves, beside one bare round trip
//    (target: under 30 ms);
//  - the packaging split proposal for one material beside its bare statement;
//  - finalising and undoing the count from the window (its checks, the routine, the count's
//    save, the items read again) beside the routines called alone.
// Prints figures; not a pass/fail test. Run through bench_contagem.sh, which makes the data.
//
//   bench_contagem <count key> <items>

#include "../support/CountBench.h"
#include "../support/PaintWatch.h"

#include "stockcount/U_Contagem_Balanco_Detalhe.h"
#include "stockcount/U_Contagem_Balanco_Detalhe_Item.h"

#include "platform/services/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <libpq-fe.h>

#include <cstdio>

using namespace korva;

namespace {

qint64 bare(PGconn *c, const QByteArray &sql)
{
    QElapsedTimer t;
    t.start();
    PGresult *r = PQexec(c, sql.constData());
    const qint64 e = t.nsecsElapsed();
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "statement failed: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok ? e : -1;
}

void best(qint64 &b, qint64 v)
{
    if (v >= 0 && (b < 0 || v < b))
        b = v;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_contagem <count key> <items>\n");
        return 2;
    }
    const double chave = atof(argv[1]);
    const int itens = atoi(argv[2]);
    CountBench bench(chave);
    PGconn *conn = bench.conn;
    korva::TF_Contagem_Balanco &lista = *bench.lista;
    TF_Contagem_Balanco_Detalhe *detalhe = lista.F_Contagem_Balanco_Detalhe;

    // ---- opening the count
    QByteArray itemSql = detalhe->Q_Item_Balanco->sqlText().toUtf8();
    itemSql.replace(":SEQUENCIAL_BALANCO", QByteArray::number(qint64(chave)));
    qint64 tShow = -1, tShowSql = -1;
    int lidos = 0;
    for (int run = 0; run < 3; ++run) {
        best(tShowSql, bare(conn, itemSql));
        PaintWatch first(detalhe->cxGrid1->viewport());
        QElapsedTimer t;
        t.start();
        qint64 e = -1;
        QTimer::singleShot(0, detalhe, [&] {
            if (first.wait(60000))
                e = t.nsecsElapsed();
            lidos = detalhe->Q_Item_Balanco->recordCount();
            detalhe->close();
        });
        detalhe->AlteraRegistro(*lista.Q_Balanco);
        best(tShow, e);
    }
    if (lidos != itens) {
        std::fprintf(stderr, "the detail window read %d items, not %d\n", lidos, itens);
        return 1;
    }

    // ---- saving an item: unit checks, conversion, type check, the count's save, the item's write
    detalhe->Q_Item_Balanco->close();
    detalhe->Q_Item_Balanco->param("SEQUENCIAL_BALANCO").setAsFloat(chave);
    detalhe->Q_Item_Balanco->open();
    TF_Contagem_Balanco_Detalhe_Item *item = detalhe->F_Contagem_Balanco_Detalhe_Item;
    item->MainTable = detalhe->Q_Item_Balanco;
    const int saves = 200;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < saves; ++i) {
        detalhe->Q_Item_Balanco->moveTo(i);
        detalhe->Q_Item_Balanco->edit();
        detalhe->Q_Item_Balanco->fieldByName("QUANTIDADE_DIGITADA").setValue(10 + i % 7);
        item->Grava();
    }
    const double tSave = t.nsecsElapsed() / 1e6 / saves;
    qint64 tTrip = -1;
    for (int i = 0; i < 50; ++i)
        best(tTrip, bare(conn, "select 1"));

    // ---- packaging split
    QByteArray splitSql = SqlPropostaEmbalagens().join('\n').toUtf8();
    splitSql.replace(":MATERIAL", "42").replace(":ALMOXARIFADO", "1").replace(":DATA_BASE", "timestamp '2026-12-14'");
    qint64 tSplit = -1, tSplitSql = -1;
    for (int i = 0; i < 50; ++i) {
        best(tSplitSql, bare(conn, splitSql));
        QElapsedTimer s;
        s.start();
        const EmbalagemProposta p = PropoeEmbalagens(42, 1, QDate(2026, 12, 14));
        if (p.encontrada)
            best(tSplit, s.nsecsElapsed());
    }

    // ---- finalising and undoing, from the window and alone
    detalhe->MainTable = lista.Q_Balanco;
    detalhe->Q_Parametros->param("codigo_empresa").setAsFloat(1);
    detalhe->Q_Parametros->open();
    auto pelaJanela = [&] {
        platform::ScriptedDialogs dlg;
        for (int i = 0; i < 3; ++i)
            dlg.answer(platform::Yes);   // the questions; the success message takes Ok
        QElapsedTimer j;
        j.start();
        detalhe->B_FinalizaClick();
        return j.nsecsElapsed();
    };
    auto sozinha = [&](const char *rotina) {
        QElapsedTimer j;
        j.start();
        PGresult *r = PQexec(conn, QByteArray("CALL pkg_balanco.") .append(rotina).append("(").append(argv[1]).append(")").constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            std::fprintf(stderr, "%s", PQresultErrorMessage(r));
        PQclear(r);
        return ok ? j.nsecsElapsed() : -1;
    };
    const qint64 tFinaliza = pelaJanela();
    const bool finalizou = detalhe->B_Finaliza->caption() == "&Desfazer";
    const qint64 tDesfaz = pelaJanela();
    const bool desfez = detalhe->B_Finaliza->caption() == "&Finalizar";
    const qint64 tFinalizaSo = sozinha("finalizar_inventario_material");
    const qint64 tDesfazSo = sozinha("desfazer_inventario_material");
    if (!finalizou || !desfez)
        std::fprintf(stderr, "the window did not finalise and undo the count\n");

    const double limit = 1.5 * tShowSql / 1e6 + 100;
    std::printf("count detail window, %d items; best of 3\n", itens);
    std::printf("show to first paint      %8.1f ms   bare items statement %8.1f ms   target <= %.1f ms  %s\n",
                tShow / 1e6, tShowSql / 1e6, limit, tShow / 1e6 <= limit ? "met" : "NOT met");
    std::printf("save one item (mean/%d)  %8.2f ms   bare round trip      %8.3f ms   target < 30 ms  %s\n", saves,
                tSave, tTrip / 1e6, tSave < 30 ? "met" : "NOT met");
    std::printf("packaging split          %8.3f ms   bare statement       %8.3f ms   ratio %.2f\n", tSplit / 1e6,
                tSplitSql / 1e6, double(tSplit) / double(tSplitSql));
    std::printf("finalise from the window %8.1f ms   routine alone        %8.1f ms\n", tFinaliza / 1e6, tFinalizaSo / 1e6);
    std::printf("undo from the window     %8.1f ms   routine alone        %8.1f ms\n", tDesfaz / 1e6, tDesfazSo / 1e6);
    return 0;
}
