// The three entry points of the module, with C linkage, and the module's start-up and unload
// check, which run when the host loads and unloads the library.
#include "entry/ModuleLifecycle.h"

#include "platform/services/HandlerGuard.h"

extern "C" {

void DBSync(void *first, pg_conn *handle, void *third)
{
    // the host's call must not end in an exception: errors go to the error window
    platform::HandlerGuard::run([&] { korva::module::DBSync(first, handle, third); });
}

void ex_contagem_balanco(void *first, bool modal)
{
    platform::HandlerGuard::run([&] { korva::module::ex_contagem_balanco(first, modal); });
}

void LibExit()
{
    korva::module::LibExit();
}

} // extern "C"

namespace {

struct LoadedLibrary {
    LoadedLibrary() { korva::module::StartUp(); }
    ~LoadedLibrary() { korva::module::UnloadCheck(); }
} loadedLibrary;

} // namespace
