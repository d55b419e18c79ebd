/*
 * Keeps one process-wide factory in a function-local static, built on first use, which the setter
 * swaps and the creator calls.
 */
#include "FiltroProtocol.h"

#include <utility>

namespace korva {

namespace {
FiltroGlobalFactory &factory()
{
    static FiltroGlobalFactory f;
    return f;
}
} // namespace

FiltroGlobalFactory SetFiltroGlobalFactory(FiltroGlobalFactory f)
{
    return std::exchange(factory(), std::move(f));
}

std::unique_ptr<FiltroGlobal> CriaFiltroGlobal()
{
    return factory() ? factory()() : nullptr;
}

} // namespace korva
