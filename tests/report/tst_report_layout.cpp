// Layout of bands into pages: page breaks, empty sources, growing text, sums and counts,
// headers and footers. Results are read from the laid-out pages: what each page shows, where.

#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportModelSource.h"
#include "ReportTestUtil.h"

#include <QFontMetricsF>
#include <QStandardItemModel>
#include <QtTest>

using namespace platform::report;
using namespace reporttest;

namespace {

// A 100 x 100 mm sheet without margins (377.95 px high): page header 40 px, page footer 40 px,
// detail 20 px, so 297.95 px for data bands, 14 detail lines per page.
ReportDefinition strip(double summaryHeight = 0)
{
    ReportDefinition def;
    def.page.size = QPageSize(QSizeF(100, 100), QPageSize::Millimeter);
    def.page.marginsMm = QMarginsF(0, 0, 0, 0);
    def.band(BandKind::PageHeader).height = 40;
    def.band(BandKind::PageHeader).add(ReportElement::label("CABEÇALHO", QRectF(0, 0, 200, 20)));
    def.band(BandKind::Detail).height = 20;
    def.band(BandKind::Detail).add(ReportElement::data("N", QRectF(0, 0, 100, 20)));
    def.band(BandKind::PageFooter).height = 40;
    def.band(BandKind::PageFooter).add(ReportElement::systemData(SystemField::PageOfPages, QRectF(0, 10, 200, 20)));
    if (summaryHeight > 0) {
        def.band(BandKind::Summary).height = summaryHeight;
        def.band(BandKind::Summary).add(ReportElement::expression("COUNT", QRectF(0, 0, 100, 20), Qt::AlignLeft, "0"));
    }
    return def;
}

ReportTableSource numbered(int rows)
{
    ReportTableSource source({"N"});
    for (int i = 1; i <= rows; ++i)
        source.addRow({QStringLiteral("linha %1").arg(i)});
    return source;
}

// Top of the page footer: nothing from the data may reach below it.
double footerTop(const ReportDefinition &def)
{
    return def.page.printablePx().bottom() - def.band(BandKind::PageFooter).height;
}

// What the document shows, one entry per band line: its texts joined by " | ".
QStringList sheetLines(const ReportDocument &doc)
{
    QMap<int, QStringList> lines;
    for (const LaidOutPage &page : doc.pages)
        for (const PlacedItem &item : page.items)
            if (item.kind == PlacedItem::Text && item.sheetRow >= 0 && !item.text.isEmpty())
                lines[item.sheetRow] << item.text;
    QStringList out;
    for (const QStringList &texts : std::as_const(lines))
        out << texts.join(QStringLiteral(" | "));
    return out;
}

QString words(int count)
{
    QStringList w;
    for (int i = 1; i <= count; ++i)
        w << QStringLiteral("palavra%1").arg(i);
    return w.join(u' ');
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void pageCount_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("summaryHeight");
        QTest::addColumn<bool>("firstPageHeader");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("linesOnFirstPage");

        QTest::newRow("one row") << 1 << 0.0 << true << 1 << 1;
        QTest::newRow("a page full") << 14 << 0.0 << true << 1 << 14;
        QTest::newRow("one more") << 15 << 0.0 << true << 2 << 14;
        QTest::newRow("two pages full") << 28 << 0.0 << true << 2 << 14;
        QTest::newRow("third page") << 29 << 0.0 << true << 3 << 14;
        QTest::newRow("ten thousand") << 10000 << 0.0 << true << 715 << 14;
        QTest::newRow("summary fits below") << 13 << 30.0 << true << 1 << 13;
        QTest::newRow("summary moves to a new page") << 14 << 30.0 << true << 2 << 14;
        // Without the header on page 1 the first page takes 16 lines.
        QTest::newRow("no first header") << 16 << 0.0 << false << 1 << 16;
        QTest::newRow("no first header, overflow") << 17 << 0.0 << false << 2 << 16;
        QTest::newRow("no first header, 16 + 14") << 30 << 0.0 << false << 2 << 16;
        QTest::newRow("no first header, 16 + 14 + 1") << 31 << 0.0 << false << 3 << 16;
    }

