// The count detail window on a large count whose items came from barcode readings, each figure
// beside its baseline measured in the same run:
//  - show to the grid's first paint, beside the bare items statement through libpq (target: at
//    most 1.5 times the statement plus 100 ms), and the peak growth of the resident set while
//    the window opens, beside the libpq result of that statement alone (target: 1.3 times);
//  - saving items with all their checks, beside the same statements (recorded as the window
//    sent them, with their values) run bare through libpq;
//  - the packaging split proposal beside its bare statement;
//  - finalising and undoing from the shown window (checks, the routine with the merge of the
//    readings inside it, the count's save, the items read again) beside the routines called
//    alone (target for undo: 1.3 times; both under 10 s at 200,000 items).
// Every run is printed with its ratio, then the min and median. Prints figures; not a pass/fail
// test. Run through bench_contagem.sh, which makes the data.
//
//   bench_contagem <count key> <items> [runs]

#include "../support/CountBench.h"
#include "../support/Memory.h"
#include "../support/PaintWatch.h"
#include "../support/Ratios.h"

#include "stockcount/U_Contagem_Balanco_Detalhe.h"
#include "stockcount/U_Contagem_Balanco_Detalhe_Item.h"
#include "stockcount/regras/PropostaItemBalanco.h"
#include "data/U_Datamodule_Library.h"

#include "platform/services/HandlerGuard.h"
#include "platform/services/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <libpq-fe.h>

#include <cstdio>
#include <functional>

using namespace korva;

namespace {

// What the window sent to the server, in order, with the bound values.
struct Gravacao {
    struct Comando {
        QByteArray sql;
        platform::ParamBinding valores;
    };
    std::vector<Comando> comandos;

    void grava(platform::Database &db)
    {
        db.setStatementObserver([this](const QString &sql, const platform::ParamBinding &b) {
            comandos.push_back({sql.toUtf8(), b});
        });
    }
    static void para(platform::Database &db) { db.setStatementObserver({}); }

