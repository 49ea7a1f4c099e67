/*
 * Queues a line for each completed goal and plays the lines one at a time through a single age
 * counter. The subscriptions made in Awake feed Show, which only queues; Update takes the next
 * item when the age is negative and sets it back to negative at the end.
 */
#include "game/screens/GoalToast.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Text.h"
#include "game/gameplay/GoalTracker.h"

namespace Nimbo::Scene::MainScene::UI {

void GoalToast::Awake()
{
    m_subscriptions.push_back(GoalTracker::onAchievementCompleted.Subscribe(
        [this](const Goals::Achievement& a) { Show("ACHIEVEMENT DONE", a.title); }));
    m_subscriptions.push_back(GoalTracker::onMissionCompleted.Subscribe([this](const DailyMission& m) {
        if (const Goals::MissionKind* kind = Goals::FindMissionKind(m.kind)) Show("MISSION DONE", Goals::MissionTitle(*kind, m.target));
    }));
}

void GoalToast::Show(std::string kind, std::string title)
{
    m_waiting.push_back({std::move(kind), std::move(title)});
    while (m_waiting.size() > kMaxWaiting) m_waiting.pop_front();
}

void GoalToast::Update()
{
    if (m_age < 0.f) {
        if (m_waiting.empty()) return;
        const Item next = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (m_kind) m_kind->text(next.kind);
        if (m_title) m_title->text(next.title);
        m_age = 0.f;
    } else {
        m_age += engine::Time::unscaledDeltaTime();
    }
    const float total = kFade + kShown + kFade;
    // The smaller of the two ramps wins: with a total of 3 seconds, an age of 0.125 gives 0.5, the
    // middle gives 1, and 2.875 gives 0.5 again.
    const float alpha = std::clamp(std::min(m_age / kFade, (total - m_age) / kFade), 0.f, 1.f);
    if (m_group) m_group->alpha = alpha;
    if (m_age >= total) m_age = -1.f;
}

} // namespace Nimbo::Scene::MainScene::UI
