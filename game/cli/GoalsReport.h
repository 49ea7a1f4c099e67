#pragma once
// The report's goals: each achievement and daily mission as it got done,
// with the loop second it happened at.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"

namespace Nimbo {

class GoalsReport {
public:
    GoalsReport();
    // achievementsCompleted and missionsCompleted: lists of {id, loopSeconds}.
    void Write(nlohmann::ordered_json& r) const;

private:
    struct Done {
        std::string id;
        double loopSeconds;
    };
    std::vector<Done> m_achievements;
    std::vector<Done> m_missions;
    std::vector<engine::Subscription> m_subscriptions;
};

} // namespace Nimbo
