/*
 * Notes when the first events of a session happen and how long the player goes between meaningful
 * actions, then writes both as JSON. Merges, launched powers and level ends arrive through event
 * callbacks, while purchases and planet changes are found by Observe, which compares the save's
 * counters with those of the previous call. The first level start sets the zero point, and actions
 * before it are dropped. ToJson only reads what was gathered, so it can be called at any moment.
 */
#include "game/cli/FirstSessionReport.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/session/Session.h"
#include "game/app/GameManager.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

namespace {
constexpr double kFirstHour = 3600.0;
constexpr double kFirstTenMinutes = 600.0;
constexpr int kFirstBossPlanet = 3; // the fourth planet of the first world

nlohmann::ordered_json After(const std::optional<double>& at, const std::optional<double>& start)
{
    if (!at || !start) return nullptr;
    return *at - *start;
}
} // namespace

FirstSessionReport::FirstSessionReport()
{
    m_subscriptions.push_back(Nimbo::GameManager::onLevelStart.Subscribe([this] {
        // Later level starts leave the zero point alone, so every time in the report is measured
        // from the first one.
        if (!m_start) m_start = engine::Time::unscaledTimeAsDouble();
    }));
    m_subscriptions.push_back(Nimbo::GameManager::onLevelEnd.Subscribe([this](bool won) {
        if (won && m_start && !m_bossWon) m_bossWon = engine::Time::unscaledTimeAsDouble();
    }));
    m_subscriptions.push_back(Nimbo::SpecialProjectileManager::onSpecialProjectileLaunched.Subscribe([this] { Act(m_firstPower); }));
    // Kept in a member because the destructor has to remove this same callback, which captures
    // this.
    m_onMerge = [this] { Act(m_firstMerge); };
    Nimbo::MergeTile::onMergeSuccess += m_onMerge;
}

FirstSessionReport::~FirstSessionReport() { Nimbo::MergeTile::onMergeSuccess -= m_onMerge; }

// Stores the time twice: once as the first of its kind, if there is none yet, and each time in
// m_actions. Entries are added as they happen, so the list is in time order, which LongestWait
// relies on.
void FirstSessionReport::Act(std::optional<double>& first)
{
    if (!m_start) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    if (!first) first = now;
    m_actions.push_back(now);
}

void FirstSessionReport::Observe()
{
    const Nimbo::GameDatas& datas = Nimbo::Session::datas();
    const int planet = datas.CurrentPlanetIndex();
    // The first call has nothing to compare with and just records the index, so progress already
    // in a loaded save is not counted as a burst.
    if (m_planetIndex && planet > *m_planetIndex) {
        Act(m_firstBurst);
        // Tests for crossing the boss planet, not for landing on it: a step from 2 to 3 counts,
        // and so would a jump from 2 to 4.
        if (planet >= kFirstBossPlanet && *m_planetIndex < kFirstBossPlanet && m_start && !m_bossReached)
            m_bossReached = engine::Time::unscaledTimeAsDouble();
    }
    m_planetIndex = planet;
    const int spawned = datas.nbrOfMergeObjectSpawned();
    if (m_spawned && spawned > *m_spawned) Act(m_firstTurret);
    m_spawned = spawned;
}

std::pair<double, double> FirstSessionReport::LongestWait(double span, double loopSeconds) const
{
    // The wait before the first action and after the last one count too.
    const double end = std::min(loopSeconds, *m_start + span);
    // Needs m_start to be set; ToJson returns before calling this otherwise. With a start at 10,
    // actions at 25 and 70 and a run that ends at 100, the waits are 15, 45 and 30, so the result
    // is 45, ending 60 seconds after the start.
    double previous = *m_start;
    double longest = 0.0;
    double longestEnd = *m_start;
    for (double at : m_actions) {
        if (at > end) break;
        // The comparison is strict, so of two equally long waits the earlier one is reported.
        if (at - previous > longest) longest = at - previous, longestEnd = at;
        previous = at;
    }
    if (end - previous > longest) longest = end - previous, longestEnd = end;
    return {longest, longestEnd - *m_start};
}

nlohmann::ordered_json FirstSessionReport::ToJson(double loopSeconds) const
{
    nlohmann::ordered_json r;
    r["startLoopSeconds"] = m_start ? nlohmann::ordered_json(*m_start) : nlohmann::ordered_json(nullptr);
    r["firstTurret"] = After(m_firstTurret, m_start);
    r["firstMerge"] = After(m_firstMerge, m_start);
    r["firstPower"] = After(m_firstPower, m_start);
    r["firstBurst"] = After(m_firstBurst, m_start);
    r["firstBossReached"] = After(m_bossReached, m_start);
    r["firstBossWon"] = After(m_bossWon, m_start);
    // Without a start there is no span to measure, and "longestWaitEnds" is then left out instead
    // of being null.
    if (!m_start) {
        r["longestWait"] = nullptr;
        r["longestWaitFirst10Min"] = nullptr;
        return r;
    }
    const auto [longest, ends] = LongestWait(kFirstHour, loopSeconds);
    r["longestWait"] = longest;
    r["longestWaitEnds"] = ends;
    r["longestWaitFirst10Min"] = LongestWait(kFirstTenMinutes, loopSeconds).first;
    return r;
}

} // namespace Nimbo
