/*
 * Collects each completed achievement and daily mission from the tracker's events, stamped with
 * the loop time at which the event arrived, and writes the two lists into a report in the order
 * they came.
 */
#include "game/cli/GoalsReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/gameplay/GoalTracker.h"

namespace Nimbo {
namespace {

// Takes any list type because Done is private to GoalsReport and cannot be named here. Starting
// from array() makes an empty list come out as [] and not as null.
nlohmann::ordered_json ToJson(const auto& list)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& done : list) out.push_back({{"id", done.id}, {"loopSeconds", done.loopSeconds}});
    return out;
}

} // namespace

GoalsReport::GoalsReport()
{
    m_subscriptions.push_back(GoalTracker::onAchievementCompleted.Subscribe([this](const Goals::Achievement& a) {
        m_achievements.push_back({a.id, engine::Time::unscaledTimeAsDouble()});
    }));
    // A mission by its kind and ask: "merge-40".
    m_subscriptions.push_back(GoalTracker::onMissionCompleted.Subscribe([this](const DailyMission& m) {
        m_missions.push_back({m.kind + "-" + std::to_string(m.target), engine::Time::unscaledTimeAsDouble()});
    }));
}

void GoalsReport::Write(nlohmann::ordered_json& r) const
{
    r["achievementsCompleted"] = ToJson(m_achievements);
    r["missionsCompleted"] = ToJson(m_missions);
}

} // namespace Nimbo
