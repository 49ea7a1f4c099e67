/*
 * Runs a ring gauge that fills in steps, may drain over time, and starts a timed fever once it is
 * full. UpdateGaugeFill sets a target and moves the mask image to it; Update drains and tints the
 * gauge and calls StartFever at the threshold. During the fever a tween owns the mask, and both of
 * those methods return early until it completes. m_targetFillAmount is the value aimed at, while
 * the mask holds the value shown. The tweens capture raw pointers, so they are killed on
 * destruction and on reset.
 */
#include "game/gameplay/CircularFeverGauge.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "game/session/GameFlow.h"

namespace Nimbo {

using engine::tween::Ease;
using engine::tween::TweenHandle;

namespace {
// Leaves the colour channels alone, so a fade and a tint can run on the same graphic at once.
void SetAlpha(engine::ui::Graphic* g, float a)
{
    if (!g) return;
    glm::vec4 c = g->color();
    c.a = a;
    g->color(c);
}

TweenHandle FadeTo(engine::ui::Graphic* g, float a, float duration)
{
    if (!g) return {};
    return engine::tween::To([g] { return g->color().a; }, [g](float v) { SetAlpha(g, v); }, a, duration).SetEase(Ease::Linear);
}
} // namespace

// Needs keys in rising order of time. Times outside the keys take the nearest end's colour, and no
// keys give white. With keys at 0 and 0.5, t = 0.25 mixes the two halfway. Two keys at the same
// time make a hard step: that time itself takes the first colour.
glm::vec4 CircularFeverGauge::Evaluate(const std::vector<engine::gfx::GradientKey>& gradient, float t)
{
    if (gradient.empty()) return glm::vec4(1.f);
    if (t <= gradient.front().time) return gradient.front().color;
    for (size_t i = 1; i < gradient.size(); ++i) {
        const auto& a = gradient[i - 1];
        const auto& b = gradient[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return span > 0.f ? a.color + (b.color - a.color) * ((t - a.time) / span) : b.color;
        }
    }
    return gradient.back().color;
}

void CircularFeverGauge::Awake()
{
    // The share of the gauge one step adds: a count of 8 gives 0.125. A count of zero or less
    // makes a single step fill it.
    m_feverIncreaseValue = m_incCountToMaxFill > 0 ? 1.f / static_cast<float>(m_incCountToMaxFill) : 1.f;
}

void CircularFeverGauge::OnDestroy() { KillTweens(); }

// Without a mask image the target stands in for the shown value, so the gauge still works.
float CircularFeverGauge::fillAmount() const { return m_fillMaskImg ? m_fillMaskImg->fillAmount() : m_targetFillAmount; }

void CircularFeverGauge::SetFill(float v)
{
    if (m_fillMaskImg) m_fillMaskImg->fillAmount(v);
}

void CircularFeverGauge::UpdateGaugeFill(float newFillAmout, bool instant, bool playFillFX)
{
    if (m_feverModeActive) return;
    // Must come before the flag is set below, because the old tween's OnKill clears that flag.
    m_fillTween.Kill();
    // Exactly -1 asks for one more step, counted from the target and not from the shown fill, so
    // quick calls during a tween add up. A target of 0.95 plus 0.125 is capped at 1.
    const float target = std::min(1.f, newFillAmout == -1.f ? m_targetFillAmount + m_feverIncreaseValue : newFillAmout);
    m_targetFillAmount = target;
    if (instant || !m_fillMaskImg) {
        SetFill(target);
        SetFillColor();
    } else {
        engine::ui::Image* img = m_fillMaskImg;
        // Holds back the drain in Update, which would otherwise write the mask against this tween.
        m_maskFillTweenActive = true;
        m_fillTween = engine::tween::To([img] { return img->fillAmount(); }, [img](float v) { img->fillAmount(v); }, target,
                                        m_fillTweenDuration)
                          .SetEase(m_fillTweenEase)
                          .SetTarget(this)
                          .OnComplete([this] { m_maskFillTweenActive = false; })
                          .OnKill([this] { m_maskFillTweenActive = false; });
    }
    if (playFillFX) OnFillFx();
}

// Restarts the burst from its first frame. The old tweens are killed first, or they would go on
// writing over the values reset here.
void CircularFeverGauge::OnFillFx()
{
    m_addScaleTween.Kill();
    m_addFadeTween.Kill();
    m_fxRotateTween.Kill();
    m_fxFadeTween.Kill();
    if (m_iconAddImg) {
        engine::Node* n = m_iconAddImg->node();
        n->SetLocalScale(glm::vec3(1.f));
        m_addScaleTween = engine::tween::ScaleTo(*n, 1.3f, 0.5f).SetEase(Ease::OutQuad);
        SetAlpha(m_iconAddImg, 0.5f);
        m_addFadeTween = FadeTo(m_iconAddImg, 0.f, 0.5f);
    }
    if (m_fillFXImg) {
        engine::Node* n = m_fillFXImg->node();
        n->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        // One full turn plus 10 degrees, given as a relative rotation because an end orientation
        // alone would lose the full turn.
        m_fxRotateTween = engine::tween::LocalRotateBy(*n, {0.f, 0.f, -370.f}, 1.f).SetEase(Ease::Linear);
        m_fillFXImg->color(m_fillFXColor);
        m_fxFadeTween = FadeTo(m_fillFXImg, 0.f, 1.f);
    }
}

void CircularFeverGauge::Update()
{
    if (m_feverModeActive) return;
    if (m_gaugeDecreaseOnTime && !m_maskFillTweenActive) {
        // Drains the target, which is then copied to the mask. Once the mask is empty the target
        // is set to exactly zero.
        if (fillAmount() > 0.f) m_targetFillAmount = std::max(0.f, m_targetFillAmount - m_gaugeDecreaseSpeed * engine::Time::deltaTime());
        else m_targetFillAmount = 0.f;
        SetFill(m_targetFillAmount);
    }
    SetFillColor();
    // The margin below 1 lets the fever start despite rounding or a little drain. If StartFever
    // refuses, this tries again each frame while the gauge stays that full.
    if (fillAmount() >= 0.99f) StartFever();
}

void CircularFeverGauge::SetFillColor()
{
    if (!m_colorizeIcon) return;
    m_currentFillColor = Evaluate(m_fillColorGradient, fillAmount());
    // CancelGaugeFX animates these two images, so their tint waits until its flash is over.
    if (!m_inCancelAnimation) {
        if (m_fillBackColorImg) m_fillBackColorImg->color(m_currentFillColor);
        if (m_iconBackImg) m_iconBackImg->color(m_currentFillColor);
    }
    // Takes over only the colour, as the alpha belongs to the fade started in OnFillFx.
    if (m_iconAddImg) m_iconAddImg->color({glm::vec3(m_currentFillColor), m_iconAddImg->color().a});
}

// Starts only while a game is in play. ResetAll clears running effects and empties the gauge, so
// the fill has to be set to 1 after it for the drain to start from full.
void CircularFeverGauge::StartFever()
{
    const GameFlow* gm = GameFlow::Current();
    if (!gm || gm->gameState() != GameFlow::GameState::InGame) return;
    ResetAll();
    SetFill(1.f);
    m_targetFillAmount = 1.f;
    m_feverModeActive = true;
    SetFeverFX(true, true);
    if (m_fillMaskImg) {
        engine::ui::Image* img = m_fillMaskImg;
        m_feverTween = engine::tween::To([img] { return img->fillAmount(); }, [img](float v) { img->fillAmount(v); }, 0.f, m_feverDuration)
                           .SetEase(Ease::Linear)
                           .SetTarget(this);
    } else {
        // With no mask to drain, an animation that draws nothing serves as the timer.
        m_feverTween = engine::tween::Animate(1.f, 0.f, m_feverDuration, [](float) {}).SetTarget(this);
    }
    // The fever ends with an empty mask, so the target is zeroed to agree with it. Otherwise the
    // next step would count from a full gauge.
    m_targetFillAmount = 0.f;
    m_feverTween.OnComplete([this] {
        // Cleared before the event goes out, so a listener can already add to the gauge again.
        m_feverModeActive = false;
        SetFeverFX(false, false);
        OnFeverStatusChangeAction.Invoke(false);
    });
    OnFeverStatusChangeAction.Invoke(true);
}

// Crossfades the normal icon and the fever look, over 0.3 s with playFX and at once without it.
// The one-off bursts further down run only when a fever starts with playFX.
void CircularFeverGauge::SetFeverFX(bool active, bool playFX)
{
    for (auto& t : m_feverFxTweens) t.Kill();
    m_feverFxTweens.clear();
    const float d = playFX ? 0.3f : 0.f;
    auto fade = [&](engine::ui::Graphic* g, float a) {
        if (!g) return;
        if (d > 0.f) m_feverFxTweens.push_back(FadeTo(g, a, d));
        else SetAlpha(g, a);
    };
    fade(m_feverfillImg, active ? 1.f : 0.f);
    fade(m_feverIconRawImg, active ? 1.f : 0.f);
    fade(m_iconBackImg, active ? 0.f : 1.f);
    if (!active || !playFX) return;
    if (m_feverIconAddRawImg) {
        m_feverIconAddRawImg->color(m_feverIconAddColor);
        m_feverFxTweens.push_back(FadeTo(m_feverIconAddRawImg, 0.f, 1.f));
    }
    if (m_feverIconAddNode) {
        m_feverIconAddNode->SetLocalScale(glm::vec3(1.f));
        m_feverFxTweens.push_back(engine::tween::ScaleTo(*m_feverIconAddNode, 3.f, 1.f).SetEase(Ease::OutQuad));
    }
    if (m_feverTxt) {
        m_feverTxt->color(glm::vec4(1.f));
        m_feverTxt->node()->SetLocalScale(glm::vec3(1.f));
        // The text stays for 1.5 s and then fades for 1 s, so it is gone after 2.5 s.
        m_feverFxTweens.push_back(FadeTo(m_feverTxt, 0.f, 1.f).SetDelay(1.5f));
        m_feverFxTweens.push_back(engine::tween::PunchScale(*m_feverTxt->node(), glm::vec3(0.1f), 0.5f, 5, 0.5f));
    }
    if (m_feverAddTxt) {
        m_feverAddTxt->color(m_feverAddTxtColor);
        m_feverAddTxt->node()->SetLocalScale(glm::vec3(1.f));
        m_feverFxTweens.push_back(FadeTo(m_feverAddTxt, 0.f, 0.5f));
        m_feverFxTweens.push_back(engine::tween::ScaleTo(*m_feverAddTxt->node(), 3.f, 0.5f).SetEase(Ease::OutQuad));
    }
}

// Flashes the gauge to m_badColor and back. The images are first put back to their base colours,
// so a call during a flash starts clean.
void CircularFeverGauge::CancelGaugeFX()
{
    m_cancelTween.Kill();
    const glm::vec4 iconColor = m_colorizeIcon ? m_currentFillColor : m_iconBackColor;
    if (m_fillBackColorImg) m_fillBackColorImg->color(m_currentFillColor);
    if (m_iconBackImg) m_iconBackImg->color(iconColor);
    m_inCancelAnimation = true;
    const glm::vec4 fillFrom = m_currentFillColor;
    engine::ui::Image* back = m_fillBackColorImg;
    engine::ui::Image* icon = m_iconBackImg;
    const glm::vec4 bad = m_badColor;
    m_cancelTween = engine::tween::Animate(0.f, 1.f, 0.35f,
                                           [back, icon, fillFrom, iconColor, bad](float t) {
                                               if (back) back->color(fillFrom + (bad - fillFrom) * t);
                                               if (icon) icon->color(iconColor + (bad - iconColor) * t);
                                           })
                        .SetLoops(2, engine::tween::LoopType::Yoyo)
                        .SetTarget(this)
                        .OnComplete([this] { m_inCancelAnimation = false; });
}

void CircularFeverGauge::KillTweens()
{
    for (TweenHandle* t : {&m_fillTween, &m_addScaleTween, &m_addFadeTween, &m_fxRotateTween, &m_fxFadeTween, &m_cancelTween, &m_feverTween})
        t->Kill();
    for (auto& t : m_feverFxTweens) t.Kill();
    m_feverFxTweens.clear();
}

// Returns to an empty, idle gauge. The cancel flag is cleared and the fill zeroed before
// SetFillColor, which would otherwise skip two images or tint for the old fill.
void CircularFeverGauge::ResetAll()
{
    m_feverModeActive = false;
    m_maskFillTweenActive = false;
    m_inCancelAnimation = false;
    KillTweens();
    SetFill(0.f);
    m_targetFillAmount = 0.f;
    SetFillColor();
    for (engine::ui::Graphic* g : std::initializer_list<engine::ui::Graphic*>{m_iconAddImg, m_feverAddTxt, m_feverTxt}) {
        if (!g) continue;
        g->node()->SetLocalScale(glm::vec3(1.f));
        SetAlpha(g, 0.f);
    }
    if (m_feverIconAddNode) m_feverIconAddNode->SetLocalScale(glm::vec3(1.f));
    if (m_fillFXImg) {
        m_fillFXImg->node()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        SetAlpha(m_fillFXImg, 0.f);
    }
    SetAlpha(m_feverfillImg, 0.f);
    SetAlpha(m_feverIconRawImg, 0.f);
    SetAlpha(m_feverIconAddRawImg, 0.f);
    // Comes last to replace the tint SetFillColor has just given this image.
    if (m_iconBackImg) m_iconBackImg->color(m_iconBackColor);
}

} // namespace Nimbo
