/*
 * Collects reset functions in a function-local list, which is built on first use and so is ready
 * for registrations during static initialisation.
 */
#include "engine/core/ContextReset.h"

#include <vector>

namespace engine {

namespace {
std::vector<ContextReset::Fn>& Resets()
{
    static std::vector<ContextReset::Fn> resets;
    return resets;
}
} // namespace

ContextReset::ContextReset(Fn reset)
{
    if (reset) Resets().push_back(reset);
}

void ContextReset::RunAll()
{
    for (Fn reset : Resets()) reset();
}

} // namespace engine
