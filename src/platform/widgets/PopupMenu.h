#pragma once
// A window's popup menu: shown on a right click anywhere in the window that no control answers
// itself; its items' shortcuts work while the focus is in any control of the window (they live
// on the window, as window shortcuts). Every button item "clicks" its button: the button's
// clicked signal runs, so a shortcut and its button run the same code; the item is enabled
// exactly while its button is.
//
//   auto *menu = new PopupMenu(window, "PopupMenu1");
//   menu->addButtonItem("Novo1", tr("&Novo"), Qt::Key_Insert, B_Novo);
//   menu->addSeparator();
//   menu->addButtonItem("Sair1", tr("&Sair"), Qt::Key_Escape, B_Sair);
//
// A shortcut with Return also answers to the keypad's Enter.

#include <QMenu>

#include <functional>

class QAbstractButton;

namespace platform {

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget *window, const QString &objectName = {});

    QWidget *window() const { return m_window; }

    QAction *addButtonItem(const QString &objectName, const QString &caption, const QKeySequence &shortcut,
                           QAbstractButton *button);
    // An item with its own handler, run through HandlerGuard; without one it does nothing.
    QAction *addItem(const QString &objectName, const QString &caption, const QKeySequence &shortcut = {},
                     std::function<void()> handler = {});

    QAction *item(const QString &objectName) const;
    QAbstractButton *buttonOf(const QAction *item) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *newItem(const QString &objectName, const QString &caption, const QKeySequence &shortcut);

    QWidget *m_window;
    QHash<const QAction *, QAbstractButton *> m_buttons;
};

} // namespace platform
