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

namespace korva::report {

struct PlacedItem
{
    enum Kind { Text, Fill, Image };

    Kind kind = Text;
    QRectF rect;
    QString text;               // Text: one line, already formatted
    QFont font;                 // Text: pixel-sized for the report surface
    int flags = 0;              // Text: Qt alignment flags
    QColor color;               // Text colour, or the Fill colour
    QImage image;               // Image
    bool stretch = true;        // Image: scaled to rect

    // Spreadsheet export. sheetRow < 0: not exported (page footers, repeated headers, the
    // further lines of a wrapped text). sheetX: the element's left edge, which picks the column.
    int sheetRow = -1;
    double sheetX = 0;
    QVariant value;             // the raw value (a number stays a number), or the whole text
    QString mask;
    bool bold = false;
};

struct LaidOutPage
{
    QList<PlacedItem> items;
};

struct ReportDocument
{
    QString title;
    QPageLayout pageLayout;     // paper and orientation, no device margins
    QSizeF paperPx;
    QDateTime printedAt;
    QList<LaidOutPage> pages;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
};

} // namespace korva::report
