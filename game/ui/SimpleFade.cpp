/*
 * Fades one image's alpha in or out with a single real-time tween. Each request kills the tween
 * before it, so the latest one wins, and FadeIn and FadeOut both go through Fade with a different
 * target alpha.
 */
#include "game/ui/SimpleFade.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Image.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"

namespace Nimbo {

namespace {
float FadeDuration()
{
    return Session::settings().ui.fadeTransitionDuration;
}
} // namespace

void SimpleFade::ShowBlackScreen()
{
    // A fade still running would keep writing alpha after the jump to 1, so it is killed first.
    m_tween.Kill();
    node()->SetActive(true);
    if (m_image) {
        glm::vec4 c = m_image->color();
        c.a = 1.f;
        m_image->color(c);
    }
}

void SimpleFade::FadeIn(float fadeTime, std::function<void()> onComplete, bool blockRaycast)
{
    Fade(1.f, fadeTime, std::move(onComplete), blockRaycast, true);
}

void SimpleFade::FadeOut(float fadeTime, std::function<void()> onComplete, bool blockRaycast)
{
    Fade(0.f, fadeTime, std::move(onComplete), blockRaycast, false);
}

// The delay argument, which callers fill from fadeTime, is the wait before the fade begins; its
// length comes from the settings.
void SimpleFade::Fade(float to, float delay, std::function<void()> onComplete, bool blockRaycast, bool fadingIn)
{
    m_tween.Kill();
    node()->SetActive(true);
    if (m_blockModal) m_blockModal->SetActive(blockRaycast);
    if (!m_image) return;
    engine::ui::Image* img = m_image;
    m_tween = engine::tween::To([img] { return img->color().a; },
                                [img](float a) {
                                    glm::vec4 c = img->color();
                                    c.a = a;
                                    img->color(c);
                                },
                                to, FadeDuration())
                  .SetDelay(delay)
                  .SetEase(engine::tween::Ease::Linear)
                  .SetUpdate(engine::tween::UpdateMode::RealTime)
                  .SetTarget(this)
                  .OnComplete([this, fadingIn, onComplete = std::move(onComplete)] {
                      // Cleared before FinishFade, so a new fade started from there keeps its own
                      // handle.
                      m_tween = {};
                      FinishFade(fadingIn, onComplete);
                  });
}

void SimpleFade::OnDestroy() { m_tween.Kill(); }

} // namespace Nimbo
