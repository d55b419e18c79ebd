/*
 * Ties each menu entry to the window it belongs to: one QAction serves both the menu and the
 * shortcut. Both add methods build their action through newItem(); a button item is then also
 * recorded in m_buttons, which the event filter searches to pass on a change of the button's
 * enabled state.
 */
#include "PopupMenu.h"

#include "platform/services/HandlerGuard.h"

#include <QAbstractButton>
#include <QEvent>

namespace platform {

PopupMenu::PopupMenu(QWidget *window, const QString &objectName) : QMenu(window), m_window(window)
{
    setObjectName(objectName);
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(window, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popup(m_window->mapToGlobal(pos)); });
}

QAction *PopupMenu::newItem(const QString &objectName, const QString &caption, const QKeySequence &shortcut)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(objectName);
    QList<QKeySequence> keys;
    if (!shortcut.isEmpty()) {
        keys << shortcut;
        const QKeyCombination k = shortcut[0];
        // Qt treats Return and the keypad's Enter as different keys, so Ctrl+Return also gets
        // Ctrl+Enter. A sequence of several key strokes gets no second form.
        if (shortcut.count() == 1 && k.key() == Qt::Key_Return)
            keys << QKeySequence(QKeyCombination(k.keyboardModifiers(), Qt::Key_Enter));
    }
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    m_window->addAction(a);   // shortcuts of a menu that is not shown live on the window
    return a;
}

QAction *PopupMenu::addButtonItem(const QString &objectName, const QString &caption, const QKeySequence &shortcut,
                                  QAbstractButton *button)
{
    QAction *a = newItem(objectName, caption, shortcut);
    m_buttons.insert(a, button);
    // The event filter reports only later changes, so the present state is copied first.
    a->setEnabled(button->isEnabled());
    button->installEventFilter(this);
    connect(a, &QAction::triggered, button, [button] { button->click(); });
    // The item can outlive its button: the entry is dropped so that buttonOf() and the filter
    // never use a dangling pointer, and the item stays in the menu, greyed.
    connect(button, &QObject::destroyed, this, [this, a] {
        m_buttons.remove(a);
        a->setEnabled(false);
    });
    return a;
}

QAction *PopupMenu::addItem(const QString &objectName, const QString &caption, const QKeySequence &shortcut,
                            std::function<void()> handler)
{
    QAction *a = newItem(objectName, caption, shortcut);
    if (handler)
        connect(a, &QAction::triggered, this, HandlerGuard::wrap(std::move(handler)));
    return a;
}

QAction *PopupMenu::item(const QString &objectName) const
{
    for (QAction *a : actions())
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

QAbstractButton *PopupMenu::buttonOf(const QAction *item) const
{
    return m_buttons.value(item);
}

bool PopupMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Several items may click the same button, so the search does not stop at the first match.
        for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
            if (it.value() == watched)
                const_cast<QAction *>(it.key())->setEnabled(it.value()->isEnabled());
    }
    return false;
}

} // namespace platform
