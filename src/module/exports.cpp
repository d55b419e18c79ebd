// The three entry points of the module, with C linkage, and the module's start-up and unload
// check, which run when the host loads and unloads the library.
#include "entry/ModuleLifecycle.h"

#include "platform/services/HandlerGuard.h"

#include <QTimer>

extern "C" {

void DBSync(void *first, pg_conn *handle, void *third)
{
    korva::module::StartUp();
    // the host's call must not end in an exception: errors go to the error window
    platform::HandlerGuard::run([&] { korva::module::DBSync(first, handle, third); });
}

void ex_contagem_balanco(void *first, bool modal)
{
    korva::module::StartUp();
    platform::HandlerGuard::run([&] { korva::module::ex_contagem_balanco(first, modal); });
}

void LibExit()
{
    korva::module::LibExit();
}

} // extern "C"

namespace {

// Start-up runs once every unit of the library is initialised: the initialisation order of the
// library's own objects is not fixed, so it is queued from here, and the exports run it first
// if the host calls them before its event loop got to it.
struct LoadedLibrary {
    QObject *context = nullptr;
    LoadedLibrary()
    {
        context = new QObject;   // queued start-up is dropped if the library goes first
        QTimer::singleShot(0, context, [] { korva::module::StartUp(); });
    }
    ~LoadedLibrary()
    {
        delete context;
        korva::module::UnloadCheck();
    }
} loadedLibrary;

} // namespace
