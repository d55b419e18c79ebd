/*
 * Paints one report page centred on a grey background. The sheet's size and position are worked
 * out from the widget's current size at each paint, so a resize leaves no stored geometry to
 * refresh. ReportPainter draws the items in report px, after paintEvent() has moved and scaled the
 * painter to the sheet.
 */
#include "ReportPageView.h"

#include "ReportPainter.h"

#include <QPainter>

namespace platform::report {

namespace {
constexpr double kDeskMargin = 12;  // widget px around the page
}

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    setMinimumSize(200, 200);
}

void ReportPageView::setDocument(const ReportDocument *document)
{
    m_document = document;
    m_page = 0;
    update();
}

void ReportPageView::setPage(int page)
{
    m_page = page;
    update();
}

double ReportPageView::zoom() const
{
    if (!m_document || m_document->paperPx.isEmpty())
        return 1.0;
    // The floor of 1 keeps the scale positive in a tiny widget. Paper 794 px wide in a widget 421
    // px wide gives w = 397 and a ratio of 0.5; the smaller of the two ratios wins, so the whole
    // sheet fits.
    const double w = qMax(1.0, width() - 2 * kDeskMargin);
    const double h = qMax(1.0, height() - 2 * kDeskMargin);
    return qMin(w / m_document->paperPx.width(), h / m_document->paperPx.height());
}

QRectF ReportPageView::pageRect() const
{
    if (!m_document)
        return {};
    const QSizeF size = m_document->paperPx * zoom();
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    if (!m_document || m_page < 0 || m_page >= m_document->pageCount())
        return;
    const QRectF sheet = pageRect();
    painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
    painter.fillRect(sheet, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(sheet.topLeft());
    painter.scale(zoom(), zoom());
    painter.setClipRect(QRectF(QPointF(0, 0), m_document->paperPx));
    ReportPainter::paintPage(painter, m_document->pages.at(m_page));
}

} // namespace platform::report
