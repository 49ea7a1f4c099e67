/*
 * Closes and opens the screen by tweening one number, the side of a square window. FadeIn and
 * FadeOut both go through Fade, and every tween step passes through SetWindow to the logo's layout
 * element. One tween handle is shared, so starting a fade or calling ShowBlackScreen stops the
 * fade in progress.
 */
#include "game/ui/LogoFade.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/LayoutGroup.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiSystem.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"

namespace Nimbo {

namespace {
const UISettings& Settings()
{
    return Session::settings().ui;
}
} // namespace

// The longer side counts in portrait and landscape alike: with ratio 2 on a 1080 by 1920 screen
// the window grows to 3840.
float LogoFade::OpenSize()
{
    const glm::ivec2 screen = engine::ui::UiSystem::Get().screenSize();
    return Settings().fadeScaleRatio * static_cast<float>(std::max(screen.x, screen.y));
}

void LogoFade::Prepare()
{
    // The row is as wide as the column, so the window stays centred.
    if (m_midHorizontalLayoutElement && m_fullScreenColumn) m_midHorizontalLayoutElement->minWidth = m_fullScreenColumn->size().x;
}

void LogoFade::SetWindow(float size)
{
    m_windowSize = size;
    if (m_logoLayoutElement) {
        m_logoLayoutElement->preferredWidth = size;
        m_logoLayoutElement->preferredHeight = size;
    }
}

void LogoFade::ShowBlackScreen()
{
    Prepare();
    m_tween.Kill();
    node()->SetActive(true);
    SetWindow(0.f);
}

void LogoFade::FadeIn(float fadeTime, std::function<void()> onComplete, bool blockRaycast)
{
    Fade(OpenSize(), 0.f, fadeTime, std::move(onComplete), blockRaycast, true);
}

void LogoFade::FadeOut(float fadeTime, std::function<void()> onComplete, bool blockRaycast)
{
    Fade(0.f, OpenSize(), fadeTime, std::move(onComplete), blockRaycast, false);
}

// The caller's fadeTime arrives as delay, the wait before the motion starts; the length of the
// motion itself comes from fadeTransitionDuration.
void LogoFade::Fade(float from, float to, float delay, std::function<void()> onComplete, bool blockRaycast, bool fadingIn)
{
    Prepare();
    m_tween.Kill();
    node()->SetActive(true);
    if (m_blockModal) m_blockModal->SetActive(blockRaycast);
    SetWindow(from);
    m_tween = engine::tween::Animate(from, to, Settings().fadeTransitionDuration, [this](float s) { SetWindow(s); })
                  .SetDelay(delay)
                  .SetEase(fadingIn ? engine::tween::Ease::OutCubic : engine::tween::Ease::InCubic)
                  .SetUpdate(engine::tween::UpdateMode::RealTime)
                  .SetTarget(this)
                  .OnComplete([this, fadingIn, onComplete = std::move(onComplete)] {
                      // Dropped before FinishFade, so a fade started from the callback keeps its
                      // own handle.
                      m_tween = {};
                      FinishFade(fadingIn, onComplete);
                  });
}

void LogoFade::OnDestroy() { m_tween.Kill(); }

} // namespace Nimbo
