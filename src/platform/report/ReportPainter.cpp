/*
 * Draws placed items in list order, so a later item covers an earlier one. paintPage() works
 * purely in report px and leaves the painter's state as it found it, which lets a widget and a
 * paged device share it. render() adds the device scale and the page breaks around it.
 */
#include "ReportPainter.h"

#include "ReportUnits.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace platform::report {

namespace {

// A text drawn smaller to fit its box: the box in the smaller scale, so that the alignment
// holds; a top-aligned text keeps its baseline level with its neighbours'.
void paintScaled(QPainter &painter, const PlacedItem &item)
{
    // Scaling about the top of the box would lift the baseline. With an ascent of 10 and s = 0.8,
    // down is 2, and the baseline lands at 2 + 0.8 * 10 = 10, where full-size text has it.
    const double s = item.scale;
    double down = 0;
    if (item.flags & Qt::AlignTop)
        down = QFontMetricsF(item.font).ascent() * (1 - s);
    painter.save();
    painter.translate(item.rect.left(), item.rect.top() + down);
    painter.scale(s, s);
    // The painter is already scaled by s, so the box is divided by s to cover the same area on the
    // page.
    painter.drawText(QRectF(0, 0, item.rect.width() / s, (item.rect.height() - down) / s), item.flags, item.text);
    painter.restore();
}

} // namespace

void ReportPainter::paintPage(QPainter &painter, const LaidOutPage &page)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    QFont currentFont;
    // Font and pen are set again only when they change between texts. The pen colour starts
    // invalid, so the first text with a valid colour replaces NoPen.
    QColor currentPen;
    for (const PlacedItem &item : page.items) {
        switch (item.kind) {
        case PlacedItem::Fill:
            painter.fillRect(item.rect, item.color);
            break;
        case PlacedItem::Image:
            if (item.stretch) {
                painter.drawImage(item.rect, item.image);
            } else {
                // Natural size follows the image's own resolution: 300 pixels at 300 dpi become
                // 300 * 96 / 300 = 96 report px. The clip cuts off what exceeds the box.
                const QSizeF natural(item.image.width() * kReportDpi / qMax(1, item.image.logicalDpiX()),
                                     item.image.height() * kReportDpi / qMax(1, item.image.logicalDpiY()));
                painter.save();
                painter.setClipRect(item.rect);
                painter.drawImage(QRectF(item.rect.topLeft(), natural), item.image);
                painter.restore();
            }
            break;
        case PlacedItem::Text:
            if (item.text.isEmpty())
                break;
            if (item.font != currentFont) {
                painter.setFont(item.font);
                currentFont = item.font;
            }
            if (item.color != currentPen) {
                painter.setPen(item.color);
                currentPen = item.color;
            }
            if (item.scale < 1.0)
                paintScaled(painter, item);
            else
                painter.drawText(item.rect, item.flags, item.text);
            break;
        }
    }
    painter.restore();
}

bool ReportPainter::render(const ReportDocument &document, QPagedPaintDevice &device, int first, int last)
{
    if (last < 0 || last >= document.pageCount())
        last = document.pageCount() - 1;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scaleX = device.logicalDpiX() / kReportDpi;
    const double scaleY = device.logicalDpiY() / kReportDpi;
    for (int i = qMax(0, first); i <= last; ++i) {
        // begin() already opened the first device page, so a new one is started only between
        // pages.
        if (i > qMax(0, first))
            device.newPage();
        // Restoring after each page keeps the scale from multiplying into the next one.
        painter.save();
        painter.scale(scaleX, scaleY);
        paintPage(painter, document.pages.at(i));
        painter.restore();
    }
    return painter.end();
}

} // namespace platform::report
