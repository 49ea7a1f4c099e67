/*
 * Animates a popup with two tweens, one on the modal's colour and one on the container's scale.
 * Enabling the popup puts both at their hidden values, ShowPopupCR raises them, and HidePopupCR
 * shrinks the container and then reports the end through OnHideFinished. Each of these steps kills
 * both running tweens first, so an old tween never fights a new one over the same value.
 */
#include "game/ui/AInfoPopup.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/UIParticleSystem.h"

namespace Nimbo {

using engine::tween::UpdateMode;

void AInfoPopup::Awake()
{
    // The authored colour is the target of the fade, so it must be read before ResetToHiddenValue
    // sets the alpha to 0.
    if (m_modalImg) m_modalColor = m_modalImg->color();
    AClosablePopup::Awake();
}

void AInfoPopup::OnEnable()
{
    AClosablePopup::OnEnable();
    ResetToHiddenValue();
}

void AInfoPopup::OnDestroy()
{
    // The tweens' lambdas hold raw pointers to the image and the node, so they must not run on
    // after the popup is gone.
    m_modalTween.Kill();
    m_containerTween.Kill();
}

void AInfoPopup::ResetToHiddenValue()
{
    m_modalTween.Kill();
    m_containerTween.Kill();
    if (m_modalImg) m_modalImg->color({m_modalColor.r, m_modalColor.g, m_modalColor.b, 0.f});
    if (m_mainContainerRectTfm) m_mainContainerRectTfm->node()->SetLocalScale(glm::vec3(0.f));
}

engine::Routine AInfoPopup::ShowPopupCR(float _delay, bool)
{
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    // Killed after the delay rather than before it, so that a tween started during the wait is
    // stopped too.
    m_modalTween.Kill();
    m_containerTween.Kill();
    if (engine::ui::Image* img = m_modalImg) {
        const glm::vec4 target = m_modalColor;
        m_modalTween = engine::tween::To([img] { return img->color(); }, [img](glm::vec4 c) { img->color(c); }, target, 0.5f)
                           .SetUpdate(UpdateMode::RealTime)
                           .SetTarget(this);
    }
    if (m_mainContainerRectTfm) {
        engine::Node* n = m_mainContainerRectTfm->node();
        m_containerTween = engine::tween::To([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); },
                                             glm::vec3(1.f), m_showDuration)
                               .SetEase(m_showCurve)
                               .SetUpdate(UpdateMode::RealTime)
                               .SetTarget(this);
    }
    if (m_openPS) {
        m_openPS->Stop(true);
        m_openPS->Play();
    }
    // Nothing above waits for the tweens, so the popup accepts clicks while it is still growing.
    CanClick(true);
}

engine::Routine AInfoPopup::HidePopupCR(float _delay, bool)
{
    // Clicks are shut off before the delay, so the popup cannot be used while it waits to hide.
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    m_modalTween.Kill();
    m_containerTween.Kill();
    if (m_mainContainerRectTfm) {
        engine::Node* n = m_mainContainerRectTfm->node();
        m_containerTween = engine::tween::To([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); },
                                             glm::vec3(0.f), m_hideDuration)
                               .SetEase(engine::tween::Ease::InQuad)
                               .SetUpdate(UpdateMode::RealTime)
                               .SetTarget(this);
    }
    // Waits in real time, as the tween runs, so both end together even when the game is paused.
    // The duration must stay the same in both places, or OnHideFinished would cut the shrinking
    // short or come late.
    co_await engine::WaitForSecondsRealtime(m_hideDuration);
    OnHideFinished();
}

} // namespace Nimbo
