// One counting station as a process of its own, for the test of several stations on one count:
// the count list on the suite's database, the station window on the count, and the labels of a
// file typed into its barcode box as a reader types them, each followed by Enter. It logs in as
// ADMIN, as the host does; the workstation is named by ClientName. Prints "pronta" once the
// window is up and starts reading when a line arrives on its standard input, so that all
// stations start together.
//
//   estacao_leituras <count key> <labels file> [pause between labels, ms]
//
// Exits 0 when every label was stored without a message or an error; otherwise prints what was
// shown on stderr and exits 1.

#include "../dataset/TestDb.h"

#include "data/U_Datamodule_Library.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/ScriptedDialogs.h"
#include "search/SearchDialogs.h"
#include "stockcount/estacao/U_Balanco_Materiais_Contagem.h"
#include "stockcount/U_Contagem_Balanco.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

using namespace korva;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: estacao_leituras <count key> <labels file> [pause ms]\n");
        return 2;
    }
    const double chave = QByteArray(argv[1]).toDouble();
    const int pausa = argc > 3 ? atoi(argv[3]) : 0;
    QFile arquivo(QString::fromLocal8Bit(argv[2]));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    const QStringList etiquetas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    // logged in as the host logs in (a failed login stops the process)
    PGconn *conn = testdb::conectaComo("ADMIN");
    auto dm = std::make_unique<TDataModule_Library>();
    dm->Database1->attach(conn);
    dm->SetEmpresa(1);
    QStringList erros;
    platform::HandlerGuard::setHandler(
        [&erros](std::exception_ptr e) { erros << platform::HandlerGuard::describe(e); });
    platform::ScriptedDialogs dialogos;
    QWidget dono;
    CreateSearchDialogs(&dono);

    int lidas = 0;
    {
        TF_Contagem_Balanco lista;
        lista.show();
        if (!lista.Q_Balanco->locate(QStringLiteral("SEQUENCIAL_BALANCO"), {chave})) {
            std::fprintf(stderr, "count %s not found\n", argv[1]);
            return 2;
        }
        TF_Balanco_Materiais_Contagem estacao(lista.DS_Balanco, &lista);
        QTimer::singleShot(0, &estacao, [&] {
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &estacao; }, 10000)) {
                erros << QStringLiteral("the station did not come up");
                estacao.close();
                return;
            }
            std::printf("pronta\n");
            std::fflush(stdout);
            std::string linha;
            std::getline(std::cin, linha);
            for (const QString &etiqueta : etiquetas) {
                QTest::keyClicks(estacao.cxTextCodBarras, etiqueta);
                QTest::keyClick(estacao.cxTextCodBarras, Qt::Key_Return);
                ++lidas;
                if (pausa > 0)
                    QTest::qWait(pausa);
            }
            estacao.B_Sair->click();
        });
        estacao.exec();
    }

    ReleaseSearchDialogs();
    dm->Database1->detach();
    dm.reset();
    PQfinish(conn);
    for (const QString &t : dialogos.texts())
        erros << QStringLiteral("dialog: ") + t;
    if (lidas != etiquetas.size())
        erros << QStringLiteral("read %1 of %2 labels").arg(lidas).arg(etiquetas.size());
    for (const QString &e : erros)
        std::fprintf(stderr, "%s\n", qPrintable(e));
    return erros.isEmpty() ? 0 : 1;
}
