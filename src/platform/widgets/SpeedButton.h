#pragma once
// A flat tool-bar button: bold navy caption with an '&' accelerator (Alt+letter clicks it),
// hint as tooltip, optional icon above the text. Like the buttons of a tool bar it never takes
// the focus, so clicking it leaves the focus (and any typing) in the control that had it.
//
// onClick() connects a handler through HandlerGuard: an exception reaches the installed
// handler instead of Qt's event loop. click() on a disabled button does nothing.

#include <QToolButton>

#include <functional>

namespace platform {

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);
    SpeedButton(const QString &objectName, const QString &caption, const QString &hint, QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    QString hint() const { return toolTip(); }
    void setHint(const QString &hint) { setToolTip(hint); }
    // An icon goes above the caption; a null icon shows the caption alone.
    void setGlyph(const QIcon &icon);

    QMetaObject::Connection onClick(std::function<void()> handler);

protected:
    bool event(QEvent *event) override;
};

} // namespace platform
