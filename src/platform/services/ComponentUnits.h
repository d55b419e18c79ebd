#pragma once
// Start-up and shut-down steps of the user-interface components, run by the module that hosts
// them: initializeAll() in the order registered, finalizeAll() in reverse order, after which the
// list is empty. A library unloaded while finalizations are pending has skipped its shut-down.

#include <functional>

namespace platform {

class ComponentUnits {
public:
    static void registerUnit(std::function<void()> initialize, std::function<void()> finalize);
    static void initializeAll();
    static void finalizeAll();
    static bool pendingFinalization();
};

} // namespace platform
