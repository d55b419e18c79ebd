// The count sheet of a large count saved to PDF beside drawing the same text (the same strings,
// fonts and places, the logo left out) straight onto a PDF with QPainter in the same run; and
// the same sheet saved as a spreadsheet. The sheet reads its lines from the database before the
// clock starts (that reading is shown on its own): the comparison is layout and drawing. Every
// run is printed with its ratio, then the min and median. Target: at most 1.5 times the QPainter
// time (two thirds of its pages per second). Prints figures; not a pass/fail test. Run through
// bench_folha.sh, which makes the data.
//
//   bench_folha <count key> <items> [runs]

#include "../support/CountBench.h"
#include "../support/PlainPainter.h"
#include "../support/Ratios.h"

#include "stockcount/U_Contagem_Balanco_Detalhe.h"
#include "stockcount/U_Imprime_Contagem_Balanco.h"

#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportXlsxWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace korva;
using namespace platform::report;

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_folha <count key> <items> [runs]\n");
        return 2;
    }
    const double chave = atof(argv[1]);
    const int itens = atoi(argv[2]);
    CountBench bench(chave);
    PGconn *conn = bench.conn;
    korva::TF_Contagem_Balanco &lista = *bench.lista;
    platform::Query *q = lista.F_Contagem_Balanco_Detalhe->Q_Item_Balanco;
    q->param("SEQUENCIAL_BALANCO").setAsFloat(chave);
    q->open();
    if (q->recordCount() != itens) {
        std::fprintf(stderr, "%d items read, not %d\n", q->recordCount(), itens);
        return 1;
    }

    QTemporaryDir dir;
    const int runs = argc > 3 ? atoi(argv[3]) : 5;
    Ratios folha(QStringLiteral("sheet to PDF (layout + file)"), QStringLiteral("the same text drawn by QPainter"),
                 QStringLiteral("s"), QStringLiteral("ratio <= 1.5, two thirds of the QPainter pages per second"));
    Ratios planilha(QStringLiteral("sheet to .xlsx (layout + file)"), QStringLiteral("the sheet to PDF"),
                    QStringLiteral("s"));
    QList<double> leituras;
    int paginas = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        TF_Imprime_Contagem_Balanco impressao(q, lista.Q_Balanco);
        impressao.setContagem(QString::number(chave));
        impressao.LeItens();
        leituras.append(t.nsecsElapsed() / 1e9);

        t.restart();
        const ReportDocument doc = impressao.Prepara();
        if (!ReportPdfWriter::write(doc, dir.filePath("folha.pdf")))
            return 1;
        const double pdf = t.nsecsElapsed() / 1e9;
        paginas = doc.pageCount();

        t.restart();
        drawPlainly(doc, dir.filePath("direto.pdf"));
        const double direto = t.nsecsElapsed() / 1e9;

        t.restart();
        const ReportDocument doc2 = impressao.Prepara();
        if (!ReportXlsxWriter::write(doc2, dir.filePath("folha.xlsx")))
            return 1;
        const double xlsx = t.nsecsElapsed() / 1e9;
        folha.add(pdf, direto);
        planilha.add(xlsx, pdf);
    }
    std::printf("count sheet, %d items, %d pages, %d runs\n", itens, paginas, runs);
    std::printf("reading the sheet's lines (not timed below):");
    for (double l : leituras)
        std::printf(" %.3f", l);
    std::printf(" s\n\n");
    folha.print();
    planilha.print();
    return 0;
}