    void pageCount()
    {
        QFETCH(int, rows);
        QFETCH(double, summaryHeight);
        QFETCH(bool, firstPageHeader);
        QFETCH(int, pages);
        QFETCH(int, linesOnFirstPage);

        ReportDefinition def = strip(summaryHeight);
        def.options.firstPageHeader = firstPageHeader;
        ReportTableSource source = numbered(rows);
        const ReportDocument doc = ReportLayout(def).run(&source);

        QCOMPARE(doc.pageCount(), pages);
        QCOMPARE(textItems(doc, 0, "linha ").size(), linesOnFirstPage);
        // Every row printed once, in order, none reaching into the footer.
        int expected = 1;
        for (int p = 0; p < doc.pageCount(); ++p) {
            for (const PlacedItem &item : textItems(doc, p, "linha ")) {
                QCOMPARE(item.text, QStringLiteral("linha %1").arg(expected++));
                QVERIFY(item.rect.bottom() <= footerTop(def) + 0.01);
            }
        }
        QCOMPARE(expected, rows + 1);
    }

    void emptySource_data()
    {
        QTest::addColumn<bool>("printIfEmpty");
        QTest::addColumn<int>("pages");
        QTest::newRow("nothing printed") << false << 0;
        QTest::newRow("print if empty") << true << 1;
    }

    void emptySource()
    {
        QFETCH(bool, printIfEmpty);
        QFETCH(int, pages);
        ReportDefinition def = strip(30);
        def.options.printIfEmpty = printIfEmpty;
        ReportElement hidden = ReportElement::label("OCULTO", QRectF(0, 20, 100, 20));
        hidden.enabled = false;
        def.band(BandKind::PageHeader).add(hidden);
        ReportTableSource empty = numbered(0);

        const ReportDocument doc = ReportLayout(def).run(&empty);
        QCOMPARE(doc.pageCount(), pages);
        QCOMPARE(ReportLayout(def).run(nullptr).pageCount(), pages);
        if (pages == 1)
            QCOMPARE(pageTexts(doc, 0), QStringList({"CABEÇALHO", "0", "1 de 1"}));
    }

    // The page frame: title on the first page only with firstPageHeader, column titles on every
    // page, page footer with "n de m" on every page but the last without lastPageFooter.
    void pageFrame_data()
    {
        QTest::addColumn<bool>("firstPageHeader");
        QTest::addColumn<bool>("lastPageFooter");
        QTest::newRow("both") << true << true;
        QTest::newRow("no first header") << false << true;
        QTest::newRow("no last footer") << true << false;
    }

    void pageFrame()
    {
        QFETCH(bool, firstPageHeader);
        QFETCH(bool, lastPageFooter);
        ReportDefinition def = itemListing("Listagem de Materiais");
        def.options.firstPageHeader = firstPageHeader;
        def.options.lastPageFooter = lastPageFooter;
        ReportTableSource rows = itemRows(150);
        const ReportDocument doc = ReportLayout(def).run(&rows);
        QCOMPARE(doc.pageCount(), 3);

        for (int p = 0; p < doc.pageCount(); ++p) {
            const QStringList texts = pageTexts(doc, p);
            const bool last = p == doc.pageCount() - 1;
            QCOMPARE(texts.contains("Listagem de Materiais"), p > 0 || firstPageHeader);
            QVERIFY(texts.contains("Código"));
            QCOMPARE(texts.contains(QStringLiteral("%1 de 3").arg(p + 1)), !last || lastPageFooter);
        }
    }

