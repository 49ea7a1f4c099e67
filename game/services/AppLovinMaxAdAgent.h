/*
 * Holds the authored ids, the ids in use and the state of the current showing. Awake copies the
 * authored ids, InitializeInternal starts the SDK, and the private On... handlers then follow its
 * events. Those handlers capture this object, so the subscriptions are kept as members beside the
 * state they change.
 */
#pragma once
// The ads agent over the ad-mediation SDK: one rewarded unit, loaded at
// start-up, reloaded after every showing and retried after each failed load
// with doubling delays (2, 4, 8 s... of game time).

#include "engine/core/Event.h"
#include "engine/sdk/AdMediation.h"
#include "game/services/AAdsAgent.h"

#include <string>
#include <vector>

namespace AdsManagement {

class AppLovinMaxAdAgent final : public AAdsAgent {
public:
    std::string m_maxSdkKey = "PtYgjmUhBel31iEl2hpChYgCfrL1spNxnyVmihA_2O76UMFxFkM_R5Kjp1vRt-1fjORS_6ilI8ihN5KXSc7Tvo";
    std::string m_androidRewardedAdUnitId = "a1b2c3d4e5f60718";
    std::string m_androidInterstitialAdUnitId = "b2c3d4e5f6071829";
    std::string m_androidBannerAdUnitId = "c3d4e5f60718293a";

    void Awake() override;

    void InitializeInternal() override;
    bool IsInterstitialReady(const std::string& placementId, const std::string& eventToCompare) override;
    void ShowInterstitialInternal(const std::string& placementId) override;
    bool IsRewardedAdReady(const std::string& placementId) override;
    void ShowRewardedVideoInternal(const std::string& placementId) override;
    // Only the flag changes; no banner call goes to the SDK.
    void ShowBanner() override { m_bannerVisible = true; }
    void HideBanner() override { m_bannerVisible = false; }

    const std::string& rewardedAdUnitId() const { return m_rewardedAdUnitId; }
    int rewardedRetryAttempt() const { return m_rewardedRetryAttempt; }
    bool isInitialized() const { return m_isInitilized; }

private:
    void OnSdkInitialized();
    void InitializeRewardedAds();
    void LoadRewardedAd();

    void OnRewardedAdLoaded(const std::string& adUnitId);
    void OnRewardedAdLoadFailed(const std::string& adUnitId);
    void OnRewardedAdDisplayFailed(const std::string& adUnitId, const engine::sdk::AdInfo& adInfo);
    void OnRewardedAdClicked(const std::string& adUnitId);
    void OnRewardedAdHidden(const std::string& adUnitId, const engine::sdk::AdInfo& adInfo);
    void OnRewardedAdReceivedReward(const std::string& adUnitId);

    // Empty until Awake copies the authored id; the event handlers compare incoming unit ids with
    // it.
    std::string m_rewardedAdUnitId;
    std::string m_interstitialAdUnitId;
    std::string m_bannerAdUnitId;
    // Failed loads in a row since the last successful one; sets the next retry delay.
    int m_rewardedRetryAttempt = 0;
    // This flag and the next describe the current showing: reset when a show is requested, set by
    // SDK events, read when the ad is hidden.
    bool m_rvClicked = false;
    bool m_rvRewarded = false;
    bool m_isInitilized = false;
    bool m_bannerVisible = false;
    engine::Subscription m_sdkStarted;
    // One entry per rewarded event, replaced as a whole by InitializeRewardedAds.
    std::vector<engine::Subscription> m_rewardedSubscriptions;
};

} // namespace AdsManagement
