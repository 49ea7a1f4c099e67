/*
 * Holds the state and scene references of the fold-out bar. m_buttonsShown decides whether it is
 * open, and changing it through ButtonsShown(bool) starts the animations. Init stores the manager,
 * wires the buttons and sets the folded look, so it comes before any tap. Buttons, images, the
 * icon node and the mask may be null; their part is then skipped.
 */
#pragma once
// SettingsUI: an expandable bar of icon toggles (music, sound effects,
// vibration, notifications) under a settings button. Opening it grows the
// bar's mask, turns the settings icon and fades the toggles in.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
struct Sprite;
}

namespace Nimbo::UI {
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class MainSceneUIManager;

class SettingsUI : public engine::Component {
public:
    Nimbo::UI::PushButton* m_settingsBtn = nullptr;
    // These fade between alpha 0 and 1 with the bar; null entries are skipped.
    std::vector<engine::ui::CanvasGroup*> m_canvasGroups;
    engine::Node* m_settingsIcon = nullptr;
    engine::ui::RectTransform* m_maskRectTfm = nullptr;
    // Init takes this height off m_shownMaskSizeDeltaY once.
    float m_layoutItemSizeY = 120.f;
    float m_baseMaskSizeDeltaX = 120.f;
    // The open height before Init; with the defaults the bar really opens to 840.
    float m_shownMaskSizeDeltaY = 960.f;
    float m_hiddenMaskSizeDeltaY = 120.f;

    Nimbo::UI::PushButton* m_joystickBtn = nullptr;
    engine::ui::Image* m_joystickImg = nullptr;
    const engine::ui::Sprite* m_joystickOnSprite = nullptr;
    const engine::ui::Sprite* m_joystickOffSprite = nullptr;
    Nimbo::UI::PushButton* m_musicBtn = nullptr;
    engine::ui::Image* m_musicImg = nullptr;
    const engine::ui::Sprite* m_musicOnSprite = nullptr;
    const engine::ui::Sprite* m_musicOffSprite = nullptr;
    Nimbo::UI::PushButton* m_soundBtn = nullptr;
    engine::ui::Image* m_soundImg = nullptr;
    const engine::ui::Sprite* m_soundOnSprite = nullptr;
    const engine::ui::Sprite* m_soundOffSprite = nullptr;
    Nimbo::UI::PushButton* m_vibrationBtn = nullptr;
    engine::ui::Image* m_vibrationImg = nullptr;
    const engine::ui::Sprite* m_vibrationOnSprite = nullptr;
    const engine::ui::Sprite* m_vibrationOffSprite = nullptr;
    Nimbo::UI::PushButton* m_notifBtn = nullptr;
    engine::ui::Image* m_notifImg = nullptr;
    const engine::ui::Sprite* m_notifOnSprite = nullptr;
    const engine::ui::Sprite* m_notifOffSprite = nullptr;
    Nimbo::UI::PushButton* m_privacyBtn = nullptr;

    void Init(MainSceneUIManager* uiManager);
    void OnDestroy() override;

    bool ButtonsShown() const { return m_buttonsShown; }
    // Animates to the given state and does nothing when the bar is already in it. It does not
    // refresh the icons; OnClickSettings does that.
    void ButtonsShown(bool value);

    void OnClickSettings();
    void OnClickVibration();
    void OnClickMusic();
    void OnClickSound();
    void OnClickNotif();
    void OnClickJoystick() {}
    void OnPrivacySettingsButtonClicked() {}
    void SetupVibrationStatus();
    void SetupSoundStatus();
    void SetupMusicStatus();
    void SetupNotifStatus();
    void SetupJoystickStatus() {}
    MainSceneUIManager* UIManager() const { return m_uiManager; }

private:
    MainSceneUIManager* m_uiManager = nullptr;
    // The icon's angles as Init found them, with negative ones made positive.
    glm::vec3 m_settingsBtnBaseRotation{0.f};
    bool m_buttonsShown = false;
    // Kept so that a new opening or closing can stop the running mask tween first.
    engine::tween::TweenHandle m_maskRectTween;
    engine::tween::TweenHandle m_settingsIconTween;
    // Cleared in OnDestroy, since the callbacks point back to this object.
    std::vector<engine::Subscription> m_clicks;
};

} // namespace Nimbo::Scene::MainScene::UI
