/*
 * Gives exceptions caught around event handlers one way out: the installed handler or, without
 * one, an error dialog. The exception travels as an exception_ptr and is rethrown locally wherever
 * its type matters.
 */
#include "HandlerGuard.h"

#include "DialogService.h"
#include "platform/dataset/SilentAbort.h"

#include <QtGlobal>

namespace platform {

namespace {
HandlerGuard::Handler &installed()
{
    static HandlerGuard::Handler h;
    return h;
}
} // namespace

HandlerGuard::Handler HandlerGuard::setHandler(Handler handler)
{
    Handler old = std::move(installed());
    installed() = std::move(handler);
    return old;
}

// Rethrowing is how the type behind the pointer is recovered; error must not be null.
QString HandlerGuard::describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void HandlerGuard::report(std::exception_ptr error) noexcept
{
    try {
        // The inner try only sorts out SilentAbort; its empty catch lets other exceptions go on to
        // the handler. The outer one catches what the handler throws, which would otherwise end
        // the program because of noexcept.
        try {
            std::rethrow_exception(error);
        } catch (const SilentAbort &) {
            return;
        } catch (...) {
        }
        if (installed())
            installed()(error);
        else
            dialogs::messageDlg(describe(error), DialogKind::Error, Ok);
    } catch (...) {
        // The handler itself failed: nothing left to tell the user with.
        qWarning("error handler failed: %s", qPrintable(describe(std::current_exception())));
    }
}

} // namespace platform
