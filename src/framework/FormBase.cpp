#include "FormBase.h"

#include <QApplication>
#include <QKeyEvent>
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
    return FormKeyPress(w, static_cast<QKeyEvent *>(event));
}

void FormBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window the module opens comes to the front with the focus, as a modal window must.
    if (!event->spontaneous())
        activateWindow();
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
