#pragma once
// The laid-out report: pages of placed items, ready to paint on any device or to export.
// Coordinates are report px (96 to the inch) from the top-left corner of the sheet.

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>

namespace platform::report {

struct PlacedItem
{
    enum Kind { Text, Fill, Image };

    Kind kind = Text;
    QRectF rect;
    QString text;               // Text: one line, already formatted, always whole
    QFont font;                 // Text: pixel-sized for the report surface
    int flags = 0;              // Text: Qt alignment flags
    double scale = 1.0;         // Text: drawn at this fraction of its font's size (< 1 when the
                                // whole text would not fit its box otherwise), baseline kept
    QColor color;               // Text colour, or the Fill colour
    QImage image;               // Image
    bool stretch = true;        // Image: scaled to rect

    // Spreadsheet export. sheetRow < 0: not exported (page footers, repeated headers, the
    // further lines of a wrapped text). sheetColumn: the column given by the report (one per
    // field of the detail band, see ReportDocument::sheetColumns), or -1: the column it lines
    // up with, by sheetBox (the element's box as designed) and its alignment.
    int sheetRow = -1;
    int sheetColumn = -1;
    QRectF sheetBox;
    QVariant value;             // the raw value (a number stays a number), or the whole text
    QString mask;
    bool bold = false;
};

struct LaidOutPage
{
    QList<PlacedItem> items;
};

// A spreadsheet column: one field of the detail band, as designed (report px from the band's
// left edge).
struct SheetColumn
{
    QString field;
    double left = 0;
    double right = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString mask;
};

struct ReportDocument
{
    QString title;
    QList<SheetColumn> sheetColumns;   // left to right; empty when the detail band has no field
    QPageLayout pageLayout;     // paper and orientation, no device margins
    QSizeF paperPx;
    QDateTime printedAt;
    QList<LaidOutPage> pages;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
};

} // namespace platform::report
