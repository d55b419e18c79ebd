#pragma once
// What a report is made of: page setup, bands and the elements in them. Plain values, built in
// code by the report's owner and read by ReportLayout; nothing here paints or reads data.
//
// Units: page size and margins in millimetres; band heights and element rectangles in report
// pixels (96 to the inch, see reportunits.h), an element's rectangle relative to the top-left
// corner of its band, whose left edge is the left margin. Fonts: any QFont; a size in points is
// converted at 96 dpi, and "Arial" prints as Liberation Sans (same metrics).
//
// Defaults: A4 portrait, 10 mm margins, first-page header and last-page footer printed,
// nothing printed for an empty data source, Arial 8 pt, top-left aligned, transparent elements.
//
// Use:
//   ReportDefinition def;
//   def.band(BandKind::Detail).height = mmToPx(4.3);
//   def.band(BandKind::Detail).add(ReportElement::data("VALOR", mmRect(131.8, 0, 10.6, 4.3),
//                                                      Qt::AlignRight, ",0.00"));
//   ReportDocument doc = ReportLayout(def).run(&source);   // then ReportPreview, or a writer

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <array>

namespace platform::report {

enum class BandKind {
    PageHeader,    // top of every page (of the first too, unless firstPageHeader is off)
    ColumnHeader,  // below the page header on every page
    GroupHeader,   // before the first row of each group (see ReportDefinition::groupField)
    Detail,        // once per row
    GroupFooter,   // after the last row of each group
    Summary,       // once after the last row
    PageFooter,    // bottom of every page (of the last too, unless lastPageFooter is off)
};
inline constexpr int kBandKindCount = 7;

enum class ElementKind {
    Label,       // fixed text
    Field,       // value of a field of the current row, through a display mask
    Expression,  // SUM(field) or COUNT over the rows printed since it was last reset
    SystemData,  // date/time of printing, page number, "n de m"
    Image,       // a picture drawn into its rectangle
    Rule,        // a horizontal line filling its rectangle's width, as thick as its height
};

enum class Aggregate { Sum, Count };

enum class SystemField { Date, Time, DateTime, PageNumber, PageOfPages, Title };

struct ReportElement
{
    ElementKind kind = ElementKind::Label;
    QString name;             // optional, to find the element later (e.g. the title label)
    bool enabled = true;      // a disabled element is not printed (a derived layout may drop it)
    QRectF rect;              // report px, relative to the band
    QString text;             // label caption
    QString field;            // bound field (Field), summed field (Expression Sum), counted
                              // field (Count: non-null values; empty: every row)
    QString source;           // Field: the data source it reads, by the name given to
                              // ReportLayout::addSource; empty: the report's own rows
    Aggregate aggregate = Aggregate::Count;
    bool resetAfterPrint = true;  // expression starts again from zero once printed
    SystemField system = SystemField::Date;
    QString mask;             // display mask, see ReportMask
    bool sourceDisplay = false;  // Field: printed as its source shows it (a grid's display
                                 // format, ReportDataSource::displayText) rather than through
                                 // the mask, which still formats the spreadsheet's cell
    QFont font = QFont(QStringLiteral("Arial"), 8);
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = false;    // width follows the text (anchored on the aligned side), at most
                              // to the band's edge
    bool wordWrap = false;    // breaks at spaces; the band grows to show every line, and what
                              // lies below the text moves down with it
    bool transparent = true;  // otherwise the rectangle is filled with `background`
    QColor background = Qt::white;
    QColor color = Qt::black; // text or rule colour
    QImage image;
    bool stretch = true;      // image scaled to the rectangle; otherwise drawn at 96 dpi, clipped
    // Spreadsheet placement (ReportXlsxWriter). sheetLine: the element's line within its band
    // (-1: elements whose tops are level share a line, in order of their tops). sheetColumn:
    // 0-based, counting the detail band's fields left to right (-1: the column the element lines
    // up with). Detail fields always take their own column.
    int sheetLine = -1;
    int sheetColumn = -1;

    static ReportElement label(const QString &text, const QRectF &rect,
                               Qt::Alignment alignment = Qt::AlignLeft, const QFont &font = defaultFont());
    static ReportElement data(const QString &field, const QRectF &rect, Qt::Alignment alignment = Qt::AlignLeft,
                              const QString &mask = {}, const QFont &font = defaultFont());
    // "SUM(VALOR)", "COUNT" or "COUNT(CODIGO)"; throws std::invalid_argument otherwise.
    static ReportElement expression(const QString &expression, const QRectF &rect,
                                    Qt::Alignment alignment = Qt::AlignLeft, const QString &mask = {},
                                    const QFont &font = defaultFont());
    static ReportElement systemData(SystemField what, const QRectF &rect, Qt::Alignment alignment = Qt::AlignLeft,
                                    const QFont &font = defaultFont());
    static ReportElement picture(const QImage &image, const QRectF &rect, bool stretch = true);
    // A line `thickness` px thick from (left, top) to (left + width, top).
    static ReportElement rule(double left, double top, double width, double thickness = 1.0);

    static QFont defaultFont() { return QFont(QStringLiteral("Arial"), 8); }
};

struct ReportBand
{
    double height = 0;           // report px; a band of height 0 is not printed
    QList<ReportElement> elements;
    QColor background;           // invalid: no fill
    // A band of the data (detail, group header or footer, summary) prints only at rows whose
    // field of this name is set: not null, not zero, not empty (a detail row left out is not
    // counted by the expressions either; a band left out starts its expressions again, as if
    // printed). Empty: always.
    QString printWhen;

    bool isPresent() const { return height > 0; }
    ReportBand &add(ReportElement element)
    {
        elements.append(std::move(element));
        return *this;
    }
};

struct PageSetup
{
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm = QMarginsF(10, 10, 10, 10);

    QSizeF paperPx() const;         // whole sheet in report px, oriented
    QRectF printablePx() const;     // inside the margins, in report px from the sheet's corner
    double bandWidthPx() const { return printablePx().width(); }
    QPageLayout pageLayout() const; // for output devices: this paper, no device margins
};

struct ReportOptions
{
    bool firstPageHeader = true;
    bool lastPageFooter = true;
    bool printIfEmpty = false;      // an empty source still gives one page (headers, summary, footer)
};

class ReportDefinition
{
public:
    QString title;
    PageSetup page;
    ReportOptions options;
    QString groupField;             // rows with equal consecutive values form a group

    ReportBand &band(BandKind kind) { return m_bands[size_t(kind)]; }
    const ReportBand &band(BandKind kind) const { return m_bands[size_t(kind)]; }

    // First element of that name in any band, or nullptr.
    ReportElement *element(const QString &name);

private:
    std::array<ReportBand, kBandKindCount> m_bands;
};

} // namespace platform::report
