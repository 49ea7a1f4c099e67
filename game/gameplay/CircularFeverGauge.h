#pragma once
// CircularFeverGauge: a round HUD gauge that fills in steps, may drain while
// idle, and once full runs a timed fever mode with its own overlays. Fever
// starts only in play; steps during fever are ignored.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class Graphic;
class Image;
class Text;
}

namespace Nimbo {

class CircularFeverGauge : public engine::Component {
public:
    static inline engine::Event<bool> OnFeverStatusChangeAction;

    // Authored
    engine::ui::Image* m_fillMaskImg = nullptr;
    engine::ui::Image* m_fillBackColorImg = nullptr;
    engine::ui::Image* m_iconBackImg = nullptr;
    glm::vec4 m_iconBackColor{1.f};
    std::vector<engine::gfx::GradientKey> m_fillColorGradient{{0.f, glm::vec4(1.f)}, {1.f, glm::vec4(1.f)}};
    engine::ui::Image* m_iconAddImg = nullptr;
    engine::ui::Image* m_fillFXImg = nullptr;
    glm::vec4 m_fillFXColor{1.f};
    glm::vec4 m_badColor{1.f, 0.2f, 0.2f, 1.f};
    engine::ui::Image* m_feverfillImg = nullptr;
    engine::ui::Image* m_feverIconRawImg = nullptr;
    engine::ui::Image* m_feverIconAddRawImg = nullptr;
    engine::Node* m_feverIconAddNode = nullptr;
    glm::vec4 m_feverIconAddColor{1.f};
    glm::vec4 m_feverAddTxtColor{1.f};
    engine::ui::Text* m_feverTxt = nullptr;
    engine::ui::Text* m_feverAddTxt = nullptr;
    bool m_gaugeDecreaseOnTime = false;
    float m_gaugeDecreaseSpeed = 0.f;
    bool m_colorizeIcon = false;
    int m_incCountToMaxFill = 5;
    float m_fillTweenDuration = 0.5f;
    engine::tween::Ease m_fillTweenEase = engine::tween::Ease::OutQuad;
    float m_feverDuration = 5.f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // -1 means one step more.
    void UpdateGaugeFill(float newFillAmout, bool instant, bool playFillFX);
    void OnFillFx();
    void CancelGaugeFX();
    void ResetAll();

    bool feverModeActive() const { return m_feverModeActive; }
    float fillAmount() const;
    float targetFillAmount() const { return m_targetFillAmount; }
    float feverIncreaseValue() const { return m_feverIncreaseValue; }
    // The gradient's colour at t (keys in time order, clamped at both ends).
    static glm::vec4 Evaluate(const std::vector<engine::gfx::GradientKey>& gradient, float t);

private:
    void SetFill(float v);
    void SetFillColor();
    void StartFever();
    void SetFeverFX(bool active, bool playFX);
    void KillTweens();

    float m_feverIncreaseValue = 0.2f;
    bool m_feverModeActive = false;
    bool m_maskFillTweenActive = false;
    bool m_inCancelAnimation = false;
    float m_targetFillAmount = 0.f;
    glm::vec4 m_currentFillColor{1.f};
    engine::tween::TweenHandle m_fillTween, m_addScaleTween, m_addFadeTween, m_fxRotateTween, m_fxFadeTween, m_cancelTween,
        m_feverTween;
    std::vector<engine::tween::TweenHandle> m_feverFxTweens;
};

} // namespace Nimbo
