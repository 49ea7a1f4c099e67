#pragma once
// HideUI: a debug button that switches an authored UI root off and on.
// BlackScreen: a scene-wide black cover with static Show and Hide.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class Button;
class Image;
}

namespace Nimbo {

class HideUI : public engine::Component {
public:
    engine::ui::Button* m_button = nullptr;
    engine::Node* m_uiRoot = nullptr;
    void Awake() override;
    bool state() const { return m_state; }

private:
    void Toggle();
    bool m_state = true;
    engine::Subscription m_click;
};

} // namespace Nimbo

namespace Nimbo::UI {

class BlackScreen : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Show(float fadeTime);
    static void Hide(float fadeTime);
    static BlackScreen* Instance() { return s_instance.get(); }
    engine::ui::Image* image() const { return m_image; }

private:
    static inline engine::Weak<BlackScreen> s_instance;
    engine::ui::Image* m_image = nullptr;
    engine::tween::TweenHandle m_tween;
};

} // namespace Nimbo::UI
