#pragma once
// The rows of the settings popup: an on/off switch (a dot sliding over a
// coloured track), a volume slider with its mute button, and a left/right
// chooser (the graphics quality). Every animation here runs in real time,
// since the game is paused while the popup is open.

#include <array>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/uikit/Selectable.h"
#include "game/sound/SoundManagerTracks.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
struct Sprite;
}

namespace Nimbo {
class GameAssets;
class GameDatas;
struct GameSettings;
}

namespace Nimbo::UI {
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class SettingsElement : public engine::Component {
public:
    engine::ui::Image* m_backColorImg = nullptr;

    // Every second row shows its background.
    void SetBackColor(bool active);

protected:
    static GameSettings& gameConfig();
    static GameAssets& gameAssets();
    static GameDatas& gameData();
};

class SettingsRadialElement : public SettingsElement {
public:
    std::function<void()> onClick;
    engine::ui::RectTransform* m_DotRectTfm = nullptr;
    engine::ui::Image* m_radialBackColorImg = nullptr;
    engine::ui::Image* m_icon = nullptr;
    std::array<const engine::ui::Sprite*, 2> m_offOnSpriteArray{};
    std::array<engine::ui::Text*, 2> m_offOnTMPArray{};
    Nimbo::UI::PushButton* m_pushButton = nullptr;
    glm::vec2 dotXLocalPoses{-40.f, 40.f};

    void Awake() override;
    void OnDestroy() override;
    void SetRadialValue(bool isOn, bool instant);
    void OnClickRadial();

private:
    engine::tween::Sequence m_seq;
    engine::Subscription m_click;
};

// The toolkit's slider that also takes the value where the finger is lifted
// and then says so.
class ClickSoundSlider : public engine::ui::Slider {
public:
    std::function<void()> onPointerUpAction;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
};

class SettingsSoundSliderElement : public SettingsElement {
public:
    SoundManagerTracks m_track = SoundManagerTracks::Music;
    ClickSoundSlider* m_slider = nullptr;
    engine::ui::Image* m_icon = nullptr;
    std::array<const engine::ui::Sprite*, 2> m_offOnSpriteArray{}; // muted, audible
    float m_muteValue = 0.01f;
    Nimbo::UI::PushButton* pushButton = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void UpdateSliderValue();
    void UpdateIcon();
    void OnSliderChanged(float value);
    void OnClickMuteBtn();

private:
    engine::Subscription m_valueChanged;
    engine::Subscription m_muteClick;
};

class SettingsEnumElement : public SettingsElement {
public:
    std::function<void()> onClick;
    engine::ui::Image* m_enumBackColorImg = nullptr;
    std::array<Nimbo::UI::PushButton*, 2> m_pushButtonArray{}; // left, right
    engine::ui::Text* m_valueTmp = nullptr;
    int m_currentEnumIndex = 0;

    void Awake() override;
    void OnDestroy() override;
    void AnimateBackColor();
    virtual void OnClickLeft() {}
    virtual void OnClickRight() {}

protected:
    engine::tween::TweenHandle m_backColorTween;

private:
    engine::Subscription m_leftClick;
    engine::Subscription m_rightClick;
};

class SettingsQualityChooseElement : public SettingsEnumElement {
public:
    enum class QualitySettings { Low = 0, Mid = 1, High = 2 };

    void OnEnable() override;
    void OnClickLeft() override;
    void OnClickRight() override;
    void ApplyNewIndex(bool isInit);
};

// The vibration strength, stepping from Light to Strong and stopping at both
// ends. Each step is felt at once; greyed and deaf to taps while vibration is off.
class SettingsHapticsIntensityElement : public SettingsEnumElement {
public:
    engine::ui::CanvasGroup* m_group = nullptr;

    void OnEnable() override;
    void OnClickLeft() override;
    void OnClickRight() override;
    void SetAvailable(bool available);

private:
    void Step(int by);
    void ShowValue();
};

// The track volumes and mute states go to the sound settings file and the
// preference store, and the save with them, as soon as they change.
void PersistSoundSettings();

} // namespace Nimbo::Scene::MainScene::UI
