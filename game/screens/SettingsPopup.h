#pragma once
// SettingsPopup: music and sound-effect volumes, vibration and its strength,
// notifications, the FPS counter, the graphics quality and the build line. The game is
// paused (time scale 0) from the moment the popup is switched on until it
// is switched off; every change is written and in force at once.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "game/ui/AUIPopup.h"

namespace engine::ui {
class Text;
}

namespace Nimbo::UI {
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class MainSceneUIManager;
class SettingsElement;
class SettingsHapticsIntensityElement;
class SettingsQualityChooseElement;
class SettingsRadialElement;
class SettingsSoundSliderElement;

class SettingsPopup : public Nimbo::UI::AUIPopup {
public:
    static constexpr glm::vec4 GREEN{114.f / 255.f, 1.f, 0.f, 1.f};
    static constexpr glm::vec4 BACKDARKGRAY{0.08f, 0.08f, 0.08f, 1.f};
    static constexpr glm::vec4 YELLOW{1.f, 192.f / 255.f, 0.f, 1.f};

    Nimbo::UI::PushButton* m_closeBtn = nullptr;
    std::vector<SettingsElement*> m_elementArray;
    SettingsRadialElement* m_vibrationElement = nullptr;
    SettingsHapticsIntensityElement* m_hapticsIntensityElement = nullptr;
    SettingsRadialElement* m_joystickVisibilityElement = nullptr;
    SettingsRadialElement* m_joystickTypeElement = nullptr;
    SettingsRadialElement* m_notificationElement = nullptr;
    SettingsRadialElement* m_fpsCounterElement = nullptr;
    // Damped shakes and dim flashes.
    SettingsRadialElement* m_calmMotionElement = nullptr;
    SettingsQualityChooseElement* m_qualityChooseElement = nullptr;
    SettingsSoundSliderElement* m_musicSlider = nullptr;
    SettingsSoundSliderElement* m_sfxSlider = nullptr;
    engine::ui::Text* m_versionText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void OnClickCloseBtn();
    void OnClickVibration();
    void OnClickVisibilityJoystick() {}
    void OnClickJoystickType() {}
    void OnClickStacking();
    void OnClickNotifications();
    void OnClickCalmMotion();
    void OnClickFPSCounter();
    void OnClickConsent();
    void OnClickReloadLevel();
    MainSceneUIManager* UIManager() const;

private:
    engine::Subscription m_closeClick;
};

// Asks for the save data and the preference store to be written: a setting
// the player just changed must survive the process being killed soon after,
// and a slider dragged across writes no more often than any other change.
void SaveSettings();

} // namespace Nimbo::Scene::MainScene::UI
