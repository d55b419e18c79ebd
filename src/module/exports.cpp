// The three entry points of the module, with C linkage, and the module's start-up and unload
// check, which run when the host loads and unloads the library.
#include "entry/ModuleLifecycle.h"

#include "platform/services/HandlerGuard.h"

#include <QTimer>

namespace {

// Checks, when the library goes, that LibExit ran. Built at start-up, after every other object
// of the library, so it is destroyed before them and can still release the module's windows.
struct UnloadGuard {
    ~UnloadGuard() { korva::module::UnloadCheck(); }
};

void ensureStarted()
{
    korva::module::StartUp();
    static UnloadGuard guard;
}

} // namespace

extern "C" {

void DBSync(void *first, pg_conn *handle, void *third)
{
    ensureStarted();
    // the host's call must not end in an exception: errors go to the error window
    platform::HandlerGuard::run([&] { korva::module::DBSync(first, handle, third); });
}

void ex_contagem_balanco(void *first, bool modal)
{
    ensureStarted();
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
        QTimer::singleShot(0, context, [] { ensureStarted(); });
    }
    ~LoadedLibrary() { delete context; }
} loadedLibrary;

} // namespace
