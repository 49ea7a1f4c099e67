/*
 * Finds the unfinished goal with the highest share done and prints its words into the caller's
 * buffer. NearGoal passes the day's missions and then one step per tier to Consider, which keeps a
 * single best candidate. If none qualifies, the candidate still has nothing left to do, and that
 * is how NearGoal knows to return 0.
 */
#include "game/screens/GoalWords.h"

#include <algorithm>
#include <cstdio>

namespace Nimbo::GoalWords {
namespace {

using Goals::Stat;

struct Noun {
    const char* one;
    const char* many;
};

// Null for a stat whose rest is not counted in play (money, days, items).
const Noun* NounOf(Stat stat)
{
    static const Noun merges{"MERGE", "MERGES"}, planets{"PLANET", "PLANETS"}, bosses{"BOSS", "BOSSES"},
        powers{"POWER", "POWERS"}, turrets{"TURRET", "TURRETS"}, upgrades{"UPGRADE", "UPGRADES"};
    switch (stat) {
    case Stat::Merges: return &merges;
    case Stat::Bursts: return &planets;
    case Stat::Bosses: return &bosses;
    case Stat::Powers:
    case Stat::Meteorite:
    case Stat::Nuke:
    case Stat::MeteoriteRain:
    case Stat::Lightning: return &powers;
    case Stat::TurretsBought: return &turrets;
    case Stat::Upgrades: return &upgrades;
    default: return nullptr;
    }
}

struct Candidate {
    double fraction = 0.0;
    std::uint64_t left = 0;
    std::uint64_t level = 0; // for a turret level: the level to make
    Stat stat = Stat::Merges;
    bool mission = false;
};

void Consider(Candidate& best, Stat stat, double fraction, std::uint64_t left, std::uint64_t level, bool mission)
{
    // With 9 of 12 done the fraction is 0.75 and passes; 8 of 12 does not. An equal fraction keeps
    // the earlier candidate, which is what gives missions the tie.
    if (left == 0 || fraction < kWithinReach || fraction <= best.fraction) return;
    // Turret levels are worded by level and need no noun. Refusing other stats without one here is
    // what lets NearGoal use the noun without a null check.
    if (stat != Stat::TurretLevel && !NounOf(stat)) return;
    best = {fraction, left, level, stat, mission};
}

} // namespace

std::size_t NearGoal(const Goals::GoalBook& book, const std::vector<DailyMission>& missions,
                     std::span<char> out)
{
    if (out.empty()) return 0;
    Candidate best;
    // Missions first: a tie goes to the one that ends with the day.
    for (const DailyMission& m : missions) {
        const Goals::MissionKind* kind = Goals::FindMissionKind(m.kind);
        if (!kind || m.claimed || m.target == 0 || book.IsDone(m)) continue;
        const std::uint64_t made = book.Progress(m);
        Consider(best, kind->stat, static_cast<double>(made) / static_cast<double>(m.target), m.target - made, m.target, true);
    }
    const auto& all = Goals::Achievements();
    for (const Goals::Tier& tier : Goals::Tiers()) {
        for (int i = tier.first; i < tier.first + tier.count; ++i) {
            const Goals::Achievement& a = all[static_cast<std::size_t>(i)];
            if (book.IsDone(a)) continue;
            const std::uint64_t count = book.Count(a.stat);
            Consider(best, a.stat, static_cast<double>(count) / static_cast<double>(a.target), a.target - count, a.target, false);
            // Only the first step not yet done in a tier is offered; done ones are passed over by
            // the continue above.
            break;
        }
    }
    if (best.left == 0) return 0;
    const char* reward = best.mission ? "A MISSION" : "AN ACHIEVEMENT";
    int n = 0;
    if (best.stat == Stat::TurretLevel) {
        n = std::snprintf(out.data(), out.size(), "LEVEL %llu TURRET FOR %s", static_cast<unsigned long long>(best.level),
                          reward);
    } else {
        const Noun* noun = NounOf(best.stat);
        n = std::snprintf(out.data(), out.size(), "%llu %s TO %s", static_cast<unsigned long long>(best.left),
                          best.left == 1 ? noun->one : noun->many, reward);
    }
    // snprintf returns the length it wanted, even when the text was cut. A 16-byte buffer
    // therefore reports at most 15, and an error, being negative, reports 0.
    return static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(out.size()) - 1));
}

} // namespace Nimbo::GoalWords
