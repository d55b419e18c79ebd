#include "SpeedButton.h"

#include "Colors.h"

#include "platform/services/HandlerGuard.h"

#include <QShortcutEvent>

namespace platform {

SpeedButton::SpeedButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // Navy while it can be clicked; a disabled button keeps the style's grey.
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, colors::navy);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, colors::navy);
    setPalette(p);
}

SpeedButton::SpeedButton(const QString &objectName, const QString &caption, const QString &hint, QWidget *parent)
    : SpeedButton(parent)
{
    setObjectName(objectName);
    setText(caption);
    setToolTip(hint);
}

void SpeedButton::setGlyph(const QIcon &icon)
{
    setIcon(icon);
    setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
}

QMetaObject::Connection SpeedButton::onClick(std::function<void()> handler)
{
    return connect(this, &QAbstractButton::clicked, this, HandlerGuard::wrap(std::move(handler)));
}

bool SpeedButton::event(QEvent *event)
{
    // The accelerator clicks at once, as the menu items do, not after a pressed-look delay.
    if (event->type() == QEvent::Shortcut) {
        const auto *se = static_cast<QShortcutEvent *>(event);
        if (!se->isAmbiguous() && se->key() == shortcut()) {
            click();
            return true;
        }
    }
    return QToolButton::event(event);
}

} // namespace platform
