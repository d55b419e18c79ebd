// A 10,000-row listing saved to PDF (page header and footer with "n de m", column header, five
// columns, summary with totals): layout and file, beside the same text drawn straight onto a PDF
// with QPainter in the same run. Every run is printed with its ratio, then the min and median.
// Target: at most 1.5 times the QPainter time (two thirds of its pages per second). Prints
// figures; not a pass/fail test.
//   bench_report_listing [rows] [runs] [output.pdf]

#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPdfWriter.h"

#include "../support/PlainPainter.h"
#include "../support/Ratios.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace platform::report;

namespace {

// Builds the listing's definition band by band: band() hands out a reference that is filled in
// place, and add() returns something that takes the next add(), so elements can be chained.
// Positions are pixels from the band's left edge.
ReportDefinition listing()
{
    ReportDefinition def;
    def.title = QStringLiteral("Listagem de Itens do Balanço");
    const double width = def.page.bandWidthPx();
    QFont bold(QStringLiteral("Arial"), 8);
    bold.setBold(true);

    ReportBand &header = def.band(BandKind::PageHeader);
    header.height = 56;
    header.add(ReportElement::label(def.title, QRectF(0, 12, width, 26), Qt::AlignRight, QFont("Arial", 14)))
        .add(ReportElement::rule(0, 54, width));

    ReportBand &columns = def.band(BandKind::ColumnHeader);
    columns.height = 18;
    columns.background = QColor(192, 192, 192);
    // This one table drives both the column titles and the detail fields, so a title and its
    // values share left edge, width and alignment. Columns are 10 px apart: Código ends at 1 + 60
    // = 61 and Material starts at 71. The field names must match the column names main gives the
    // data source.
    const struct { const char *title, *field; double left, width; Qt::Alignment align; const char *mask; } cols[] = {
        {"Código", "CODIGO", 1, 60, Qt::AlignRight, ""},
        {"Material", "NOME", 71, 300, Qt::AlignLeft, ""},
        {"Data", "DATA", 381, 70, Qt::AlignLeft, "dd/mm/yyyy"},
        {"Quantidade", "QUANTIDADE", 461, 120, Qt::AlignRight, ",0.000"},
        {"Valor", "VALOR", 591, 120, Qt::AlignRight, ",0.00"},
    };
    // The loop below still adds to columns after this call, so band() must keep earlier references
    // valid.
    ReportBand &detail = def.band(BandKind::Detail);
    detail.height = 14;
    for (const auto &c : cols) {
        columns.add(ReportElement::label(QString::fromUtf8(c.title), QRectF(c.left, 2, c.width, 14), c.align, bold));
        detail.add(ReportElement::data(c.field, QRectF(c.left, 0, c.width, 14), c.align, c.mask,
                                       QFont("Arial", 9)));
    }

    // The rule runs from 461 to 461 + 250 = 711, the right edge of Valor (591 + 120). COUNT stands
    // under Quantidade but counts rows; it does not add up the quantities.
    ReportBand &summary = def.band(BandKind::Summary);
    summary.height = 24;
    summary.add(ReportElement::rule(461, 2, 250))
        .add(ReportElement::label("Total :", QRectF(381, 6, 70, 14), Qt::AlignLeft, bold))
        .add(ReportElement::expression("COUNT", QRectF(461, 6, 120, 14), Qt::AlignRight, ",0", bold))
        .add(ReportElement::expression("SUM(VALOR)", QRectF(591, 6, 120, 14), Qt::AlignRight, ",0.00", bold));

    // PageOfPages needs the total number of pages, which is not known until every row has been
    // placed.
    ReportBand &footer = def.band(BandKind::PageFooter);
    footer.height = 34;
    footer.add(ReportElement::rule(0, 2, width))
        .add(ReportElement::label("Korva - Balanço de Materiais", QRectF(0, 8, 300, 16), Qt::AlignLeft, QFont("Arial", 10)))
        .add(ReportElement::label("Emissão:", QRectF(380, 8, 50, 16)))
        .add(ReportElement::systemData(SystemField::DateTime, QRectF(432, 8, 120, 16)))
        .add(ReportElement::label("Página:", QRectF(600, 8, 45, 16)))
        .add(ReportElement::systemData(SystemField::PageOfPages, QRectF(645, 8, width - 645, 16), Qt::AlignRight));
    return def;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, since that is when Qt picks its platform
    // plugin.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    // The directory and the files in it go when main returns; a path given as third argument is
    // where the listing is kept instead.
    QTemporaryDir dir;
    const QString file = argc > 3 ? QString::fromLocal8Bit(argv[3]) : dir.filePath("listagem.pdf");

    ReportTableSource source({"CODIGO", "NOME", "DATA", "QUANTIDADE", "VALOR"});
    const QDate day(2024, 5, 17);
    // Values follow the order of the column names above. The divisions leave long fractions for
    // the masks to round: row 1 has 37 / 7.0 = 5.2857... and 53 / 3.0 = 17.666.... The rows are
    // made once, outside the timed part.
    for (int i = 1; i <= rows; ++i)
        source.addRow({i, QStringLiteral("MATERIAL DE TESTE NÚMERO %1").arg(i), day.addDays(i % 365),
                       (i * 37 % 100000) / 7.0, (i * 53 % 10000) / 3.0});

    const ReportDefinition def = listing();
    Ratios total(QStringLiteral("listing to PDF (layout + file)"), QStringLiteral("the same text drawn by QPainter"),
                 QStringLiteral("s"), QStringLiteral("ratio <= 1.5"));
    Ratios layout(QStringLiteral("layout alone"), QStringLiteral("the same text drawn by QPainter"), QStringLiteral("s"));
    int pages = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ReportDocument doc = ReportLayout(def).run(&source);
        // The timer is read here without a restart, so the later reading covers layout and writing
        // together: 0.2 s of layout and 0.3 s of writing give 0.2 and 0.5.
        const double layoutSeconds = timer.nsecsElapsed() / 1e9;
        QString error;
        if (!ReportPdfWriter::write(doc, file, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        pages = doc.pageCount();

        timer.restart();
        // Draws from the document already laid out, so the baseline contains no layout work. Both
        // ratios divide by this same time.
        drawPlainly(doc, dir.filePath("direto.pdf"));
        const double plain = timer.nsecsElapsed() / 1e9;
        total.add(seconds, plain);
        layout.add(layoutSeconds, plain);
    }
    std::printf("listing of %d rows, %d pages, %d runs; %s (%lld bytes)\n\n", rows, pages, runs, qPrintable(file),
                QFileInfo(file).size());
    total.print();
    layout.print();
    return 0;
}
