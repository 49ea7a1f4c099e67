#pragma once
// The first session as a new player lives it, for --report: after START (in
// loop seconds, as the player feels them) when the first turret, merge,
// planet burst and boss came, and the longest stretch without a meaningful
// action (a purchase, a merge, a power or a burst) in the first ten minutes
// and in the first hour.

#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "game/tasks/TaskCallback.h"

namespace Nimbo {

class FirstSessionReport {
public:
    FirstSessionReport();
    ~FirstSessionReport();
    FirstSessionReport(const FirstSessionReport&) = delete;
    FirstSessionReport& operator=(const FirstSessionReport&) = delete;

    // After every frame, once the save is up.
    void Observe();
    // Seconds after START; null for what did not happen.
    nlohmann::ordered_json ToJson(double loopSeconds) const;

private:
    void Act(std::optional<double>& first);
    // The longest gap in the span after START (cut at the run's end), and where it ends.
    std::pair<double, double> LongestWait(double span, double loopSeconds) const;

    std::optional<double> m_start;
    std::optional<double> m_firstTurret;
    std::optional<double> m_firstMerge;
    std::optional<double> m_firstPower;
    std::optional<double> m_firstBurst;
    std::optional<double> m_bossReached;
    std::optional<double> m_bossWon;
    std::vector<double> m_actions; // loop seconds of every meaningful action after START
    std::optional<int> m_planetIndex;
    std::optional<int> m_spawned;
    std::vector<engine::Subscription> m_subscriptions;
    Nimbo::Tasking::TaskCallback m_onMerge;
};

} // namespace Nimbo
