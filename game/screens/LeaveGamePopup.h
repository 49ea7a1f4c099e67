#pragma once
// LeaveGamePopup: the back key on the root panel asks whether to leave.
// Accepting quits through the normal quit path (which saves); declining or
// closing keeps playing.

#include "engine/core/Event.h"
#include "game/ui/AUIPopup.h"

namespace Nimbo::Scene::MainScene::UI {

class LeaveGamePopup : public Nimbo::UI::AConfirmPopup {
public:
    void Awake() override;
    void OnAcceptButtonPressed() override;

private:
    engine::Subscription m_declineClose;
};

} // namespace Nimbo::Scene::MainScene::UI
