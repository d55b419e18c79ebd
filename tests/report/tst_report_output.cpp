// Output files as a user opens them: the PDF read back with the poppler tools, the spreadsheet
// unpacked from its zip.

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportXlsxWriter.h"
#include "ReportTestUtil.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <string>

using namespace platform::report;
using namespace reporttest;

namespace {

// The cedilla and the spaced colon must come through both the PDF text and the spreadsheet's
// shared strings unchanged.
const QString kTitle = QStringLiteral("Contagem Balanço : 42");
const QString kLongName = QStringLiteral(
    "PARAFUSO SEXTAVADO ACO INOX M8 X 40 ROSCA TOTAL COM PORCA E ARRUELA LISA PARA FIXACAO DE ESTRUTURAS");

// 150 items, the 7th with a name too long for its column, which wraps.
ReportDocument countSheet(const QImage &logo = {})
{
    ReportDefinition def = itemListing(QStringLiteral("Título do Relatório"));
    // The printed element and the definition's own title are both replaced, so neither keeps the
    // text given to itemListing.
    def.element(QStringLiteral("titulo"))->text = kTitle;
    def.title = kTitle;
    // The name element is reached by its position in the detail band, so a new order in
    // itemListing would make another column wrap.
    def.band(BandKind::Detail).elements[1].wordWrap = true;
    if (!logo.isNull())
        def.band(BandKind::PageHeader).add(ReportElement::picture(logo, QRectF(0, 2, 146, 47)));
    ReportTableSource rows({"CODIGO", "NOME", "QUANTIDADE", "VALOR"});
    // Quantity is 1000 + i + 0.5, so item 1 holds 1001.5 and exercises both the thousands point
    // and the decimals. Value is i itself, which makes the sum easy to check by hand.
    for (int i = 1; i <= 150; ++i)
        rows.addRow({i, i == 7 ? kLongName : QStringLiteral("MATERIAL %1").arg(i), 1000.0 + i + 0.5, double(i)});
    // The print time is passed in, so the date and time looked for on the pages are the same in
    // every run.
    return ReportLayout(def).run(&rows, QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
}

// A failed run leaves a warning with the program's name in the log and does not stop the test; the
// caller's check on the returned text decides the result.
QString tool(const QString &program, const QStringList &args)
{
    bool ok = false;
    const QString out = runTool(program, args, &ok);
    if (!ok)
        qWarning("%s failed", qPrintable(program));
    return out;
}

// Gives -1 when the output has no "Pages:" line, a number no page count equals, so a missing tool
// or an unreadable file fails the comparison.
int pdfPages(const QString &file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(tool("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// Writes the 150-item count sheet to PDF and XLSX files and reads them back with outside programs,
// so the checks bear on the finished files and not on the writers' own state. The tests share one
// temporary directory and use a different file name each, so they do not depend on the order they
// run in.
class TestReportOutput : public QObject
{
    Q_OBJECT

private slots:
    // When this check fails, Qt Test skips the remaining tests, so none of them writes to a
    // directory that was not created.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void pdfHoldsTitleRowsAndTotals()
    {
        const ReportDocument doc = countSheet();
        const QString file = m_dir.filePath("contagem.pdf");
        QString error;
        QVERIFY2(ReportPdfWriter::write(doc, file, &error), qPrintable(error));

        QCOMPARE(pdfPages(file), doc.pageCount());
        // The comparison above would still pass if the layout itself changed its page count; the
        // fixed 3 catches that.
        QCOMPARE(pdfPages(file), 3);
        // The -layout option keeps the columns of a row on one line, and pdftotext ends each page
        // with a form feed. The split therefore leaves an extra piece after the last page, which
        // is why the size is checked as at least 3.
        const QStringList pages = tool("pdftotext", {"-layout", file, "-"}).split(u'\f');
        QVERIFY(pages.size() >= 3);
        for (int p = 0; p < 3; ++p) {
            QVERIFY2(pages.at(p).contains(kTitle), qPrintable(pages.at(p).left(200)));
            QVERIFY(pages.at(p).contains(QStringLiteral("Página:")));
            QVERIFY(pages.at(p).contains(QStringLiteral("%1 de 3").arg(p + 1)));
            QVERIFY(pages.at(p).contains(QStringLiteral("17/05/2024 09:30:00")));
        }
        // Columns are padded with a varying number of spaces, hence the " +". The \b keeps the 1
        // from matching the end of a longer code such as 21.
        QVERIFY(pages.at(0).contains(QRegularExpression(QStringLiteral("\\b1 +MATERIAL 1 +1.001,500 +1,00"))));
        QVERIFY(pages.at(0).contains(QRegularExpression(QStringLiteral("\\b7 +PARAFUSO SEXTAVADO"))));
        // These words must stand together on one printed line, so a change of column width or font
        // that breaks the name elsewhere fails here.
        QVERIFY(pages.at(0).contains(QStringLiteral("TOTAL COM PORCA E ARRUELA")));
        QVERIFY(pages.at(2).contains(QRegularExpression(QStringLiteral("150 +MATERIAL 150 +1.150,500 +150,00"))));
        // 1 + 2 + ... + 150 = 11325, and 150 items however many lines the long name took.
        QVERIFY(pages.at(2).contains(QRegularExpression(QStringLiteral("Total : +11.325,00 +Total de Itens : +150"))));
        // The totals belong after the last item, so the middle page must not show them.
        QVERIFY(!pages.at(1).contains(QStringLiteral("Total :")));
    }

    // Arial in the layout is Liberation Sans in the file, embedded.
    void pdfEmbedsLiberationSans()
    {
        const QString file = m_dir.filePath("fontes.pdf");
        QVERIFY(ReportPdfWriter::write(countSheet(), file));
        const QString fonts = tool("pdffonts", {file});
        QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")), qPrintable(fonts));
        // DejaVu in the list would mean that some text fell back to another font.
        QVERIFY2(!fonts.contains(QStringLiteral("DejaVu")), qPrintable(fonts));
        // The first two lines of pdffonts are headings. In the rest, the column after the encoding
        // tells whether the font is embedded, so "yes" must follow Identity-H.
        for (const QString &line : fonts.split(u'\n').mid(2))
            if (!line.isEmpty())
                QVERIFY2(line.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s"))), qPrintable(line));
    }

    // A logo read from the bytes of a Windows bitmap, stretched to its box on every page.
    void bitmapLogoOnEveryPage()
    {
        QImage source(120, 40, QImage::Format_RGB32);
        source.fill(Qt::darkBlue);
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the image is saved.
        QPainter(&source).fillRect(10, 10, 50, 20, Qt::yellow);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(source.save(&buffer, "BMP"));
        QVERIFY(bmp.startsWith("BM"));
        const QImage logo = QImage::fromData(bmp, "BMP");
        QVERIFY(!logo.isNull());

        const QString file = m_dir.filePath("logo.pdf");
        QVERIFY(ReportPdfWriter::write(countSheet(logo), file));
        // After two heading lines, pdfimages lists one line per image on a page, so three lines
        // mean the logo was drawn once on each of the three pages.
        const QStringList images = tool("pdfimages", {"-list", file}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(images.size(), 3);
        for (int p = 0; p < 3; ++p) {
            // Collapsing the padding makes the column positions fixed: page at 0, width at 3,
            // height at 4. A size of 120 by 40 shows that the bitmap keeps its own pixels and is
            // scaled only when placed in its 146 by 47 box.
            const QStringList cols = images.at(p).simplified().split(u' ');
            QCOMPARE(cols.at(0).toInt(), p + 1);  // page
            QCOMPARE(cols.at(3).toInt(), 120);    // width of the bitmap
            QCOMPARE(cols.at(4).toInt(), 40);     // height
        }
    }

    // A refusal must do three things: return false, fill in the error text and leave no file
    // behind.
    void pdfOfNoPagesIsRefused()
    {
        QString error;
        QVERIFY(!ReportPdfWriter::write(ReportDocument(), m_dir.filePath("vazio.pdf"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath("vazio.pdf")));
    }

    void xlsxHoldsValues()
    {
        if (QStandardPaths::findExecutable("unzip").isEmpty())
            QSKIP("unzip is not installed");
        const QString file = m_dir.filePath("contagem.xlsx");
        QString error;
        QVERIFY2(ReportXlsxWriter::write(countSheet(), file, &error), qPrintable(error));

        bool ok = false;
        // With -tq unzip checks the entries against their checksums and prints little; -p below
        // sends a single entry to standard output.
        runTool("unzip", {"-tq", file}, &ok);
        QVERIFY2(ok, "a valid zip");
        const QString sheet = runTool("unzip", {"-p", file, "xl/worksheets/sheet1.xml"}, &ok);
        QVERIFY(ok);
        // Cells hold text as an index into this list, so words are looked for here and numbers in
        // the sheet.
        const QString strings = runTool("unzip", {"-p", file, "xl/sharedStrings.xml"}, &ok);
        QVERIFY(ok);

        QVERIFY(strings.contains(kTitle));
        QVERIFY(strings.contains(QStringLiteral("Código")));
        QVERIFY2(strings.contains(kLongName), "a wrapped name is one cell");
        QVERIFY2(!strings.contains(QStringLiteral("Página:")), "page footers are left out");

        // Rows: title, column titles, one per item from row 3, then the totals. One column per
        // field of the detail band: A code, B name, C quantity ("Total :" under it), D value (the
        // sum under it); the item count's caption and value in the next free columns, E and F.
        QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A3\"[^>]*><v>1</v></c>"))));
        // The [^>]* lets a cell carry further attributes, such as its style, between the reference
        // and the value.
        QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C3\"[^>]*><v>1001.5</v></c>"))));
        // Item i is in row i + 2, so item 150 is in row 152 and the totals follow in row 153.
        QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D152\"[^>]*><v>150</v></c>"))));
        QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D153\"[^>]*><v>11325</v></c>"))));
        QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"F153\"[^>]*><v>150</v></c>"))));
        QVERIFY(!sheet.contains(QStringLiteral("r=\"A154\"")));
        // The column titles appear once, not once per page.
        const QString codigoIndex = QString::number(
            strings.left(strings.indexOf(QStringLiteral("Código"))).count(QStringLiteral("<si>")) - 1);
        // A string's index is the number of <si> tags opened up to it, less one: if two are open
        // when "Código" is reached, its index is 1. One cell must refer to that index.
        QCOMPARE(sheet.count(QRegularExpression(QStringLiteral("t=\"s\"><v>%1</v>").arg(codigoIndex))), 1);

        const QString styles = runTool("unzip", {"-p", file, "xl/styles.xml"}, &ok);
        QVERIFY(styles.contains(QStringLiteral("#,##0.000")));
        // The closing quote ends the attribute, so this cannot be satisfied by the three-decimal
        // code checked above.
        QVERIFY(styles.contains(QStringLiteral("#,##0.00\"")));
    }

    // On a Brazilian workstation (the C library's locale included) the file still holds numbers
    // as spreadsheets read them: 1001.5, never 1001,5, in values, widths and heights.
    void xlsxNumbersUnderABrazilianLocale()
    {
        if (QStandardPaths::findExecutable("unzip").isEmpty())
            QSKIP("unzip is not installed");
        const char *before = std::setlocale(LC_ALL, nullptr);
        // Copied because a later setlocale call may overwrite the text behind the returned
        // pointer.
        const std::string previous = before ? before : "C";
        if (!std::setlocale(LC_ALL, "pt_BR.UTF-8"))
            QSKIP("the pt_BR.UTF-8 locale is not installed");
        const QString file = m_dir.filePath("brasil.xlsx");
        const bool written = ReportXlsxWriter::write(countSheet(), file);
        // The old locale is put back before the result is checked, because a failing QVERIFY
        // returns at once and would leave the Brazilian locale set for later tests.
        std::setlocale(LC_ALL, previous.c_str());
        QVERIFY(written);
        bool ok = false;
        const QString sheet = runTool("unzip", {"-p", file, "xl/worksheets/sheet1.xml"}, &ok);
        QVERIFY(ok);
        QVERIFY(sheet.contains(QStringLiteral("<v>1001.5</v>")));
        // Matches a decimal comma in a cell value such as <v>1001,5 and in an attribute such as
        // width="12,5".
        const QRegularExpression comma(QStringLiteral("(<v>|=\")-?\\d+,\\d"));
        QVERIFY2(!sheet.contains(comma), qPrintable(comma.match(sheet).captured(0)));
    }

private:
    // Deletes the directory and its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestReportOutput)
#include "tst_report_output.moc"
