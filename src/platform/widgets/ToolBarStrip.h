#pragma once
// The white tool-bar strip across the top of a framework window (37 pixels):
//
//   Panel_ToolBar       this widget, white, no bevel
//     Panel_TopToolBar  5-pixel top margin, white
//     ToolBar1          30 pixels, the buttons (26 high, buttonWidth() wide) left to right,
//                       after Panel_Separator_1, a 1-pixel left margin
//     Bevel_Panel       3 pixels at the bottom: a line separating the strip from the body
//
// A window puts the strip at the top of its layout and adds its buttons and dividers in order,
// each under the objectName it gives.

#include "SpeedButton.h"

#include <QFrame>
#include <QWidget>

class QHBoxLayout;

namespace platform {

class ToolBarStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int StripHeight = 37;
    static constexpr int ButtonHeight = 26;
    static constexpr int DefaultButtonWidth = 70;

    explicit ToolBarStrip(QWidget *parent = nullptr);

    QWidget *topPanel() const { return m_top; }
    QWidget *toolBar() const { return m_toolBar; }
    QWidget *leftMargin() const { return m_separator; }
    QFrame *bevel() const { return m_bevel; }

    int buttonWidth() const { return m_buttonWidth; }
    void setButtonWidth(int width);   // every button, those added later too

    SpeedButton *addButton(const QString &objectName, const QString &caption, const QString &hint = {},
                           const QIcon &glyph = {});
    // A vertical line between groups of buttons.
    QFrame *addDivider(const QString &objectName);

    SpeedButton *button(const QString &objectName) const;
    QList<SpeedButton *> buttons() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void add(QWidget *item);

    QWidget *m_top;
    QWidget *m_toolBar;
    QWidget *m_separator;
    QFrame *m_bevel;
    QHBoxLayout *m_layout;
    int m_buttonWidth = DefaultButtonWidth;
};

} // namespace platform
