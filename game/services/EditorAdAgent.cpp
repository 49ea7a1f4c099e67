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
    StartCoroutine(ShowRewardedVideoCR(placementId));
}

engine::Routine EditorAdAgent::ShowRewardedVideoCR(std::string placementId)
{
    co_await engine::WaitForSecondsRealtime(kScreenDelay);
    CloseScreen();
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
}

void EditorAdAgent::CloseScreen()
{
    m_skipSubscription.Unsubscribe();
    m_closeSubscription.Unsubscribe();
    if (auto* screen = m_currentScreen.get()) engine::Destroy(screen->node());
    m_currentScreen.reset();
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
    callback(RewardedVideoEvent::Rewarded);
    callback(RewardedVideoEvent::Closed);
}

} // namespace AdsManagement
