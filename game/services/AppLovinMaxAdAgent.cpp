/*
 * Runs one rewarded ad unit on the events of the SDK. InitializeInternal starts the SDK, whose
 * answer subscribes the rewarded handlers and asks for the first ad. A show request fails at once
 * when no ad is ready or the SDK returns an error; otherwise the display-failed or hidden event
 * ends it and asks for the next ad. Click and reward events in between only set flags, which are
 * read once the ad is hidden. Awake has to run first, since it fills in the unit ids.
 */
#include "game/services/AppLovinMaxAdAgent.h"

#include "engine/core/Error.h"
#include "game/services/AdsAnalytics.h"

#include <cmath>

namespace AdsManagement {

namespace Sdk = engine::sdk::AdMediation;

void AppLovinMaxAdAgent::Awake()
{
    m_rewardedAdUnitId = m_androidRewardedAdUnitId;
    m_interstitialAdUnitId = m_androidInterstitialAdUnitId;
    m_bannerAdUnitId = m_androidBannerAdUnitId;
}

void AppLovinMaxAdAgent::InitializeInternal()
{
    Sdk::SetSdkKey(m_maxSdkKey);
    // Subscribed before InitializeSdk, so that an answer raised during that call is not missed.
    m_sdkStarted = Sdk::onSdkInitialized.Subscribe([this] { OnSdkInitialized(); });
    Sdk::InitializeSdk();
}

void AppLovinMaxAdAgent::OnSdkInitialized()
{
    // The start-up answer is handled once; a repeat would subscribe and load again.
    m_sdkStarted.Unsubscribe();
    ReportInitializeDone(true);
    InitializeRewardedAds();
    m_isInitilized = true;
}

void AppLovinMaxAdAgent::InitializeRewardedAds()
{
    ENGINE_FAIL_IF(m_rewardedAdUnitId.empty(), "Failed Load Rewarded : Please Check Ad Unit");
    // Dropping earlier subscriptions keeps a second run from handling each event twice.
    m_rewardedSubscriptions.clear();
    m_rewardedSubscriptions.push_back(
        Sdk::onRewardedAdLoaded.Subscribe([this](const std::string& unit, const auto&) { OnRewardedAdLoaded(unit); }));
    m_rewardedSubscriptions.push_back(Sdk::onRewardedAdLoadFailed.Subscribe(
        [this](const std::string& unit, const auto&) { OnRewardedAdLoadFailed(unit); }));
    m_rewardedSubscriptions.push_back(Sdk::onRewardedAdDisplayFailed.Subscribe(
        [this](const std::string& unit, const auto&, const auto& info) { OnRewardedAdDisplayFailed(unit, info); }));
    m_rewardedSubscriptions.push_back(
        Sdk::onRewardedAdClicked.Subscribe([this](const std::string& unit, const auto&) { OnRewardedAdClicked(unit); }));
    m_rewardedSubscriptions.push_back(Sdk::onRewardedAdHidden.Subscribe(
        [this](const std::string& unit, const auto& info) { OnRewardedAdHidden(unit, info); }));
    m_rewardedSubscriptions.push_back(Sdk::onRewardedAdReceivedReward.Subscribe(
        [this](const std::string& unit, const auto&, const auto&) { OnRewardedAdReceivedReward(unit); }));
    LoadRewardedAd();
}

void AppLovinMaxAdAgent::LoadRewardedAd() { Sdk::LoadRewardedAd(m_rewardedAdUnitId); }

void AppLovinMaxAdAgent::OnRewardedAdLoaded(const std::string& adUnitId)
{
    if (adUnitId == m_rewardedAdUnitId) m_rewardedRetryAttempt = 0;
}

void AppLovinMaxAdAgent::OnRewardedAdLoadFailed(const std::string& adUnitId)
{
    // The SDK events name their ad unit; those of other units must not touch this one's state.
    if (adUnitId != m_rewardedAdUnitId) return;
    // The exponent uses the count before this failure: after two earlier failures it is ldexp(1,
    // 3) = 8 s. A successful load sets the count back to 0.
    const float delay = std::ldexp(1.f, m_rewardedRetryAttempt + 1);
    ++m_rewardedRetryAttempt;
    Invoke("LoadRewardedAd", delay, [this] { LoadRewardedAd(); });
}

bool AppLovinMaxAdAgent::IsInterstitialReady(const std::string&, const std::string&) { return false; }

void AppLovinMaxAdAgent::ShowInterstitialInternal(const std::string&) { ReportInterstitial(InterstitialEvent::Failed); }

// Answers yes without asking the SDK; ShowRewardedVideoInternal does the real check and reports
// Failed when no ad is loaded.
bool AppLovinMaxAdAgent::IsRewardedAdReady(const std::string&) { return true; }

void AppLovinMaxAdAgent::ShowRewardedVideoInternal(const std::string& placementId)
{
    // Cleared for each showing, or a reward from the previous video would count for this one.
    m_rvClicked = false;
    m_rvRewarded = false;
    if (!Sdk::IsRewardedAdReady(m_rewardedAdUnitId)) {
        SendRewardedVideoEvent("video_ads_available", placementId, "not_available");
        ReportRewardedVideo(RewardedVideoEvent::Failed);
        return;
    }
    SendRewardedVideoEvent("video_ads_available", placementId, "success");
    SendRewardedVideoEvent("video_ads_started", placementId, "start");
    if (auto error = Sdk::ShowRewardedAd(m_rewardedAdUnitId, placementId)) {
        engine::Log::Error("ShowRewardedAd : " + error->message);
        ReportRewardedVideo(RewardedVideoEvent::Failed);
    }
}

void AppLovinMaxAdAgent::OnRewardedAdDisplayFailed(const std::string& adUnitId, const engine::sdk::AdInfo& adInfo)
{
    if (adUnitId != m_rewardedAdUnitId) return;
    SendRewardedVideoEvent("video_ads_started", adInfo.placement, "failed");
    LoadRewardedAd();
    ReportRewardedVideo(RewardedVideoEvent::Failed);
}

void AppLovinMaxAdAgent::OnRewardedAdClicked(const std::string& adUnitId)
{
    if (adUnitId == m_rewardedAdUnitId) m_rvClicked = true;
}

void AppLovinMaxAdAgent::OnRewardedAdReceivedReward(const std::string& adUnitId)
{
    if (adUnitId == m_rewardedAdUnitId) m_rvRewarded = true;
}

void AppLovinMaxAdAgent::OnRewardedAdHidden(const std::string& adUnitId, const engine::sdk::AdInfo& adInfo)
{
    if (adUnitId != m_rewardedAdUnitId) return;
    // A click outranks a finished video in analytics only: clicked and rewarded sends "clicked",
    // yet the caller still gets Rewarded, because the report below looks at m_rvRewarded alone.
    const char* result = m_rvClicked ? "clicked" : m_rvRewarded ? "watched" : "canceled";
    SendRewardedVideoEvent("video_ads_watch", adInfo.placement, result);
    ReportRewardedVideo(m_rvRewarded ? RewardedVideoEvent::Rewarded : RewardedVideoEvent::Failed);
    LoadRewardedAd();
}

} // namespace AdsManagement