    // Milliseconds to run the recorded statements bare, one round trip each; -1 on failure.
    double repete(PGconn *c) const
    {
        QElapsedTimer t;
        t.start();
        for (const Comando &k : comandos) {
            const platform::ParamBinding &b = k.valores;
            PGresult *r = b.count() == 0 ? PQexec(c, k.sql.constData())
                                         : PQexecParams(c, k.sql.constData(), b.count(), b.types(), b.values(),
                                                        b.lengths(), b.formats(), 0);
            const ExecStatusType st = PQresultStatus(r);
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
                std::fprintf(stderr, "bare statement failed: %s%s\n", PQresultErrorMessage(r), k.sql.constData());
                PQclear(r);
                PQclear(PQexec(c, "ROLLBACK"));
                return -1;
            }
            PQclear(r);
        }
        return t.nsecsElapsed() / 1e6;
    }
    // How many statements held `marca`.
    int quantos(const char *marca) const
    {
        int n = 0;
        for (const Comando &k : comandos)
            n += k.sql.contains(marca);
        return n;
    }
};

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// Milliseconds of a routine called alone, in a transaction of its own; -1 on failure.
double rotina(PGconn *c, const char *nome, const QByteArray &chave)
{
    QElapsedTimer t;
    t.start();
    PGresult *r = PQexec(c, "CALL pkg_balanco." + QByteArray(nome) + "(" + chave + ")");
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "%s", PQresultErrorMessage(r));
    PQclear(r);
    return ok ? ms(t) : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_contagem <count key> <items> [runs]\n");
        return 2;
    }
    const QByteArray chave = argv[1];
    const int itens = atoi(argv[2]);
    const int runs = argc > 3 ? atoi(argv[3]) : 5;
    CountBench bench(chave.toDouble());
    PGconn *conn = bench.conn;
    platform::Database &db = *bench.dm.Database1;
    korva::TF_Contagem_Balanco &lista = *bench.lista;
    TF_Contagem_Balanco_Detalhe *detalhe = lista.F_Contagem_Balanco_Detalhe;
    platform::ScriptedDialogs dialogos;   // questions answered Yes, messages Ok

    // Runs `passos` in the detail window shown on the count, after the grid's first paint;
    // returns the milliseconds from the show to that paint.
    auto naJanela = [&](const std::function<void()> &passos) {
        PaintWatch primeira(detalhe->cxGrid1->viewport());
        QElapsedTimer t;
        double aberta = -1;
        QTimer::singleShot(0, detalhe, [&] {
            if (primeira.wait(600000))
                aberta = ms(t);
            passos();
            detalhe->close();
        });
        t.start();
        detalhe->AlteraRegistro(*lista.Q_Balanco);
        return aberta;
    };

    std::printf("count detail window, count %s with %d items made from barcode readings; %d runs\n\n", chave.constData(),
                itens, runs);

    // ---- opening the count: time and memory
    QByteArray itemSql = detalhe->Q_Item_Balanco->sqlText().toUtf8();
    itemSql.replace(":SEQUENCIAL_BALANCO", "$1");
    const Oid numeric = 1700;
    const char *valores[] = {chave.constData()};
    Ratios abrir(QStringLiteral("show to first paint"), QStringLiteral("the bare items statement"), QStringLiteral("ms"),
                 QStringLiteral("<= 1.5 x the statement + 100 ms"));
    Ratios memoria(QStringLiteral("peak resident set growth while the window opens"),
                   QStringLiteral("the libpq result alone"), QStringLiteral("MB"), QStringLiteral("ratio <= 1.3"));
    int lidos = 0, leiturasAbrir = 0;
    for (int run = 0; run < runs; ++run) {
        double tSql = -1;
        const double mSql = benchmem::peakGrowth([&] {
            QElapsedTimer t;
            t.start();
            PGresult *r = PQexecParams(conn, itemSql.constData(), 1, &numeric, valores, nullptr, nullptr, 0);
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == itens)
                tSql = ms(t);
            else
                std::fprintf(stderr, "items statement: %s (%d rows)\n", PQresultErrorMessage(r), PQntuples(r));
            PQclear(r);
        });
        detalhe->Q_Item_Balanco->close();
        double tShow = -1;
        Gravacao g;
        g.grava(db);
        const double mShow = benchmem::peakGrowth([&] {
            tShow = naJanela([&] { lidos = detalhe->Q_Item_Balanco->recordCount(); });
        });
        Gravacao::para(db);
        leiturasAbrir = g.quantos("V_ITEM_BALANCO");
        detalhe->Q_Item_Balanco->close();
        abrir.add(tShow, tSql);
        memoria.add(mShow, mSql);
    }
    if (lidos != itens) {
        std::fprintf(stderr, "the detail window read %d items, not %d\n", lidos, itens);
        return 1;
    }
    abrir.print();
    std::printf("  (the items read %d time(s) by opening)\n", leiturasAbrir);
    memoria.print();
    std::printf("\n");

    // ---- saving items: unit checks, conversion, type check, the count's save, the item's write
    detalhe->MainTable = lista.Q_Balanco;
    detalhe->Q_Item_Balanco->param("SEQUENCIAL_BALANCO").setAsFloat(chave.toDouble());
    detalhe->Q_Item_Balanco->open();
    TF_Contagem_Balanco_Detalhe_Item *item = detalhe->F_Contagem_Balanco_Detalhe_Item;
    item->MainTable = detalhe->Q_Item_Balanco;
    const int porRun = 40;
    Ratios gravar(QStringLiteral("saving %1 items").arg(porRun), QStringLiteral("the same statements run bare"));
    int comandosPorItem = 0;
    for (int run = 0; run < runs; ++run) {
        Gravacao g;
        g.grava(db);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < porRun; ++i) {
            detalhe->Q_Item_Balanco->moveTo(run * porRun + i);
            detalhe->Q_Item_Balanco->edit();
            detalhe->Q_Item_Balanco->fieldByName("QUANTIDADE_DIGITADA").setValue(10 + i % 7);
            item->Grava();
        }
        const double janela = ms(t);
        Gravacao::para(db);
        comandosPorItem = int(g.comandos.size()) / porRun;
        gravar.add(janela, g.repete(conn));
    }
    gravar.print();
    std::printf("  (%d statements per item saved)\n\n", comandosPorItem);

    // ---- packaging split
    QByteArray splitSql = SqlPropostaEmbalagens().join('\n').toUtf8();
    splitSql.replace(":MATERIAL", "42").replace(":ALMOXARIFADO", "1").replace(":DATA_BASE", "timestamp '2026-12-14'");
    Ratios dividir(QStringLiteral("packaging split, 50 proposals"), QStringLiteral("its bare statement 50 times"));
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        bool achou = true;
        for (int i = 0; i < 50; ++i)
            achou = PropostaItemBalanco(Data_Base()).Embalagens(42, 1, QDate(2026, 12, 14)).encontrada && achou;
        const double janela = achou ? ms(t) : -1;
        t.restart();
        for (int i = 0; i < 50; ++i)
            PQclear(PQexec(conn, splitSql.constData()));
        dividir.add(janela, ms(t));
    }
    dividir.print();
    std::printf("\n");

    // ---- finalising and undoing, from the shown window and the routines alone
    detalhe->Q_Parametros->param("codigo_empresa").setAsFloat(1);
    detalhe->Q_Parametros->open();
    Ratios finalizar(QStringLiteral("finalise from the window"), QStringLiteral("the routine alone"),
                     QStringLiteral("ms"), QStringLiteral("under 10 s at 200,000 items"));
    Ratios desfazer(QStringLiteral("undo from the window"), QStringLiteral("the routine alone"), QStringLiteral("ms"),
                    QStringLiteral("ratio <= 1.3, under 10 s at 200,000 items"));
    int leiturasFinalizar = 0, leiturasDesfazer = 0;
    bool coube = true;
    for (int run = 0; run < runs && coube; ++run) {
        double tFinaliza = -1, tDesfaz = -1;
        naJanela([&] {
            auto acao = [&](const char *depois, int &leiturasDosItens) {
                Gravacao g;
                g.grava(db);
                QElapsedTimer j;
                j.start();
                platform::HandlerGuard::run([&] { detalhe->B_FinalizaClick(); });
                const double e = ms(j);
                Gravacao::para(db);
                leiturasDosItens = g.quantos("V_ITEM_BALANCO");
                return detalhe->B_Finaliza->caption() == QLatin1String(depois) ? e : -1;
            };
            tFinaliza = acao("&Desfazer", leiturasFinalizar);
            tDesfaz = acao("&Finalizar", leiturasDesfazer);
        });
        finalizar.add(tFinaliza, rotina(conn, "finalizar_inventario_material", chave));
        desfazer.add(tDesfaz, rotina(conn, "desfazer_inventario_material", chave));
        coube = tFinaliza >= 0 && tDesfaz >= 0;
    }
    if (!coube)
        std::fprintf(stderr, "the window did not finalise and undo the count\n");
    finalizar.print();
    std::printf("  (the items read %d time(s) by finalising)\n", leiturasFinalizar);
    desfazer.print();
    std::printf("  (the items read %d time(s) by undoing)\n", leiturasDesfazer);
    return coube ? 0 : 1;
}
