/*
 * Keeps the player's counters, achievement claims and daily missions in the record m_p. Add and
 * Raise move the counters, and a mission stores its counter's value when drawn so that later
 * progress can be measured from it. StartDay draws the day's set, Reroll replaces its unfinished
 * missions once, and the claim methods mark finished goals. Methods that change the record return
 * whether they did. Draws depend on day and slot instead of a random source, so the same state
 * gives the same missions.
 */
#include "game/gameplay/GoalBook.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <set>
#include <string_view>
#include <vector>

namespace Nimbo::Goals {
namespace {

// The SplitMix64 step: nearby inputs, such as neighbouring slots, give unrelated outputs, so the
// modulo in Draw does not walk through the kinds in order. Unsigned arithmetic wraps by
// definition, so the result is the same on all platforms. Changing a constant changes which
// missions a day brings.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Rates of play do not grow with the planets, so the asks grow slowly:
// 1 on the first world, 9 from world 256 on.
std::uint64_t Scale(int planetIndex)
{
    // Four planets make a world, and negative indexes count as planet 0. The bit width goes up by
    // one each time the world number doubles: planet 12 is in world 4, which gives 3.
    const auto world = static_cast<std::uint32_t>(std::max(planetIndex, 0) / 4 + 1);
    return static_cast<std::uint64_t>(std::bit_width(world));
}

// Two significant digits: "EARN 12K COINS", not 12,345.
std::uint64_t Round2(std::uint64_t v)
{
    // Rounds down by dropping digits: for 12,345 the unit grows to 1,000, and 12 times 1,000 gives
    // 12,000. Values below 100 stay as they are.
    std::uint64_t unit = 1;
    while (v / unit >= 100) unit *= 10;
    return v / unit * unit;
}

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b)
{
    // Comparing with the maximum less b avoids computing a sum that has already wrapped.
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

} // namespace

// A target of 0 means the kind cannot be offered now, and Draw leaves it out. On planet 12 the
// factor is 3, so the asks are 60 merges, 9 bursts, 2 bosses or 5 powers.
std::uint64_t MissionTarget(const MissionKind& kind, const ProgressContext& c)
{
    const std::uint64_t f = Scale(c.planetIndex);
    switch (kind.stat) {
    case Stat::Merges: return 20 * f;
    case Stat::Bursts: return 3 * f;
    case Stat::Bosses: return 1 + f / 3;
    case Stat::Powers: return 2 + f;
    case Stat::TurretsBought: return 20 * f;
    case Stat::TurretLevel:
        return c.bestTurretLevel < c.maxTurretLevel ? static_cast<std::uint64_t>(c.bestTurretLevel + 1) : 0;
    // Income is checked before multiplying so that the product cannot wrap. An income of 1,234 a
    // minute gives 12,340, rounded to 12,000; an income of 50 gives 500, which the floor lifts to
    // 1,000.
    case Stat::MoneyEarned:
        // Ten minutes of what the grid earns now.
        return std::max<std::uint64_t>(1'000, Round2(c.incomePerMinute > std::numeric_limits<std::uint64_t>::max() / 10
                                                          ? std::numeric_limits<std::uint64_t>::max()
                                                          : c.incomePerMinute * 10));
    case Stat::Upgrades: return 1 + f / 2;
    case Stat::PlaySeconds: return 600;
    case Stat::Cosmetics: return c.shopItemLeft ? 1 : 0;
    case Stat::Meteorite: return c.powerUnlocked[0] ? 2 + f / 2 : 0;
    case Stat::Nuke: return c.powerUnlocked[1] ? 2 + f / 2 : 0;
    case Stat::MeteoriteRain: return c.powerUnlocked[2] ? 2 + f / 2 : 0;
    case Stat::Lightning: return c.powerUnlocked[3] ? 2 + f / 2 : 0;
    default: return 0;
    }
}

bool GoalBook::Normalize()
{
    std::vector<std::string>& claims = m_p.achievementsClaimed;
    std::vector<std::string> kept;
    // The views point into the strings of claims, so that list must stay untouched until the loop
    // is over. The first of each duplicate is kept, in the old order, and since entries are only
    // ever dropped, equal sizes mean nothing changed.
    std::set<std::string_view> seen;
    for (const std::string& id : claims)
        if (kept.size() < kMaxClaims && seen.insert(id).second) kept.push_back(id);
    if (kept.size() == claims.size()) return false;
    claims = std::move(kept);
    return true;
}

std::uint64_t GoalBook::Count(Stat stat) const
{
    // A counter that was never written reads as 0.
    const std::uint64_t* v = m_p.counters.Find(std::string(StatKey(stat)));
    return v ? *v : 0;
}

bool GoalBook::Add(Stat stat, std::uint64_t amount)
{
    if (amount == 0) return false;
    const std::uint64_t before = Count(stat);
    const std::uint64_t after = SaturatingAdd(before, amount);
    // A counter already at its maximum stays there, and that is reported as no change.
    if (after == before) return false;
    m_p.counters.Set(std::string(StatKey(stat)), after);
    return true;
}

bool GoalBook::Raise(Stat stat, std::uint64_t value)
{
    // For stats that hold a best value: a lower or equal one is ignored, so the counter never
    // falls here.
    if (value <= Count(stat)) return false;
    m_p.counters.Set(std::string(StatKey(stat)), value);
    return true;
}

bool GoalBook::IsClaimed(const Achievement& a) const
{
    return std::find(m_p.achievementsClaimed.begin(), m_p.achievementsClaimed.end(), a.id) != m_p.achievementsClaimed.end();
}

bool GoalBook::Claim(const Achievement& a)
{
    if (!IsDone(a) || IsClaimed(a)) return false;
    m_p.achievementsClaimed.push_back(a.id);
    return true;
}

