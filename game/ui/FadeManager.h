#pragma once

#include "engine/core/ContextReset.h"
// Screen fades. A fade-in brings the full-screen cover in (the screen goes
// dark), a fade-out takes it away. The manager sends every operation to one
// of two cover effects, a plain black image or a black frame with a
// logo-shaped window; the last operation wins, and a fade it interrupts
// never completes.

#include <functional>

#include "game/common/Singleton.h"

namespace Nimbo {

class LogoFade;
class SimpleFade;

class BaseFadeEffect : public engine::Component {
public:
    engine::Node* m_blockModal = nullptr;

    virtual void ShowBlackScreen() {}
    // fadeTime is the delay before the fade; its length is configured.
    virtual void FadeIn(float fadeTime, std::function<void()> onComplete, bool blockRaycast);
    virtual void FadeOut(float fadeTime, std::function<void()> onComplete, bool blockRaycast);

protected:
    // The end of every fade: the caller's step, then the manager's finished
    // steps; a fade out also hides the cover.
    void FinishFade(bool fadingIn, const std::function<void()>& onComplete);
};

class FadeManager : public Singleton<FadeManager> {
public:
    bool m_useLogoFadePerDefault = true;
    LogoFade* m_logoFadeEffect = nullptr;
    SimpleFade* m_simpleFadeEffect = nullptr;

    static inline bool useLogoFadePerDefault = true;
    // Run once after the next fade of that kind completes, then cleared.
    static inline std::function<void()> onFadeInFinishedAction;
    static inline std::function<void()> onFadeOutFinishedAction;
    static void AddOnFadeInFinished(std::function<void()> step);
    static void AddOnFadeOutFinished(std::function<void()> step);
    // The effects call these when their fade completes.
    static void FadeInFinished();
    static void FadeOutFinished();

    void Awake() override;

    static void ShowBlackScreen();
    static void FadeIn(float fadeDelay, std::function<void()> onComplete, bool blockRaycast);
    static void FadeOut(float fadeDelay, std::function<void()> onComplete, bool blockRaycast);
    static void LogoFadeIn(float fadeDelay, std::function<void()> onComplete, bool blockRaycast);
    static void LogoFadeOut(float fadeDelay, std::function<void()> onComplete, bool blockRaycast);
    static void ShowLogoBlackScreen();
    static void SimpleFadeIn(float fadeDelay, std::function<void()> onComplete, bool blockRaycast);
    static void SimpleFadeOut(float fadeDelay, std::function<void()> onComplete, bool blockRaycast);
    static void ShowSimpleBlackScreen();

    static void ResetStatics();
    static inline engine::ContextReset s_staticsReset{&FadeManager::ResetStatics};

private:
    static BaseFadeEffect* Chosen();
    static BaseFadeEffect* Logo();
    static BaseFadeEffect* Simple();
};

} // namespace Nimbo
