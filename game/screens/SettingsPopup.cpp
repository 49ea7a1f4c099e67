/*
 * Runs the settings popup: it fills the rows from the stored state, and flips and saves a setting
 * when its row reports a tap. Awake wires the switches' onClick to handlers here, and Init draws
 * the current values without animation. A handler works out the opposite of the stored value,
 * writes it, redraws the row and ends in SaveSettings, which other settings screens share.
 * Enabling and disabling the popup stops and restarts game time.
 */
#include "game/screens/SettingsPopup.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/sdk/Haptics.h"
#include "engine/uikit/Text.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/render/MotionComfort.h"
#include "game/save/GameDatas.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/screens/SettingsElements.h"

namespace Nimbo::Scene::MainScene::UI {

// Does nothing until both the session and the game data exist, so handlers may call it without
// checking.
void SaveSettings()
{
    if (Session::isInitialized() && GameDatas::isInitialized()) Session::SaveGameDatas();
}

void SettingsPopup::Awake()
{
    AUIPopup::Awake();
    if (m_versionText && Session::isInitialized())
        m_versionText->text(Session::config().application.buildInfos.PrintableBuildInfos());
    // Rows 1, 3, 5 and so on get the background. An empty slot still takes up its number, so
    // leaving one in the array shifts the stripes of the rows after it.
    for (size_t i = 0; i < m_elementArray.size(); ++i)
        if (m_elementArray[i]) m_elementArray[i]->SetBackColor(i % 2 == 1);
    if (m_closeBtn) m_closeClick = m_closeBtn->Subscribe([this] { OnClickCloseBtn(); });
    if (m_vibrationElement) m_vibrationElement->onClick = [this] { OnClickVibration(); };
    if (m_joystickVisibilityElement) m_joystickVisibilityElement->onClick = [this] { OnClickVisibilityJoystick(); };
    if (m_joystickTypeElement) m_joystickTypeElement->onClick = [this] { OnClickJoystickType(); };
    if (m_notificationElement) m_notificationElement->onClick = [this] { OnClickNotifications(); };
    if (m_fpsCounterElement) m_fpsCounterElement->onClick = [this] { OnClickFPSCounter(); };
    if (m_calmMotionElement) m_calmMotionElement->onClick = [this] { OnClickCalmMotion(); };
}

void SettingsPopup::OnEnable()
{
    AUIPopup::OnEnable();
    engine::Time::timeScale(0.f);
}

void SettingsPopup::OnDisable()
{
    AUIPopup::OnDisable();
    engine::Time::timeScale(1.f);
}

// Reads the state afresh and snaps the switches into place. The quality and vibration strength
// rows are not touched here because they load their own values in OnEnable.
void SettingsPopup::Init()
{
    const GameDatas& datas = gameData();
    if (m_vibrationElement) m_vibrationElement->SetRadialValue(datas.isVibrationActive(), true);
    // Both joystick rows are switched off, so their empty click handlers are not reached from the
    // popup.
    for (SettingsRadialElement* joystick : {m_joystickVisibilityElement, m_joystickTypeElement})
        if (joystick) joystick->node()->SetActive(false);
    if (m_notificationElement) m_notificationElement->SetRadialValue(datas.enableNotifications(), true);
    if (m_fpsCounterElement) m_fpsCounterElement->SetRadialValue(datas.isFPSCounterVisible(), true);
    if (m_calmMotionElement) m_calmMotionElement->SetRadialValue(MotionComfort::Calm(), true);
    for (SettingsSoundSliderElement* slider : {m_musicSlider, m_sfxSlider})
        if (slider) slider->UpdateSliderValue();
}

void SettingsPopup::OnClickCloseBtn() { Close(0.f, true); }
void SettingsPopup::OnClickReloadLevel() { Close(0.f, true); }
void SettingsPopup::OnClickConsent() { Close(0.f, true); }

void SettingsPopup::OnClickVibration()
{
    GameDatas& datas = gameData();
    const bool on = !datas.isVibrationActive();
    datas.isVibrationActive(on);
    // The flag lives in the game data and again in the preferences. Both are written before saving
    // so that they cannot disagree after a restart.
    datas.playerPrefDatas().vibrationActive = on;
    engine::sdk::Haptics::SetHapticsActive(on);
    if (m_vibrationElement) m_vibrationElement->SetRadialValue(on, false);
    // The strength chooser follows the switch, so it cannot be stepped while vibration is off.
    if (m_hapticsIntensityElement) m_hapticsIntensityElement->SetAvailable(on);
    SaveSettings();
}

void SettingsPopup::OnClickNotifications()
{
    GameDatas& datas = gameData();
    const bool on = !datas.enableNotifications();
    datas.enableNotifications(on);
    // Kept in two places like the vibration flag, and for the same reason.
    datas.playerPrefDatas().enableNotifications = on;
    if (m_notificationElement) m_notificationElement->SetRadialValue(on, false);
    SaveSettings();
}

void SettingsPopup::OnClickFPSCounter()
{
    GameDatas& datas = gameData();
    datas.isFPSCounterVisible(!datas.isFPSCounterVisible());
    // Reads the flag back after the write, so the row shows what was really stored.
    if (m_fpsCounterElement) m_fpsCounterElement->SetRadialValue(datas.isFPSCounterVisible(), false);
    SaveSettings();
}

void SettingsPopup::OnClickCalmMotion()
{
    const bool calm = !MotionComfort::Calm();
    // MotionComfort holds the live value and the preferences the saved one; the toggle starts from
    // the live value and updates both.
    MotionComfort::SetCalm(calm);
    gameData().playerPrefDatas().calmMotion = calm;
    if (m_calmMotionElement) m_calmMotionElement->SetRadialValue(calm, false);
    SaveSettings();
}

// Has no switch to redraw, so it just flips the flag and saves.
void SettingsPopup::OnClickStacking()
{
    GameDatas& datas = gameData();
    datas.isStackingVisible(!datas.isStackingVisible());
    SaveSettings();
}

// Null when the popup belongs to a manager of another type, so callers have to check it.
MainSceneUIManager* SettingsPopup::UIManager() const { return dynamic_cast<MainSceneUIManager*>(AUIPopup::UIManager()); }

} // namespace Nimbo::Scene::MainScene::UI
