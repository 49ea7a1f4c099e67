/*
 * Plays a rewarded video as a screen with two buttons. A request starts a routine that waits,
 * creates the screen and subscribes to its three outcomes: skipped, closed or destroyed
 * unanswered. Each outcome drops the screen and its subscriptions before the caller hears the
 * result, so a handler may request the next video straight away.
 */
#include "game/services/EditorAdAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/services/EditorAgentRewardedVideo.h"

#include <utility>

namespace AdsManagement {

void EditorAdAgent::InitializeInternal()
{
    m_isInitialized = true;
    ReportInitializeDone(true);
}

bool EditorAdAgent::IsInterstitialReady(const std::string&, const std::string&) { return false; }

void EditorAdAgent::ShowInterstitialInternal(const std::string&) { ReportInterstitial(InterstitialEvent::Failed); }

bool EditorAdAgent::IsRewardedAdReady(const std::string&) { return true; }

void EditorAdAgent::ShowRewardedVideoInternal(const std::string& placementId)
{
    // A routine still in its delay would otherwise bring up a second screen for the old placement.
    if (m_showRoutine) StopCoroutine(m_showRoutine);
    CloseScreen();
    m_showRoutine = StartCoroutine(ShowRewardedVideoCR(placementId));
}

void EditorAdAgent::OnRewardedVideoCancelled()
{
    if (m_showRoutine) StopCoroutine(m_showRoutine);
    m_showRoutine = {};
    CloseScreen();
}

// The placement is taken by value: the coroutine outlives the call that started it, and a
// reference could dangle after the wait.
engine::Routine EditorAdAgent::ShowRewardedVideoCR(std::string placementId)
{
    // Real time, so the screen also appears while game time is stopped.
    co_await engine::WaitForSecondsRealtime(kScreenDelay);
    auto* screen = engine::Instantiate<EditorAgentRewardedVideo>(m_rewardedVideoTemplate);
    if (!screen) {
        // Without a screen nobody could answer; the caller must not wait forever.
        ReportRewardedVideo(RewardedVideoEvent::Failed);
        co_return;
    }
    m_currentScreen = screen;
    screen->SetPlacement(placementId);
    m_skipSubscription = screen->onSkip.Subscribe([this] { OnSkip(); });
    m_closeSubscription = screen->onClose.Subscribe([this] { OnClose(); });
    m_goneSubscription = screen->onGone.Subscribe([this] { OnScreenGone(); });
}

void EditorAdAgent::Unsubscribe()
{
    m_skipSubscription.Unsubscribe();
    m_closeSubscription.Unsubscribe();
    m_goneSubscription.Unsubscribe();
}

void EditorAdAgent::CloseScreen()
{
    // Must precede Destroy: an unanswered screen raises onGone when destroyed, and by then a new
    // request has already stored its callback, which would wrongly receive Failed.
    Unsubscribe();
    if (auto* screen = m_currentScreen.get()) engine::Destroy(screen->node());
    m_currentScreen.reset();
}

// Taken away unanswered (the screen does not outlive its scene): the caller
// must not wait forever with the game paused.
void EditorAdAgent::OnScreenGone()
{
    // No Destroy here, as the screen is already being destroyed.
    Unsubscribe();
    m_currentScreen.reset();
    ReportRewardedVideo(RewardedVideoEvent::Failed);
}

void EditorAdAgent::OnSkip()
{
    CloseScreen();
    ReportRewardedVideo(RewardedVideoEvent::Failed);
}

void EditorAdAgent::OnClose()
{
    CloseScreen();
    // Both reach the caller; a caller that has its final answer ignores Closed.
    RewardedVideoCallback callback = std::move(m_rewardedVideoEventAction);
    m_rewardedVideoEventAction = nullptr;
    if (!callback) return;
    // Called directly because ReportRewardedVideo forgets the caller after one result, and Closed
    // would then reach nobody.
    callback(RewardedVideoEvent::Rewarded);
    callback(RewardedVideoEvent::Closed);
}

} // namespace AdsManagement
