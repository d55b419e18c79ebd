/*
 * Lays out a white strip of fixed height: its three areas are placed by hand on each resize, while
 * a horizontal layout inside the middle one holds the buttons and dividers. That layout begins
 * with the separator and ends with a stretch, and add() inserts just before the stretch, so items
 * stand in the order of the calls. It is also the list from which buttons() and setButtonWidth()
 * work.
 */
#include "ToolBarStrip.h"

#include <QHBoxLayout>
#include <QPainter>

namespace platform {

namespace {

void whiteBackground(QWidget *w)
{
    // The palette colour alone would not show: a plain child widget fills its background only when
    // autoFillBackground is on.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A bevel showing only its bottom line: shadow above highlight, as a sunken edge.
class BottomLine : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // In the 3-pixel bevel the dark line falls on row 1 and the light one on row 2. Row 0 is
        // not painted, so the tool bar beneath shows through.
        QPainter p(this);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, height() - 2, width() - 1, height() - 2);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
};

} // namespace

ToolBarStrip::ToolBarStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    setFixedHeight(StripHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    whiteBackground(this);

    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    whiteBackground(m_top);

    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    whiteBackground(m_toolBar);
    m_layout = new QHBoxLayout(m_toolBar);
    // 30 pixels around 26-pixel buttons.
    m_layout->setContentsMargins(0, 2, 0, 2);
    m_layout->setSpacing(0);
    m_separator = new QWidget(m_toolBar);
    m_separator->setObjectName(QStringLiteral("Panel_Separator_1"));
    m_separator->setFixedWidth(1);
    whiteBackground(m_separator);
    m_layout->addWidget(m_separator);
    // Takes up the spare width on the right. It must remain the layout's last entry, because add()
    // counts back from the end.
    m_layout->addStretch(1);

    m_bevel = new BottomLine(this);
    m_bevel->setObjectName(QStringLiteral("Bevel_Panel"));
}

void ToolBarStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    m_top->setGeometry(0, 0, w, 5);
    m_toolBar->setGeometry(0, 5, w, 30);
    // The bottom line overlaps the tool bar's last pixel, as the strip is 37 high, not 38.
    m_bevel->setGeometry(0, height() - 3, w, 3);
    // The tool bar covers rows 5 to 34 and the bevel rows 34 to 36, so the bevel has to be on top
    // in the row they share.
    m_bevel->raise();
}

void ToolBarStrip::setButtonWidth(int width)
{
    // Remembered for addButton(), which gives later buttons this width. Dividers keep their own.
    m_buttonWidth = width;
    for (SpeedButton *b : buttons())
        b->setFixedSize(width, ButtonHeight);
}

void ToolBarStrip::add(QWidget *item)
{
    // With only the separator and the stretch, count() is 2 and the first item goes in at index 1,
    // between them; the next goes in at 2.
    m_layout->insertWidget(m_layout->count() - 1, item, 0, Qt::AlignTop);
}

SpeedButton *ToolBarStrip::addButton(const QString &objectName, const QString &caption, const QString &hint,
                                     const QIcon &glyph)
{
    auto *b = new SpeedButton(objectName, caption, hint, m_toolBar);
    b->setGlyph(glyph);
    b->setFixedSize(m_buttonWidth, ButtonHeight);
    add(b);
    return b;
}

QFrame *ToolBarStrip::addDivider(const QString &objectName)
{
    auto *d = new QFrame(m_toolBar);
    d->setObjectName(objectName);
    d->setFrameShape(QFrame::VLine);
    d->setFrameShadow(QFrame::Sunken);
    d->setFixedSize(8, ButtonHeight);
    add(d);
    return d;
}

SpeedButton *ToolBarStrip::button(const QString &objectName) const
{
    return m_toolBar->findChild<SpeedButton *>(objectName, Qt::FindDirectChildrenOnly);
}

QList<SpeedButton *> ToolBarStrip::buttons() const
{
    QList<SpeedButton *> out;
    // The stretch has no widget, and the separator and dividers are of other types, so the cast
    // gives null and they are left out.
    for (int i = 0; i < m_layout->count(); ++i)
        if (auto *b = qobject_cast<SpeedButton *>(m_layout->itemAt(i)->widget()))
            out << b;
    return out;
}

} // namespace platform
