/*
 * Folds a strip of quick setting buttons in and out behind a mask and toggles vibration, sound,
 * music and notifications from it. Init must come first: it records the icon's rotation, hides the
 * strip and connects the buttons. The settings button flips ButtonsShown, which animates the mask,
 * the icon and the button groups together, and opening also refreshes the status icons. The
 * toggles write the same stored values as the settings popup and save through the same functions.
 */
#include "game/screens/SettingsUI.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/sdk/Haptics.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiTweens.h"
#include "game/session/Session.h"
#include "game/save/GameDatas.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundManagerSettingsInfo.h"
#include "game/ui/PushButton.h"
#include "game/screens/SettingsElements.h"
#include "game/screens/SettingsPopup.h"

namespace Nimbo::Scene::MainScene::UI {

namespace {
void Show(engine::ui::Image* img, bool on, const engine::ui::Sprite* onSprite, const engine::ui::Sprite* offSprite)
{
    if (img) img->sprite(on ? onSprite : offSprite);
}

// Points at the manager's own record and is not a copy, so reading it after a mute or unmute gives
// the new state. Null without a manager or its settings.
const SoundManagerSettings* SoundRecord()
{
    SoundManager* sounds = SoundManager::Instance();
    return sounds && sounds->settingsInfo ? &sounds->settingsInfo->Settings : nullptr;
}
} // namespace

// Meant to run once per object: a second call would subscribe the buttons again, so one tap would
// toggle twice, and would shorten the open mask by another item.
void SettingsUI::Init(MainSceneUIManager* uiManager)
{
    m_uiManager = uiManager;
    if (m_maskRectTfm) m_maskRectTfm->sizeDelta({m_baseMaskSizeDeltaX, m_hiddenMaskSizeDeltaY});
    if (m_settingsIcon) {
        const glm::vec3 e = m_settingsIcon->localEulerAngles();
        // Brings a negative angle into positive range: -90 becomes 270, and -450 first reduces to
        // -90 and then also becomes 270. Angles that are already positive pass through unchanged.
        auto positive = [](float deg) { return deg < 0.f ? std::fmod(deg, 360.f) + 360.f : deg; };
        m_settingsBtnBaseRotation = {positive(e.x), positive(e.y), positive(e.z)};
    }
    for (engine::ui::CanvasGroup* group : m_canvasGroups)
        if (group) group->alpha = 0.f;
    // Ties a button to a member function and keeps the subscription in m_clicks. Buttons that are
    // not set are skipped, so a layout may leave some out.
    auto wire = [this](Nimbo::UI::PushButton* button, void (SettingsUI::*handler)()) {
        if (button) m_clicks.push_back(button->Subscribe([this, handler] { (this->*handler)(); }));
    };
    wire(m_settingsBtn, &SettingsUI::OnClickSettings);
    wire(m_vibrationBtn, &SettingsUI::OnClickVibration);
    wire(m_soundBtn, &SettingsUI::OnClickSound);
    wire(m_musicBtn, &SettingsUI::OnClickMusic);
    wire(m_notifBtn, &SettingsUI::OnClickNotif);
    wire(m_joystickBtn, &SettingsUI::OnClickJoystick);
    wire(m_privacyBtn, &SettingsUI::OnPrivacySettingsButtonClicked);
    // The open height is one item shorter than the configured one. ButtonsShown reads it later, so
    // the change has to be made before the first opening.
    m_shownMaskSizeDeltaY -= m_layoutItemSizeY;
}

void SettingsUI::OnDestroy()
{
    m_clicks.clear();
    m_maskRectTween.Kill();
    m_settingsIconTween.Kill();
    // The fades are not kept as handles, so they are found and stopped by the group they act on.
    for (engine::ui::CanvasGroup* group : m_canvasGroups)
        if (group) engine::tween::TweenManager::Get().Kill(group);
}

void SettingsUI::ButtonsShown(bool value)
{
    // Asking for the current state again must not restart the animations; the icon's turn in
    // particular is relative and would be added a second time.
    if (value == m_buttonsShown) return;
    m_buttonsShown = value;
    if (engine::ui::RectTransform* mask = m_maskRectTfm) {
        m_maskRectTween.Kill();
        // The width stays at its base value and the height alone changes, so the strip unrolls
        // vertically.
        const glm::vec2 target{m_baseMaskSizeDeltaX, value ? m_shownMaskSizeDeltaY : m_hiddenMaskSizeDeltaY};
        m_maskRectTween = engine::tween::To([mask] { return mask->sizeDelta(); }, [mask](glm::vec2 s) { mask->sizeDelta(s); },
                                            target, 0.5f)
                              .SetTarget(this);
    }
    if (m_settingsIcon) {
        m_settingsIconTween.Kill();
        const glm::vec3 turn{m_settingsBtnBaseRotation.x, m_settingsBtnBaseRotation.y, value ? -180.f : 180.f};
        m_settingsIconTween = engine::tween::LocalRotateBy(*m_settingsIcon, turn, 0.5f);
    }
    for (engine::ui::CanvasGroup* group : m_canvasGroups) {
        if (!group) continue;
        // Stops a fade still running the other way, so a quick open and close does not leave two
        // tweens fighting over one alpha.
        engine::tween::TweenManager::Get().Kill(group);
        engine::ui::FadeTo(*group, value ? 1.f : 0.f, 0.5f).SetEase(engine::tween::Ease::OutQuart);
    }
}

void SettingsUI::OnClickSettings()
{
    ButtonsShown(!m_buttonsShown);
    // The status icons are refreshed on opening only. The popup can change the same settings while
    // the strip is folded, so what was drawn last time may be out of date.
    if (!m_buttonsShown) return;
    SetupVibrationStatus();
    SetupSoundStatus();
    SetupMusicStatus();
    SetupNotifStatus();
}

void SettingsUI::SetupVibrationStatus()
{
    Show(m_vibrationImg, Session::datas().isVibrationActive(), m_vibrationOnSprite, m_vibrationOffSprite);
}

void SettingsUI::SetupSoundStatus()
{
    const SoundManagerSettings* record = SoundRecord();
    // With no sound record the icon shows "on" instead of claiming that the player muted
    // something.
    Show(m_soundImg, !record || record->SfxOn, m_soundOnSprite, m_soundOffSprite);
}

void SettingsUI::SetupMusicStatus()
{
    const SoundManagerSettings* record = SoundRecord();
    Show(m_musicImg, !record || record->MusicOn, m_musicOnSprite, m_musicOffSprite);
}

void SettingsUI::SetupNotifStatus()
{
    Show(m_notifImg, Session::datas().enableNotifications(), m_notifOnSprite, m_notifOffSprite);
}

void SettingsUI::OnClickVibration()
{
    GameDatas& datas = Session::datas();
    const bool on = !datas.isVibrationActive();
    datas.isVibrationActive(on);
    // Stored in the game data and in the preferences, as the popup's handler does; a change to one
    // handler needs the same change in the other.
    datas.playerPrefDatas().vibrationActive = on;
    engine::sdk::Haptics::SetHapticsActive(on);
    SetupVibrationStatus();
    SaveSettings();
}

void SettingsUI::OnClickMusic()
{
    SoundManager* sounds = SoundManager::Instance();
    const SoundManagerSettings* record = SoundRecord();
    if (!sounds || !record) return;
    // Decided by the on/off flag, while the popup's slider row compares the volume with a
    // threshold.
    if (record->MusicOn) sounds->MuteTrack(SoundManagerTracks::Music);
    else sounds->UnmuteTrack(SoundManagerTracks::Music);
    SetupMusicStatus();
    // This already ends in SaveSettings when a session exists, so no separate save is needed here.
    PersistSoundSettings();
}

void SettingsUI::OnClickSound()
{
    SoundManager* sounds = SoundManager::Instance();
    const SoundManagerSettings* record = SoundRecord();
    if (!sounds || !record) return;
    // Same steps as for music, on the effects track and its own flag.
    if (record->SfxOn) sounds->MuteTrack(SoundManagerTracks::Sfx);
    else sounds->UnmuteTrack(SoundManagerTracks::Sfx);
    SetupSoundStatus();
    PersistSoundSettings();
}

void SettingsUI::OnClickNotif()
{
    GameDatas& datas = Session::datas();
    const bool on = !datas.enableNotifications();
    datas.enableNotifications(on);
    datas.playerPrefDatas().enableNotifications = on;
    SetupNotifStatus();
    SaveSettings();
}

} // namespace Nimbo::Scene::MainScene::UI
