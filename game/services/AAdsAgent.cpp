/*
 * Keeps the caller of each request until its result is known. A Show call stores the callback,
 * then hands over to the subclass's Internal method. Storing comes first because an implementation
 * may report from inside that very call, as an agent without interstitials does with Failed.
 */
#include "game/services/AAdsAgent.h"

#include <utility>

namespace AdsManagement {

void AAdsAgent::Initialize(std::function<void(bool)> onInitializeDone)
{
    m_onInitializeDone = std::move(onInitializeDone);
    InitializeInternal();
}

void AAdsAgent::ShowRewardedVideo(RewardedVideoCallback onEvent, const std::string& placementId)
{
    m_rewardedVideoEventAction = std::move(onEvent);
    ShowRewardedVideoInternal(placementId);
}

void AAdsAgent::ShowInterstitial(InterstitialCallback onEvent, const std::string& placementId)
{
    m_interstitialEventAction = std::move(onEvent);
    ShowInterstitialInternal(placementId);
}

void AAdsAgent::ReportRewardedVideo(RewardedVideoEvent result)
{
    // Taken first: the caller may start the next request from its handler.
    RewardedVideoCallback callback = std::move(m_rewardedVideoEventAction);
    m_rewardedVideoEventAction = nullptr;
    if (callback) callback(result);
}

void AAdsAgent::CancelRewardedVideo()
{
    // Takedown comes before the report: the caller's handler may start a new request, which a
    // later takedown would remove.
    OnRewardedVideoCancelled();
    ReportRewardedVideo(RewardedVideoEvent::Failed);
}

void AAdsAgent::ReportInterstitial(InterstitialEvent result)
{
    InterstitialCallback callback = std::move(m_interstitialEventAction);
    m_interstitialEventAction = nullptr;
    if (callback) callback(result);
}

void AAdsAgent::ReportInitializeDone(bool success)
{
    if (m_onInitializeDone) m_onInitializeDone(success);
}

} // namespace AdsManagement
