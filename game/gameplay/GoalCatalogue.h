#pragma once
// What the player can work toward beside the planets: the achievements, in
// tiers of one stat each (steps of rising targets), and the kinds of daily
// mission. Both count the stats the goal tracker keeps in the save.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Nimbo::Goals {

enum class Stat : int {
    Bursts,
    Bosses,
    Merges,
    TurretLevel, // the highest turret level ever made
    Powers,
    MoneyEarned,
    Rebirths,
    DaysPlayed,
    Cosmetics, // items owned beyond the ones every player starts with
    TurretsBought,
    Upgrades,
    PlaySeconds,
    Meteorite,
    Nuke,
    MeteoriteRain,
    Lightning,
};
inline constexpr int kStatCount = 16;

// The key of the stat in the save's counters.
std::string_view StatKey(Stat stat);

struct Achievement {
    std::string id;    // "merges-5": tier and step, stable across builds
    std::string title; // "MERGE 100 TURRETS"
    Stat stat;
    std::uint64_t target;
    int tier;
    int step;          // 0 for the tier's first
    // What claiming pays, in minutes of the grid's income.
    int rewardMinutes;
};

struct Tier {
    std::string_view name; // "MERGES"
    Stat stat;
    int first;             // index of the tier's first step in Achievements()
    int count;
};

const std::vector<Achievement>& Achievements();
std::span<const Tier> Tiers();
// Null for an id this build does not know (a newer build's save).
const Achievement* FindAchievement(std::string_view id);

// A kind of daily mission. A counting kind asks for `target` more of its
// stat from when it was drawn; a level kind asks the stat to reach `target`.
struct MissionKind {
    std::string_view id;
    Stat stat;
    bool level;
};
std::span<const MissionKind> MissionKinds();
const MissionKind* FindMissionKind(std::string_view id);
// "MERGE 40 TURRETS", "REACH TURRET LEVEL 9".
std::string MissionTitle(const MissionKind& kind, std::uint64_t target);
inline constexpr int kMissionsPerDay = 3;
inline constexpr int kMissionRewardMinutes = 4;

} // namespace Nimbo::Goals
