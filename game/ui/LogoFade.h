#pragma once
// The logo cover: black everywhere but a logo-shaped window in the middle;
// the window shrinks to nothing to close the screen and grows past the
// screen's size to open it.

#include "engine/tween/TweenHandle.h"
#include "game/ui/FadeManager.h"

namespace engine::ui {
class LayoutElement;
class RectTransform;
}

namespace Nimbo {

class LogoFade : public BaseFadeEffect {
public:
    engine::ui::LayoutElement* m_logoLayoutElement = nullptr;
    engine::ui::LayoutElement* m_midHorizontalLayoutElement = nullptr;
    engine::ui::RectTransform* m_fullScreenColumn = nullptr;

    void ShowBlackScreen() override;
    void FadeIn(float fadeTime, std::function<void()> onComplete, bool blockRaycast) override;
    void FadeOut(float fadeTime, std::function<void()> onComplete, bool blockRaycast) override;
    void OnDestroy() override;

    // fadeScaleRatio times the larger screen side, in pixels.
    static float OpenSize();
    float windowSize() const { return m_windowSize; }
    bool isFading() const { return m_tween.IsActive(); }

private:
    void Prepare();
    void SetWindow(float size);
    void Fade(float from, float to, float delay, std::function<void()> onComplete, bool blockRaycast, bool fadingIn);
    engine::tween::TweenHandle m_tween;
    float m_windowSize = 0.f;
};

} // namespace Nimbo
