// The count sheet of a large count saved to PDF, in pages per second, beside drawing the same
// text (the same strings, fonts and places, the logo left out) straight onto a PDF with
// QPainter; and the same sheet saved as a spreadsheet. Target: at least two thirds of the
// QPainter rate. The sheet reads its lines from the database before the clock starts (that
// reading is shown on its own): the comparison is layout and drawing. Prints figures; not a
// pass/fail test. Run through bench_folha.sh, which makes the data.
//
//   bench_folha <count key> <items>

#include "../support/CountBench.h"

#include "stockcount/U_Contagem_Balanco_Detalhe.h"
#include "stockcount/U_Imprime_Contagem_Balanco.h"

#include "platform/report/reportpdfwriter.h"
#include "platform/report/reportxlsxwriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace korva;
using namespace korva::report;

namespace {

// The document's text, drawn item by item on a PDF of the same paper.
void desenhaDireto(const ReportDocument &doc, const QString &arquivo)
{
    QPdfWriter pdf(arquivo);
    pdf.setPageLayout(doc.pageLayout);
    pdf.setResolution(96);
    QPainter p(&pdf);
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            pdf.newPage();
        for (const PlacedItem &item : doc.pages[i].items) {
            if (item.kind == PlacedItem::Text) {
                p.setFont(item.font);
                p.setPen(item.color);
                p.drawText(item.rect, item.flags, item.text);
            } else if (item.kind == PlacedItem::Fill) {
                p.fillRect(item.rect, item.color);
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_folha <count key> <items>\n");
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
    double tFolha = -1, tDireto = -1, tPlanilha = -1, tLeitura = -1;
    int paginas = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        TF_Imprime_Contagem_Balanco folha(q, lista.Q_Balanco);
        folha.setContagem(QString::number(chave));
        folha.LeItens();
        const double l = t.nsecsElapsed() / 1e9;
        if (tLeitura < 0 || l < tLeitura)
            tLeitura = l;

        t.restart();
        const ReportDocument doc = folha.Prepara();
        if (!ReportPdfWriter::write(doc, dir.filePath("folha.pdf")))
            return 1;
        const double e = t.nsecsElapsed() / 1e9;
        paginas = doc.pageCount();
        if (tFolha < 0 || e < tFolha)
            tFolha = e;

        t.restart();
        desenhaDireto(doc, dir.filePath("direto.pdf"));
        const double d = t.nsecsElapsed() / 1e9;
        if (tDireto < 0 || d < tDireto)
            tDireto = d;

        t.restart();
        const ReportDocument doc2 = folha.Prepara();
        if (!ReportXlsxWriter::write(doc2, dir.filePath("folha.xlsx")))
            return 1;
        const double x = t.nsecsElapsed() / 1e9;
        if (tPlanilha < 0 || x < tPlanilha)
            tPlanilha = x;
    }
    const double rFolha = paginas / tFolha, rDireto = paginas / tDireto;
    std::printf("count sheet, %d items, %d pages; best of 3\n", itens, paginas);
    std::printf("reading the sheet's lines          %7.3f s\n", tLeitura);
    std::printf("sheet to PDF (layout + file) %7.3f s  %7.1f pages/s\n", tFolha, rFolha);
    std::printf("same text drawn by QPainter  %7.3f s  %7.1f pages/s   ratio %.2f  target >= 0.67  %s\n", tDireto,
                rDireto, rFolha / rDireto, rFolha / rDireto >= 2.0 / 3 ? "met" : "NOT met");
    std::printf("sheet to .xlsx (layout + file) %5.3f s  %7.1f pages/s\n", tPlanilha, paginas / tPlanilha);
    return 0;
}
