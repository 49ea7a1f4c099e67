/*
 * Opens the goals popup on a press and keeps the badge in step with the number of claimable goals.
 * Goal changes are ignored while the node is inactive, and OnEnable refreshes the badge to catch
 * up on them.
 */
#include "game/screens/GoalsButton.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/uikit/Text.h"
#include "game/gameplay/GoalTracker.h"
#include "game/screens/GoalsPopup.h"
#include "game/session/Session.h"
#include "game/ui/AUIManager.h"
#include "game/ui/PushButton.h"

namespace Nimbo::Scene::MainScene::UI {

void GoalsButton::Awake()
{
    if (m_button) m_click = m_button->Subscribe([this] { OnClick(); });
    m_changed = GoalTracker::onGoalsChanged.Subscribe([this] {
        if (node()->activeInHierarchy()) RefreshBadge();
    });
}

void GoalsButton::OnEnable() { RefreshBadge(); }

void GoalsButton::OnClick()
{
    if (auto* manager = GetComponentInParent<Nimbo::UI::AUIManager>()) manager->OpenPopup<GoalsPopup>();
}

void GoalsButton::RefreshBadge()
{
    if (!m_badge || !Session::isInitialized()) return;
    const int claimable = GoalTracker::Book().Claimable();
    // The node is switched only when its state differs. A count of 9 reads "9", 10 reads "9+".
    if (m_badge->activeSelf() != (claimable > 0)) m_badge->SetActive(claimable > 0);
    if (m_badgeText && claimable > 0) m_badgeText->text(claimable > 9 ? std::string("9+") : std::to_string(claimable));
}

} // namespace Nimbo::Scene::MainScene::UI