    // Fields in the page header and the column header: those of the report's rows show the row
    // that opens each page; those of another source show its current row on every page, and the
    // layout leaves that row where it was.
    void headerFields()
    {
        ReportDefinition def = strip();   // with a column header, 13 detail lines a page
        def.band(BandKind::PageHeader).add(ReportElement::data("N", QRectF(200, 0, 100, 20)));
        def.band(BandKind::ColumnHeader).height = 20;
        ReportElement almoxarifado = ReportElement::data("ALMOXARIFADO", QRectF(0, 0, 200, 20));
        almoxarifado.source = "contagem";
        def.band(BandKind::ColumnHeader).add(almoxarifado);
        ReportTableSource rows = numbered(30);
        ReportTableSource contagem({"ALMOXARIFADO"});
        contagem.addRow({"Almoxarifado Central"});
        contagem.addRow({"Almoxarifado de Manutenção"});
        contagem.moveTo(1);

        ReportLayout layout(def);
        layout.addSource("contagem", &contagem);
        const ReportDocument doc = layout.run(&rows);
        QCOMPARE(doc.pageCount(), 3);
        // What each page's two header bands show, above the first detail line.
        const double bodyTop = 60;
        QStringList headers;
        for (int p = 0; p < doc.pageCount(); ++p) {
            QStringList texts;
            for (const PlacedItem &item : doc.pages.at(p).items)
                if (item.kind == PlacedItem::Text && item.rect.top() < bodyTop && item.text != "CABEÇALHO")
                    texts << item.text;
            headers << texts.join(" | ");
        }
        QCOMPARE(headers, QStringList({"linha 1 | Almoxarifado de Manutenção", "linha 14 | Almoxarifado de Manutenção",
                                       "linha 27 | Almoxarifado de Manutenção"}));
        QCOMPARE(contagem.value("ALMOXARIFADO"), QVariant("Almoxarifado de Manutenção"));
        // A field naming a source that was not added prints nothing.
        QVERIFY(!pageTexts(ReportLayout(def).run(&rows), 0).contains("Almoxarifado de Manutenção"));
    }

