/*
 * Holds one process-wide list of start-up and shut-down functions, walked forwards by one pass and
 * backwards by the other, and a flag telling whether the shut-down is still due.
 */
#include "ComponentUnits.h"
#include "Localizer.h"

#include <vector>

namespace platform {

namespace {

// Either function may be empty; both passes test before calling.
struct Unit {
    std::function<void()> initialize, finalize;
};

// A static inside the function exists from the first call, so registration works even during
// another file's static initialisation.
std::vector<Unit> &units()
{
    // the localizer's texts are the one unit of the platform itself
    static std::vector<Unit> list = {{nullptr, [] { Localizer::instance().reset(); }}};
    return list;
}

bool initialized = false;

} // namespace

void ComponentUnits::registerUnit(std::function<void()> initialize, std::function<void()> finalize)
{
    units().push_back({std::move(initialize), std::move(finalize)});
}

void ComponentUnits::initializeAll()
{
    for (const Unit &u : units())
        if (u.initialize)
            u.initialize();
    // Set after the loop: if an initializer throws, the flag is left as it was.
    initialized = true;
}

void ComponentUnits::finalizeAll()
{
    auto &list = units();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->finalize)
            it->finalize();
    // This drops the localizer's entry too; a later start runs only what is registered after this
    // point.
    list.clear();
    initialized = false;
}

bool ComponentUnits::pendingFinalization() { return initialized; }

} // namespace platform
