#pragma once
// What a save may hold, applied once when it is read. A hand-edited or
// damaged save can carry any 32-bit number; the game adds to, multiplies and
// counts from these, so each is brought into the range play can reach, and
// a stored time later than now (a clock once set forward) is taken as now,
// else it would hold back the offline earnings and the daily gift until
// the clock got there. Each kind of change gets one log line.

#include <cstdint>

#include "game/save/SavedDatas.h"

namespace Nimbo {

// A fragment's life points, (index + 1)^1.7, stay inside an int.
inline constexpr std::int32_t kMaxLoadedPlanetIndex = 100'000;
// The turret price 30 * n - 10 stays well inside an int.
inline constexpr std::int32_t kMaxLoadedTurretsBought = 10'000'000;
inline constexpr std::int32_t kMaxLoadedUpgradeLevel = 1'000'000;
// The login calendar's week.
inline constexpr std::int32_t kMaxLoadedCalendarDay = 7;

void BoundLoadedSave(SavedDatas& datas, std::uint32_t nowUnixSeconds);

} // namespace Nimbo
