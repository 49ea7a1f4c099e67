#pragma once
// GoalsButton: the main panel's way to the goals popup, with a badge that
// counts the achievements and missions waiting for their claim.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Text;
}

namespace Nimbo::UI {
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class GoalsButton : public engine::Component {
public:
    Nimbo::UI::PushButton* m_button = nullptr;
    engine::Node* m_badge = nullptr;
    engine::ui::Text* m_badgeText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnClick();
    void RefreshBadge();

private:
    engine::Subscription m_click;
    engine::Subscription m_changed;
};

} // namespace Nimbo::Scene::MainScene::UI