bool GoalBook::SetIsValid() const
{
    // A set fails with the wrong number of missions, an unknown kind or a target of 0. StartDay
    // then draws it again even on the same day.
    if (m_p.missions.size() != static_cast<std::size_t>(kMissionsPerDay)) return false;
    return std::all_of(m_p.missions.begin(), m_p.missions.end(),
                       [](const DailyMission& m) { return FindMissionKind(m.kind) && m.target > 0; });
}

bool GoalBook::StartDay(std::uint32_t day, const ProgressContext& context)
{
    bool changed = false;
    // The last played day only moves forward, so going back from day 101 to day 100 and forward
    // again counts no day twice.
    if (day > m_p.lastPlayedDay) {
        Add(Stat::DaysPlayed, 1);
        m_p.lastPlayedDay = day;
        changed = true;
    }
    // An earlier day keeps the current set, so turning the clock back brings neither new missions
    // nor another reroll.
    if (day < m_p.missionDay) return changed;
    if (day == m_p.missionDay && SetIsValid()) return changed;
    m_p.missionDay = day;
    m_p.rerollUsed = false;
    m_p.missions.clear();
    std::vector<std::string> drawn;
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(kMissionsPerDay); ++slot) {
        // Day 100 seeds its slots with 400, 401 and so on. Passing the kinds already drawn keeps
        // the set free of repeats while other kinds are on offer.
        m_p.missions.push_back(Draw(Mix(day * 4ull + slot), context, drawn));
        drawn.push_back(m_p.missions.back().kind);
    }
    return true;
}

// One of the offered kinds, unlike those to avoid where one is left.
DailyMission GoalBook::Draw(std::uint64_t seed, const ProgressContext& context, const std::vector<std::string>& avoid) const
{
    std::vector<const MissionKind*> offered;
    for (const MissionKind& kind : MissionKinds())
        if (MissionTarget(kind, context) > 0 && std::find(avoid.begin(), avoid.end(), kind.id) == avoid.end())
            offered.push_back(&kind);
    // With nothing left to offer, the first kind is used even if it is in the avoid list. Reroll
    // checks for exactly that result.
    if (offered.empty()) offered.push_back(&MissionKinds().front());
    const MissionKind& kind = *offered[seed % offered.size()];
    DailyMission m;
    m.kind = std::string(kind.id);
    m.start = Count(kind.stat);
    // The fallback kind may have a target of 0; raising it to 1 keeps the mission valid for
    // SetIsValid.
    m.target = std::max<std::uint64_t>(MissionTarget(kind, context), 1);
    return m;
}

std::uint64_t GoalBook::Progress(const DailyMission& m) const
{
    const MissionKind* kind = FindMissionKind(m.kind);
    if (!kind) return 0;
    const std::uint64_t count = Count(kind->stat);
    // Level kinds compare the counter itself, others what was added since the draw. Starting at
    // 130 with a target of 20, a count of 142 gives 12 and a count of 170 is capped at 20. A count
    // below the start gives 0 instead of wrapping.
    const std::uint64_t made = kind->level ? count : (count > m.start ? count - m.start : 0);
    return std::min(made, m.target);
}

// Without the first test a mission with a target of 0 would count as done, since 0 reaches 0.
bool GoalBook::IsDone(const DailyMission& m) const { return m.target > 0 && Progress(m) >= m.target; }

bool GoalBook::ClaimMission(std::size_t slot)
{
    if (slot >= m_p.missions.size()) return false;
    DailyMission& m = m_p.missions[slot];
    if (m.claimed || !IsDone(m)) return false;
    m.claimed = true;
    return true;
}

bool GoalBook::CanReroll() const
{
    if (m_p.rerollUsed) return false;
    // A reroll needs at least one unfinished mission, so it cannot be spent on a set where nothing
    // would change.
    return std::any_of(m_p.missions.begin(), m_p.missions.end(), [this](const DailyMission& m) { return !IsDone(m); });
}

bool GoalBook::Reroll(const ProgressContext& context)
{
    if (!CanReroll()) return false;
    m_p.rerollUsed = true;
    // New kinds, unlike any of the set before; failing that, unlike the rest of the set.
    std::vector<std::string> avoid;
    for (const DailyMission& m : m_p.missions) avoid.push_back(m.kind);
    for (std::size_t slot = 0; slot < m_p.missions.size(); ++slot) {
        if (IsDone(m_p.missions[slot])) continue;
        // The added constant gives the slot a different seed from the one StartDay used for it.
        const std::uint64_t seed = Mix(m_p.missionDay * 4ull + slot + 0x5EED);
        DailyMission fresh = Draw(seed, context, avoid);
        // Landing on an avoided kind means no unused kind was left. The second draw only avoids
        // the other slots, so this slot may get its old kind back, with a new start and target.
        if (std::find(avoid.begin(), avoid.end(), fresh.kind) != avoid.end()) {
            std::vector<std::string> others;
            for (std::size_t i = 0; i < m_p.missions.size(); ++i)
                if (i != slot) others.push_back(m_p.missions[i].kind);
            fresh = Draw(seed, context, others);
        }
        // Later slots must avoid this new kind too, or two of them could end up the same.
        avoid.push_back(fresh.kind);
        m_p.missions[slot] = std::move(fresh);
    }
    return true;
}

int GoalBook::Claimable() const
{
    int n = 0;
    for (const Achievement& a : Achievements())
        if (IsDone(a) && !IsClaimed(a)) ++n;
    for (const DailyMission& m : m_p.missions)
        if (!m.claimed && IsDone(m)) ++n;
    return n;
}

} // namespace Nimbo::Goals
