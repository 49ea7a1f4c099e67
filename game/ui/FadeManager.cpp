/*
 * Routes screen fades to one of two cover effects and holds the steps that wait for a fade to end.
 * A call picks its effect, either through the static default or by naming it, and hands over the
 * caller's callback. FinishFade then runs that callback before the queued steps of the same
 * direction. When no effect can be found, Instant goes through the same two stages at once. The
 * queues are static, so steps can be added before a manager exists.
 */
#include "game/ui/FadeManager.h"

#include "game/ui/LogoFade.h"
#include "game/ui/SimpleFade.h"

namespace Nimbo {

namespace {
void Chain(std::function<void()>& slot, std::function<void()> step)
{
    if (!step) return;
    if (!slot) {
        slot = std::move(step);
        return;
    }
    // The old contents move into the closure before the slot is assigned, so steps run in the
    // order they were added: A, B, then C becomes ((A, B), C).
    slot = [first = std::move(slot), second = std::move(step)] {
        first();
        second();
    };
}

void RunOnce(std::function<void()>& slot)
{
    // The slot is emptied before the call, so a step that queues another one while running leaves
    // it for the next fade instead of having it wiped afterwards.
    std::function<void()> f = std::move(slot);
    slot = nullptr;
    if (f) f();
}

// Without a manager or an effect the cover is treated as instant, so that
// whoever waits for a fade (a panel change behind it) still goes on.
void Instant(const std::function<void()>& onComplete, void (*finished)())
{
    if (onComplete) onComplete();
    finished();
}
} // namespace

void BaseFadeEffect::FinishFade(bool fadingIn, const std::function<void()>& onComplete)
{
    if (onComplete) onComplete();
    if (fadingIn) {
        FadeManager::FadeInFinished();
    } else {
        FadeManager::FadeOutFinished();
        // The cover stays active while the callback and the queued steps run, and is deactivated
        // only after them.
        node()->SetActive(false);
    }
}

void BaseFadeEffect::FadeIn(float, std::function<void()> onComplete, bool)
{
    if (onComplete) onComplete();
}

void BaseFadeEffect::FadeOut(float, std::function<void()> onComplete, bool)
{
    if (onComplete) onComplete();
}

void FadeManager::AddOnFadeInFinished(std::function<void()> step) { Chain(onFadeInFinishedAction, std::move(step)); }
void FadeManager::AddOnFadeOutFinished(std::function<void()> step) { Chain(onFadeOutFinishedAction, std::move(step)); }
void FadeManager::FadeInFinished() { RunOnce(onFadeInFinishedAction); }
void FadeManager::FadeOutFinished() { RunOnce(onFadeOutFinishedAction); }

void FadeManager::ResetStatics()
{
    useLogoFadePerDefault = true;
    onFadeInFinishedAction = nullptr;
    onFadeOutFinishedAction = nullptr;
}

void FadeManager::Awake()
{
    Singleton<FadeManager>::Awake();
    // An instance that did not survive the base Awake must not overwrite the shared default or
    // darken the screen.
    if (!IsAlive()) return;
    // Copied first because ShowBlackScreen goes through Chosen, which reads the static and not the
    // member.
    useLogoFadePerDefault = m_useLogoFadePerDefault;
    ShowBlackScreen();
}

BaseFadeEffect* FadeManager::Logo()
{
    FadeManager* m = Instance();
    return m ? m->m_logoFadeEffect : nullptr;
}

BaseFadeEffect* FadeManager::Simple()
{
    FadeManager* m = Instance();
    return m ? m->m_simpleFadeEffect : nullptr;
}

BaseFadeEffect* FadeManager::Chosen() { return useLogoFadePerDefault ? Logo() : Simple(); }

void FadeManager::ShowBlackScreen()
{
    // There is no callback to honour here, so without an effect nothing happens.
    if (BaseFadeEffect* e = Chosen()) e->ShowBlackScreen();
}

void FadeManager::FadeIn(float fadeDelay, std::function<void()> onComplete, bool blockRaycast)
{
    if (BaseFadeEffect* e = Chosen()) e->FadeIn(fadeDelay, std::move(onComplete), blockRaycast);
    else Instant(onComplete, &FadeInFinished);
}

void FadeManager::FadeOut(float fadeDelay, std::function<void()> onComplete, bool blockRaycast)
{
    if (BaseFadeEffect* e = Chosen()) e->FadeOut(fadeDelay, std::move(onComplete), blockRaycast);
    else Instant(onComplete, &FadeOutFinished);
}

void FadeManager::LogoFadeIn(float fadeDelay, std::function<void()> onComplete, bool blockRaycast)
{
    if (BaseFadeEffect* e = Logo()) e->FadeIn(fadeDelay, std::move(onComplete), blockRaycast);
    else Instant(onComplete, &FadeInFinished);
}

void FadeManager::LogoFadeOut(float fadeDelay, std::function<void()> onComplete, bool blockRaycast)
{
    if (BaseFadeEffect* e = Logo()) e->FadeOut(fadeDelay, std::move(onComplete), blockRaycast);
    else Instant(onComplete, &FadeOutFinished);
}

void FadeManager::ShowLogoBlackScreen()
{
    if (BaseFadeEffect* e = Logo()) e->ShowBlackScreen();
}

void FadeManager::SimpleFadeIn(float fadeDelay, std::function<void()> onComplete, bool blockRaycast)
{
    if (BaseFadeEffect* e = Simple()) e->FadeIn(fadeDelay, std::move(onComplete), blockRaycast);
    else Instant(onComplete, &FadeInFinished);
}

void FadeManager::SimpleFadeOut(float fadeDelay, std::function<void()> onComplete, bool blockRaycast)
{
    if (BaseFadeEffect* e = Simple()) e->FadeOut(fadeDelay, std::move(onComplete), blockRaycast);
    else Instant(onComplete, &FadeOutFinished);
}

void FadeManager::ShowSimpleBlackScreen()
{
    if (BaseFadeEffect* e = Simple()) e->ShowBlackScreen();
}

} // namespace Nimbo
