/*
 * Paints laid-out pages on any paged Qt device. render() scales the painter from report px to the
 * device's resolution and calls paintPage() for each page in the range; items are painted in list
 * order, so a fill lies under the text that follows it.
 */
#include "reportpainter.h"

#include "reportunits.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace korva::report {

void ReportPainter::paintPage(QPainter &painter, const LaidOutPage &page)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    QFont currentFont;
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
                // Unstretched images keep their physical size and are clipped to the box: 300 px
                // at 300 dpi come out one inch wide, 96 report px. qMax guards against dividing by
                // a resolution of zero.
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
            painter.drawText(item.rect, item.flags, item.text);
            break;
        }
    }
    painter.restore();
}

bool ReportPainter::render(const ReportDocument &document, QPagedPaintDevice &device, int first, int last)
{
    // A negative or too large last means the final page; an empty document gives -1, and the loop
    // paints nothing.
    if (last < 0 || last >= document.pageCount())
        last = document.pageCount() - 1;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scaleX = device.logicalDpiX() / kReportDpi;
    const double scaleY = device.logicalDpiY() / kReportDpi;
    for (int i = qMax(0, first); i <= last; ++i) {
        // begin() has already opened the first sheet, so a new one is asked for only between
        // pages.
        if (i > qMax(0, first))
            device.newPage();
        painter.save();
        painter.scale(scaleX, scaleY);
        paintPage(painter, document.pages.at(i));
        painter.restore();
    }
    return painter.end();
}

} // namespace korva::report
