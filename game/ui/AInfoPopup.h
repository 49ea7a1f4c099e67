#pragma once
// AInfoPopup: a closable popup whose dark modal fades in while its main
// container grows from nothing along an authored curve.

#include <glm/vec4.hpp>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/AUIPopup.h"

namespace engine::ui {
class Image;
class RectTransform;
class UIParticleSystem;
}

namespace Nimbo {

class AInfoPopup : public UI::AClosablePopup {
public:
    engine::ui::Image* m_modalImg = nullptr;
    engine::ui::RectTransform* m_mainContainerRectTfm = nullptr;
    engine::tween::AnimationCurve m_showCurve = engine::tween::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    engine::ui::UIParticleSystem* m_openPS = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ResetToHiddenValue() override;
    engine::Routine ShowPopupCR(float _delay, bool _instant) override;
    engine::Routine HidePopupCR(float _delay, bool _instant) override;

protected:
    glm::vec4 m_modalColor{0.f, 0.f, 0.f, 0.7f};
    engine::tween::TweenHandle m_modalTween;
    engine::tween::TweenHandle m_containerTween;
};

} // namespace Nimbo
