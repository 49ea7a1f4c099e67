#pragma once
// The HUD's words for a goal within reach: the achievement step or mission
// of the day closest to done, once it is at least three quarters there and
// what is left counts in things the player does in play (merges, planets,
// bosses, powers, turrets, upgrades, a turret level).

#include <cstddef>
#include <span>
#include <vector>

#include "game/gameplay/GoalBook.h"

namespace Nimbo::GoalWords {

inline constexpr double kWithinReach = 0.75;

// "3 MERGES TO A MISSION", "1 BOSS TO AN ACHIEVEMENT", "LEVEL 9 TURRET FOR
// A MISSION", in place of the planet's words (the gauge above shows how far
// the planet is), written into out without allocating; 0 when no goal is
// within reach.
std::size_t NearGoal(const Goals::GoalBook& book, const std::vector<DailyMission>& missions,
                     std::span<char> out);

} // namespace Nimbo::GoalWords
