/*
 * Holds the current set of listing functions in a function-local static that starts out empty.
 */
#include "Listagens.h"

#include <utility>

namespace korva {

namespace {
Listagens &atuais()
{
    static Listagens l;
    return l;
}
} // namespace

Listagens SetListagens(Listagens l)
{
    return std::exchange(atuais(), std::move(l));
}

const Listagens &ListagensAtuais()
{
    return atuais();
}

} // namespace korva
