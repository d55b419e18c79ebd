/*
 * Pushes a wait cursor on Qt's override stack and pops it on destruction, if one was pushed.
 */
#include "HourglassGuard.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

HourglassGuard::HourglassGuard()
{
    // The cast fails both without an application and with a console one.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
}

HourglassGuard::~HourglassGuard()
{
    if (m_set && QCoreApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace platform
