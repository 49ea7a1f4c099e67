/*
 * Turns the decline button into a plain close and lets the base class handle an accept before the
 * session is asked to quit.
 */
#include "game/screens/LeaveGamePopup.h"

#include "game/session/Session.h"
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
    Session::Quit();
}

} // namespace Nimbo::Scene::MainScene::UI
