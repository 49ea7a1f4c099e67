#pragma once
// The mission nearest to done, for the reminder a player gets after leaving
// ("a mission is nearly done"). The missions report it as their counts move:
// the mission's name as the player reads it and how many are still to do;
// none, or a count of 0, means there is nothing to remind of. The reminder is
// planned from what is reported when the player leaves.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ContextReset.h"

namespace Nimbo::MissionReminder {

struct NearlyDone {
    std::string name;
    int remaining = 0;
};

void Report(std::string_view name, int remaining);
void Clear();
std::optional<NearlyDone> Current();

void ResetStatics();
inline engine::ContextReset s_staticsReset{&ResetStatics};

} // namespace Nimbo::MissionReminder
