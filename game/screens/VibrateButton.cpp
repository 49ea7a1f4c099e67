/*
 * Flips the vibration setting on a click, then applies it to the haptics, redraws the icon and
 * saves. ShowState reads the setting back from the session data, so it must run after the change.
 */
#include "game/screens/VibrateButton.h"

#include "engine/sdk/Haptics.h"
#include "engine/uikit/Image.h"
#include "game/session/Session.h"
#include "game/save/GameDatas.h"
#include "game/ui/PushButton.h"
#include "game/screens/SettingsPopup.h"

namespace Nimbo::Scene::MainScene::UI {

void VibrateButton::Awake()
{
    if (m_pushButton) m_click = m_pushButton->Subscribe([this] { OnVibrateButtonClick(); });
}

void VibrateButton::OnDestroy() { m_click.Unsubscribe(); }

void VibrateButton::OnVibrateButtonClick()
{
    GameDatas& datas = Session::datas();
    const bool on = !datas.isVibrationActive();
    datas.isVibrationActive(on);
    // The setting is held in two places, and both are written before SaveSettings runs.
    datas.playerPrefDatas().vibrationActive = on;
    // The toggle is felt only when switching on: the global flag drops it otherwise.
    engine::sdk::Haptics::SetHapticsActive(on);
    engine::sdk::Haptics::Haptic(engine::sdk::HapticTypes::MediumImpact);
    ShowState();
    SaveSettings();
}

void VibrateButton::ShowState()
{
    if (m_image) m_image->sprite(Session::datas().isVibrationActive() ? m_vibration : m_noVibration);
}

} // namespace Nimbo::Scene::MainScene::UI
