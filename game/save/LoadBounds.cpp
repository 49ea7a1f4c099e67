/*
 * Corrects a freshly read save in place: counts and levels are clamped to ranges that start at 0,
 * and four stored times are capped at the caller's clock. Small helpers fix one field each and
 * record the change in a collector, which turns its records into a single warning. Numbers and
 * times use separate collectors, and one that stayed empty logs nothing.
 */
#include "game/save/LoadBounds.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Nimbo {
namespace {

constexpr std::size_t kNamedInLine = 4;
constexpr std::size_t kNameInLine = 64;

class Changes {
public:
    void Add(std::string what) { m_items.push_back(std::move(what)); }

    // At most four changes are spelled out, so six of them end in " and 2 more".
    void Log(const std::string& head) const
    {
        if (m_items.empty()) return;
        std::string line = head;
        for (std::size_t i = 0; i < m_items.size() && i < kNamedInLine; ++i) line += (i ? ", " : " ") + m_items[i];
        if (m_items.size() > kNamedInLine) line += " and " + std::to_string(m_items.size() - kNamedInLine) + " more";
        engine::Log::Warning(line);
    }

private:
    std::vector<std::string> m_items;
};

void Bound(std::int32_t& value, std::int32_t max, const std::string& name, Changes& changes)
{
    const std::int32_t bounded = std::clamp(value, std::int32_t{0}, max);
    if (bounded == value) return;
    // Built before the assignment below because it needs the old value: -3 with a max of 7 reads
    // "-3 -> 0".
    changes.Add(name + " " + std::to_string(value) + " -> " + std::to_string(bounded));
    value = bounded;
}

void NotAfter(std::uint32_t& time, std::uint32_t now, const char* name, Changes& changes)
{
    if (time <= now) return;
    changes.Add(std::string(name) + " " + std::to_string(time));
    time = now;
}

} // namespace

void BoundLoadedSave(SavedDatas& d, std::uint32_t now)
{
    Changes bounded;
    Bound(d.currentPlanetIndex, kMaxLoadedPlanetIndex, "currentPlanetIndex", bounded);
    Bound(d.nbrOfMergeObjectSpawned, kMaxLoadedTurretsBought, "nbrOfMergeObjectSpawned", bounded);
    Bound(d.loginCalendarDay, kMaxLoadedCalendarDay, "loginCalendarDay", bounded);
    for (auto& [name, level] : d.upgradeLevelsDictionary)
        Bound(level, kMaxLoadedUpgradeLevel, "upgrade level of \"" + name.substr(0, kNameInLine) + "\"", bounded);
    bounded.Log("Save data: values out of range were bounded:");

    Changes future;
    NotAfter(d.lastApplicationQuitTime, now, "lastApplicationQuitTime", future);
    NotAfter(d.lastApplicationLaunchTime, now, "lastApplicationLaunchTime", future);
    NotAfter(d.firstApplicationLaunchTime, now, "firstApplicationLaunchTime", future);
    NotAfter(d.lastDailyGiftDate, now, "lastDailyGiftDate", future);
    future.Log("Save data: times later than now (" + std::to_string(now) + ") are taken as now:");
}

} // namespace Nimbo
