/*
 * Declares a fade effect whose two directions share one private tween, so a new fade replaces the
 * running one.
 */
#pragma once
// The plain cover: a full-screen black image whose alpha is tweened.

#include "engine/tween/TweenHandle.h"
#include "game/ui/FadeManager.h"

namespace engine::ui {
class Image;
}

namespace Nimbo {

class SimpleFade : public BaseFadeEffect {
public:
    engine::ui::Image* m_image = nullptr;

    void ShowBlackScreen() override;
    void FadeIn(float fadeTime, std::function<void()> onComplete, bool blockRaycast) override;
    void FadeOut(float fadeTime, std::function<void()> onComplete, bool blockRaycast) override;
    void OnDestroy() override;

    // Already false when the completion callback runs, because the handle is cleared before it.
    bool isFading() const { return m_tween.IsActive(); }

private:
    void Fade(float to, float delay, std::function<void()> onComplete, bool blockRaycast, bool fadingIn);
    engine::tween::TweenHandle m_tween;
};

} // namespace Nimbo
