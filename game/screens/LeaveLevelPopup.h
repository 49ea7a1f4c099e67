#pragma once
// LeaveLevelPopup: the home button and the back key in play ask before the
// level is left. Leaving keeps the planet as it was and lets the cooldowns
// run on; staying (or closing) plays on. Game time stands while it asks.

#include "engine/core/Event.h"
#include "game/ui/AUIPopup.h"

namespace Nimbo::Scene::MainScene::UI {

class LeaveLevelPopup : public Nimbo::UI::AConfirmPopup {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAcceptButtonPressed() override;

private:
    engine::Subscription m_declineClose;
};

} // namespace Nimbo::Scene::MainScene::UI
