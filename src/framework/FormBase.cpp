#include "FormBase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>

namespace korva {

FormBase::FormBase(QWidget *parent) : QDialog(parent)
{
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Key preview: the application's filter sees a key before the control it is sent to.
    qApp->installEventFilter(this);
}

FormBase::~FormBase()
{
    qApp->removeEventFilter(this);
}

void FormBase::MoveToNextControl()
{
    focusNextPrevChild(true);
}

void FormBase::ProcessPendingMessages()
{
    QCoreApplication::processEvents();
}

bool FormBase::FormKeyPress(QWidget *, QKeyEvent *)
{
    return false;
}

bool FormBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    // Only the first delivery, to the focused control of this window: a key a control ignores
    // travels on to its parents and must not be seen again.
    QWidget *focus = QApplication::focusWidget();
    if (w->window() != this || (focus && w != focus))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (FormKeyPress(w, key))
        return true;
    // Alt+letter is a command's accelerator: one that reached a control here matched no enabled
    // command (a disabled one, as in view-only mode) and must not type its letter. AltGr, which
    // types characters on Brazilian keyboards, is not Alt alone and passes.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return mods == Qt::AltModifier && !key->text().isEmpty() && key->text().at(0).isPrint();
}

void FormBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Every window of the module opens centred on its screen (without a window manager that
    // places it, a window would open at the screen's corner) ...
    centra();
    // ... and comes to the front with the focus, as a modal window must.
    activateWindow();
}

void FormBase::centra()
{
    if (layout())
        layout()->activate();
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void FormBase::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

void FormBase::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}

} // namespace korva