    void wrappedTextGrowsTheBand()
    {
        ReportDefinition def = strip();
        def.band(BandKind::Detail).elements[0].wordWrap = true;
        def.band(BandKind::Detail).elements[0].rect.setWidth(120);
        ReportTableSource source({"N"});
        const QString longText = words(12);
        source.addRow({longText});
        source.addRow({QStringLiteral("seguinte")});
        const ReportDocument doc = ReportLayout(def).run(&source);

        QCOMPARE(doc.pageCount(), 1);
        const QList<PlacedItem> lines = textItems(doc, 0, "palavra");
        QVERIFY2(lines.size() > 2, "a long text takes several lines");
        QStringList joined;
        const QFontMetricsF fm(lines.first().font);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            joined << lines.at(i).text;
            QVERIFY2(fm.horizontalAdvance(lines.at(i).text) <= 120.01, qPrintable(lines.at(i).text));
            if (i > 0)
                QVERIFY(lines.at(i).rect.top() >= lines.at(i - 1).rect.bottom() - 0.01);
        }
        QCOMPARE(joined.join(u' '), longText);
        const PlacedItem next = textItems(doc, 0, "seguinte").first();
        QVERIFY2(next.rect.top() >= lines.last().rect.bottom() - 0.01, "the next row starts below the last line");
    }

    void wordWiderThanTheColumnBreaks()
    {
        const QFont font = ReportFonts::resolve(QFont("Arial", 8));
        const QStringList lines = ReportLayout::wrapText("ABCDEFGHIJKLMNOPQRSTUVWXYZ ok", font, 40);
        QVERIFY(lines.size() > 2);
        QCOMPARE(lines.join(QString()), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZok"));
        for (const QString &line : lines)
            QVERIFY(QFontMetricsF(font).horizontalAdvance(line) <= 40.01);
    }

    // A grown band that does not fit moves whole to the next page.
    void grownBandIsNotCut()
    {
        ReportDefinition def = strip();
        def.band(BandKind::Detail).elements[0].wordWrap = true;
        def.band(BandKind::Detail).elements[0].rect.setWidth(70);
        ReportTableSource source({"N"});
        for (int i = 1; i <= 12; ++i)
            source.addRow({QStringLiteral("linha %1").arg(i)});
        source.addRow({words(8)});  // about 8 lines, more than the 58 px left on page 1
        source.addRow({QStringLiteral("linha 14")});
        const ReportDocument doc = ReportLayout(def).run(&source);

        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(textItems(doc, 0, "linha ").size(), 12);
        QVERIFY(textItems(doc, 0, "palavra").isEmpty());
        const QList<PlacedItem> moved = textItems(doc, 1, "palavra");
        QVERIFY(moved.size() >= 5);
        QCOMPARE(moved.first().text.section(u' ', 0, 0), QStringLiteral("palavra1"));
        QCOMPARE(moved.first().rect.top(), 40.0);  // right below the page header
        QVERIFY(textItems(doc, 1, "linha 14").first().rect.top() >= moved.last().rect.bottom() - 0.01);
    }

    // Only a band taller than a whole page is split, between its lines.
    void bandTallerThanAPageSplits()
    {
        ReportDefinition def = strip();
        def.band(BandKind::Detail).elements[0].wordWrap = true;
        def.band(BandKind::Detail).elements[0].rect.setWidth(70);
        ReportTableSource source({"N"});
        source.addRow({QStringLiteral("linha 1")});
        source.addRow({words(60)});
        source.addRow({QStringLiteral("linha 3")});
        const ReportDocument doc = ReportLayout(def).run(&source);

        QVERIFY(doc.pageCount() >= 3);
        QStringList printed;
        for (int p = 0; p < doc.pageCount(); ++p) {
            for (const PlacedItem &line : textItems(doc, p, "palavra")) {
                QVERIFY(line.rect.top() >= 40 - 0.01);
                QVERIFY(line.rect.bottom() <= footerTop(def) + 0.01);
                printed << line.text;
            }
        }
        QCOMPARE(printed.join(u' '), words(60));
        // Like any band that does not fit, it starts on a new page, then carries on.
        QVERIFY(textItems(doc, 0, "palavra").isEmpty());
        QCOMPARE(textItems(doc, 1, "palavra").first().rect.top(), 40.0);
        QCOMPARE(textItems(doc, doc.pageCount() - 1, "linha 3").size(), 1);
    }

    // SUM and COUNT in group footers start again for each group; those of the summary cover
    // every row. Null values are not summed, nor counted by COUNT(field).
    void sumsAndCounts()
    {
        ReportDefinition def = strip();
        def.page.size = QPageSize(QPageSize::A4);
        def.groupField = QStringLiteral("GRUPO");
        ReportBand &detail = def.band(BandKind::Detail);
        detail.elements.clear();
        detail.add(ReportElement::data("GRUPO", QRectF(0, 0, 50, 20)))
            .add(ReportElement::data("VALOR", QRectF(60, 0, 80, 20), Qt::AlignRight, ",0.00"));
        ReportBand &footer = def.band(BandKind::GroupFooter);
        footer.height = 20;
        footer.add(ReportElement::data("GRUPO", QRectF(0, 0, 50, 20)))
            .add(ReportElement::expression("SUM(VALOR)", QRectF(60, 0, 80, 20), Qt::AlignRight, ",0.00"))
            .add(ReportElement::expression("COUNT", QRectF(150, 0, 40, 20), Qt::AlignRight, "0"))
            .add(ReportElement::expression("count(valor)", QRectF(200, 0, 40, 20), Qt::AlignRight, "0"));
        ReportBand &summary = def.band(BandKind::Summary);
        summary.height = 20;
        summary.add(ReportElement::label("Total :", QRectF(0, 0, 50, 20)))
            .add(ReportElement::expression("SUM(VALOR)", QRectF(60, 0, 80, 20), Qt::AlignRight, ",0.00"))
            .add(ReportElement::expression("COUNT", QRectF(150, 0, 40, 20), Qt::AlignRight, "0"));

        ReportTableSource source({"GRUPO", "VALOR"}, {QMetaType::QString, QMetaType::Double});
        source.addRow({"A", 1.5});
        source.addRow({"A", 2.0});
        source.addRow({"B", QVariant(QMetaType(QMetaType::Double))});
        source.addRow({"B", 1234.25});
        source.addRow({"B", -3.0});
        source.addRow({"C", 7.0});
        const ReportDocument doc = ReportLayout(def).run(&source);

        const QStringList expected{
            "CABEÇALHO",
            "A | 1,50", "A | 2,00", "A | 3,50 | 2 | 2",
            "B", "B | 1.234,25", "B | -3,00", "B | 1.231,25 | 3 | 2",
            "C | 7,00", "C | 7,00 | 1 | 1",
            "Total : | 1.241,75 | 6",
        };
        QCOMPARE(sheetLines(doc), expected);
    }

    // A band with a condition prints only at rows whose field is set: a group footer only for
    // groups of several rows, a detail row left out counted nowhere.
    void bandsPrintWhenTheirFieldIsSet()
    {
        ReportDefinition def = strip();
        def.page.size = QPageSize(QPageSize::A4);
        def.groupField = QStringLiteral("GRUPO");
        ReportBand &detail = def.band(BandKind::Detail);
        detail.elements.clear();
        detail.printWhen = QStringLiteral("MOSTRA");
        detail.add(ReportElement::data("GRUPO", QRectF(0, 0, 50, 20)))
            .add(ReportElement::data("VALOR", QRectF(60, 0, 80, 20), Qt::AlignRight, "0"));
        ReportBand &footer = def.band(BandKind::GroupFooter);
        footer.height = 20;
        footer.printWhen = QStringLiteral("VARIAS");
        footer.add(ReportElement::label("total", QRectF(0, 0, 50, 20)))
            .add(ReportElement::expression("SUM(VALOR)", QRectF(60, 0, 80, 20), Qt::AlignRight, "0"));
        ReportBand &summary = def.band(BandKind::Summary);
        summary.height = 20;
        summary.add(ReportElement::expression("COUNT", QRectF(150, 0, 40, 20), Qt::AlignRight, "0"));

        ReportTableSource source({"GRUPO", "VALOR", "VARIAS", "MOSTRA"},
                                 {QMetaType::QString, QMetaType::Double, QMetaType::Int, QMetaType::QString});
        source.addRow({"A", 1.0, 1, "s"});
        source.addRow({"A", 2.0, 1, "s"});
        source.addRow({"B", 5.0, QVariant(), "s"});
        source.addRow({"C", 7.0, 0, "s"});
        source.addRow({"D", 9.0, 1, "s"});
        source.addRow({"D", 100.0, 1, ""});   // left out
        const ReportDocument doc = ReportLayout(def).run(&source);
        QCOMPARE(sheetLines(doc), QStringList({"CABEÇALHO", "A | 1", "A | 2", "total | 3", "B | 5", "C | 7", "D | 9",
                                               "total | 9", "5"}));
    }

    // Numbers and dates that a source hands over as text, in fields declared numeric or date,
    // are formatted, summed and exported as numbers and dates.
    void valuesTakeTheirFieldType()
    {
        ReportDefinition def = strip(20);
        ReportBand &detail = def.band(BandKind::Detail);
        detail.elements.clear();
        detail.add(ReportElement::data("QTD", QRectF(0, 0, 80, 20), Qt::AlignRight, ",0.000"))
            .add(ReportElement::data("DIA", QRectF(100, 0, 80, 20)));
        def.band(BandKind::Summary).elements.clear();
        def.band(BandKind::Summary).add(
            ReportElement::expression("SUM(QTD)", QRectF(0, 0, 80, 20), Qt::AlignRight, ",0.000"));
        ReportTableSource source({"QTD", "DIA"}, {QMetaType::Double, QMetaType::QDate});
        source.addRow({QStringLiteral("1234.5"), QStringLiteral("2024-05-17")});
        source.addRow({QStringLiteral("0.25"), QStringLiteral("2024-12-01")});
        const ReportDocument doc = ReportLayout(def).run(&source);

        QCOMPARE(sheetLines(doc), QStringList({"CABEÇALHO", "1.234,500 | 17/05/2024", "0,250 | 01/12/2024", "1.234,750"}));
        const PlacedItem quantity = textItems(doc, 0, "1.234,500").first();
        QCOMPARE(quantity.value.metaType().id(), int(QMetaType::Double));
        QCOMPARE(textItems(doc, 0, "17/05/2024").first().value.metaType().id(), int(QMetaType::QDate));
    }

    // A view's model prints through its header names, with raw values (numbers stay numbers).
    void itemModelSource()
    {
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({"Material", "Quantidade"});
        for (const auto &[name, quantity] : {std::pair{"PREGO", 1500.0}, std::pair{"ARRUELA", 2.25}}) {
            auto *q = new QStandardItem;
            q->setData(quantity, Qt::EditRole);
            model.appendRow({new QStandardItem(name), q});
        }
        ReportDefinition def = strip(20);
        ReportBand &detail = def.band(BandKind::Detail);
        detail.elements.clear();
        detail.add(ReportElement::data("material", QRectF(0, 0, 80, 20)))
            .add(ReportElement::data("QUANTIDADE", QRectF(100, 0, 80, 20), Qt::AlignRight, ",0.000"));
        def.band(BandKind::Summary).elements.clear();
        def.band(BandKind::Summary).add(
            ReportElement::expression("SUM(Quantidade)", QRectF(100, 0, 80, 20), Qt::AlignRight, ",0.000"));
        ReportModelSource source(&model);
        QCOMPARE(source.fieldType("Quantidade"), QMetaType::Double);
        const ReportDocument doc = ReportLayout(def).run(&source);
        QCOMPARE(sheetLines(doc), QStringList({"CABEÇALHO", "PREGO | 1.500,000", "ARRUELA | 2,250", "1.502,250"}));
    }

    // Page totals in the page footer count the rows placed on that page, then start again.
    void pageFooterTotals()
    {
        ReportDefinition def = strip();
        def.band(BandKind::PageFooter).add(
            ReportElement::expression("COUNT", QRectF(100, 10, 60, 20), Qt::AlignRight, "0"));
        ReportTableSource source = numbered(30);
        const ReportDocument doc = ReportLayout(def).run(&source);
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(textItems(doc, 0, "14").size(), 1);
        QCOMPARE(textItems(doc, 1, "14").size(), 1);
        QVERIFY(pageTexts(doc, 2).contains("2"));
        QVERIFY(pageTexts(doc, 2).contains("3 de 3"));
    }

    void expressions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("valid");
        QTest::newRow("sum") << "SUM(VALOR)" << true;
        QTest::newRow("sum, spaces, lower case") << " sum ( valor ) " << true;
        QTest::newRow("count") << "COUNT" << true;
        QTest::newRow("count of a field") << "COUNT(VALOR)" << true;
        QTest::newRow("sum without field") << "SUM" << false;
        QTest::newRow("unknown function") << "AVG(VALOR)" << false;
        QTest::newRow("arithmetic") << "SUM(VALOR)*2" << false;
    }

    void expressions()
    {
        QFETCH(QString, expression);
        QFETCH(bool, valid);
        bool accepted = true;
        try {
            ReportElement::expression(expression, QRectF());
        } catch (const std::invalid_argument &) {
            accepted = false;
        }
        QCOMPARE(accepted, valid);
    }

    // The listings' page widths at 96 px to the inch with 10 mm margins.
    void bandWidth_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("paperWidth");
        QTest::addColumn<int>("paperHeight");
        QTest::addColumn<int>("bandWidth");
        QTest::newRow("A4 portrait") << int(QPageLayout::Portrait) << 794 << 1123 << 718;
        QTest::newRow("A4 landscape") << int(QPageLayout::Landscape) << 1123 << 794 << 1047;
    }

    void bandWidth()
    {
        QFETCH(int, orientation);
        QFETCH(int, paperWidth);
        QFETCH(int, paperHeight);
        QFETCH(int, bandWidth);
        PageSetup page;
        page.orientation = QPageLayout::Orientation(orientation);
        QCOMPARE(qRound(page.paperPx().width()), paperWidth);
        QCOMPARE(qRound(page.paperPx().height()), paperHeight);
        QCOMPARE(qRound(page.bandWidthPx()), bandWidth);
    }

    // A value wider than its box is never cut: it is drawn smaller, down to three quarters of
    // its size; below that its box first grows into the free space beside it (half of a gap its
    // neighbour could grow into too), away from its aligned side; only then it shrinks further.
    // Whatever happens, nothing is drawn wider than its box, outside the band or over another.
    void textFitsItsBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");       // of the box, px
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("gap");         // to the neighbour on the side the box grows to
        QTest::addColumn<bool>("neighbourGrows");   // that neighbour may grow towards it too
        QTest::addColumn<QString>("expected");   // "whole": drawn full size; "shrunk": box kept;
                                                 // "grown": box grown, drawn at the floor;
                                                 // "both": box grown as far as it may, smaller
        const int right = Qt::AlignRight, left = Qt::AlignLeft, centre = Qt::AlignHCenter;
        QTest::newRow("fits") << "1.234,500" << 60.0 << right << 20.0 << false << "whole";
        QTest::newRow("book stock 1.079,000 in 8.6 mm") << "1.079,000" << mmToPx(8.6) << right << 20.0 << false << "shrunk";
        QTest::newRow("difference -1.074,000 in 11.2 mm") << "-1.074,000" << mmToPx(10.0) << right << 20.0 << false
                                                         << "shrunk";
        QTest::newRow("value 277.914,86 in 10.6 mm") << "277.914,86" << mmToPx(10.6) << right << 20.0 << false << "shrunk";
        QTest::newRow("big number: grows left") << "123.456.789,000" << mmToPx(8.6) << right << 30.0 << false << "grown";
        QTest::newRow("big number, shared gap") << "123.456.789,000" << mmToPx(8.6) << right << 6.0 << true << "both";
        QTest::newRow("unit PCT in 3.6 mm") << "PCT" << mmToPx(3.6) << left << 1.0 << false << "shrunk";
        QTest::newRow("unit grows right") << "CAIXA" << mmToPx(3.6) << left << 30.0 << false << "grown";
        QTest::newRow("centred title") << "Quantidade contada" << 40.0 << centre << 40.0 << false << "grown";
    }
    void textFitsItsBox()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, alignment);
        QFETCH(double, gap);
        QFETCH(bool, neighbourGrows);
        QFETCH(QString, expected);
        ReportDefinition def;
        const QFont font("Arial", 7);
        ReportBand &detail = def.band(BandKind::Detail);
        detail.height = 16;
        const QRectF box(300, 0, width, 16);
        detail.add(ReportElement::data("V", box, Qt::Alignment(alignment), {}, font));
        // neighbours on both sides: `gap` away on the side the box grows to, far on the other;
        // a left neighbour grows towards it when left-aligned, a right one when right-aligned
        const double leftGap = alignment == Qt::AlignLeft ? 200 : gap;
        const double rightGap = alignment == Qt::AlignRight ? 200 : gap;
        detail.add(ReportElement::label("VIZINHO", QRectF(box.left() - leftGap - 60, 0, 60, 16),
                                        neighbourGrows ? Qt::AlignLeft : Qt::AlignRight, font));
        detail.add(ReportElement::label("VIZINHO", QRectF(box.right() + rightGap, 0, 60, 16),
                                        neighbourGrows ? Qt::AlignRight : Qt::AlignLeft, font));
        ReportTableSource rows({"V"});
        rows.addRow({text});
        const ReportDocument doc = ReportLayout(def).run(&rows);

        QVERIFY2(fitProblems(doc, 0, def.page.printablePx()).isEmpty(),
                 qPrintable(fitProblems(doc, 0, def.page.printablePx()).join("; ")));
        const QList<PlacedItem> found = textItems(doc, 0, text);
        QCOMPARE(found.size(), 1);
        const PlacedItem item = found.first();
        QCOMPARE(item.text, text);
        const QRectF placed = item.rect.translated(-def.page.printablePx().topLeft());
        const double scale = item.scale;
        if (expected == "whole") {
            QCOMPARE(scale, 1.0);
            QCOMPARE(placed, box);
        } else if (expected == "shrunk") {
            QVERIFY2(scale >= 0.75 && scale < 1, qPrintable(QString::number(scale)));
            QCOMPARE(placed, box);
        } else {
            QVERIFY2(placed.width() > box.width(), "the box grew");
            if (alignment == Qt::AlignRight)
                QCOMPARE(placed.right(), box.right());   // numbers stay aligned on their column
            else if (alignment == Qt::AlignLeft)
                QCOMPARE(placed.left(), box.left());
            if (expected == "grown")
                QVERIFY2(qAbs(scale - 0.75) < 0.001, qPrintable(QString::number(scale)));
            else
                QVERIFY2(scale < 0.75, qPrintable(QString::number(scale)));
        }
    }

    // A text sized to itself stops at the band's edge and shrinks there: a long user name in a
    // header never runs off the paper.
    void autoSizeStopsAtTheEdge()
    {
        ReportDefinition def = strip();
        ReportElement name = ReportElement::label(words(8), QRectF(250, 0, 40, 20));
        name.autoSize = true;
        def.band(BandKind::PageHeader).elements = {name};
        def.options.printIfEmpty = true;
        const ReportDocument doc = ReportLayout(def).run(nullptr);
        QVERIFY2(fitProblems(doc, 0, def.page.printablePx()).isEmpty(),
                 qPrintable(fitProblems(doc, 0, def.page.printablePx()).join("; ")));
        QCOMPARE(textItems(doc, 0, "palavra1").first().text, words(8));
    }

    // What lies below a text that wraps moves down with it; what is beside it stays.
    void wrappedTextPushesDownWhatIsBelow()
    {
        ReportDefinition def = strip();
        ReportBand &header = def.band(BandKind::ColumnHeader);
        header.height = 40;
        ReportElement name = ReportElement::label(words(12), QRectF(0, 0, 120, 16));
        name.wordWrap = true;
        header.add(name);
        header.add(ReportElement::label("AO LADO", QRectF(200, 0, 100, 16)));
        header.add(ReportElement::label("ABAIXO", QRectF(0, 20, 100, 16)));
        header.add(ReportElement::rule(0, 38, 300));
        ReportTableSource rows = numbered(1);
        const ReportDocument doc = ReportLayout(def).run(&rows);
        const QList<PlacedItem> lines = textItems(doc, 0, "palavra");
        QVERIFY(lines.size() >= 3);
        const double grew = lines.last().rect.bottom() - 40 - 16;
        QCOMPARE(textItems(doc, 0, "AO LADO").first().rect.top(), 40.0);   // below the page header
        QVERIFY(qAbs(textItems(doc, 0, "ABAIXO").first().rect.top() - (60 + grew)) < 0.01);
        const PlacedItem first = textItems(doc, 0, "linha 1").first();
        QVERIFY2(first.rect.top() >= 40 + 40 + grew - 0.01, "the band grew by as much");
        QVERIFY2(fitProblems(doc, 0, def.page.printablePx()).isEmpty(),
                 qPrintable(fitProblems(doc, 0, def.page.printablePx()).join("; ")));
    }

    // An automatic-size label is as wide as its text, kept on its aligned side.
    void autoSizeLabel()
    {
        ReportDefinition def = strip();
        ReportElement right = ReportElement::label("Emissão:", QRectF(100, 0, 200, 20), Qt::AlignRight);
        right.autoSize = true;
        ReportElement left = ReportElement::label("Página:", QRectF(10, 20, 200, 20));
        left.autoSize = true;
        def.band(BandKind::PageHeader).elements = {right, left};
        def.options.printIfEmpty = true;
        const ReportDocument doc = ReportLayout(def).run(nullptr);
        const PlacedItem r = textItems(doc, 0, "Emissão").first();
        const PlacedItem l = textItems(doc, 0, "Página").first();
        const QFontMetricsF fm(r.font);
        QCOMPARE(r.rect.right(), 300.0);
        QVERIFY(qAbs(r.rect.width() - fm.horizontalAdvance("Emissão:")) < 2);
        QCOMPARE(l.rect.left(), 10.0);
        QVERIFY(qAbs(l.rect.width() - fm.horizontalAdvance("Página:")) < 2);
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
