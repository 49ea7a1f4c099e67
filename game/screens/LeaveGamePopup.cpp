/*
 * Closes the popup when the player declines, and quits the application on accept, after the base
 * class has handled the press.
 */
#include "game/screens/LeaveGamePopup.h"

#include "game/app/ApplicationManager.h"
#include "game/ui/PushButton.h"

namespace Nimbo::Scene::MainScene::UI {

void LeaveGamePopup::Awake()
{
    AConfirmPopup::Awake();
    if (m_declineButton) m_declineClose = m_declineButton->Subscribe([this] { Close(0.f, false); });
}

void LeaveGamePopup::OnAcceptButtonPressed()
{
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::Quit();
}

} // namespace Nimbo::Scene::MainScene::UI
