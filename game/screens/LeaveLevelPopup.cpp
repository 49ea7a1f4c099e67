#include "game/screens/LeaveLevelPopup.h"

#include "engine/core/Time.h"
#include "game/ui/PushButton.h"

namespace Nimbo::Scene::MainScene::UI {

void LeaveLevelPopup::Awake()
{
    AConfirmPopup::Awake();
    if (m_declineButton) m_declineClose = m_declineButton->Subscribe([this] { Close(0.f, false); });
}

// A boss countdown must not run out while the player is asked.
void LeaveLevelPopup::OnEnable()
{
    AConfirmPopup::OnEnable();
    engine::Time::timeScale(0.f);
}

void LeaveLevelPopup::OnDisable()
{
    AConfirmPopup::OnDisable();
    engine::Time::timeScale(1.f);
}

void LeaveLevelPopup::OnAcceptButtonPressed()
{
    if (!CanClick()) return;
    // Once: the answer closes the question before the level is left.
    std::function<void()> leave = std::move(onConfirm);
    onConfirm = nullptr;
    Close(0.f, true);
    if (leave) leave();
}

} // namespace Nimbo::Scene::MainScene::UI
