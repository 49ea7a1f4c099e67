#pragma once
// The game's side of an ad-mediation SDK. A request stores its caller, the
// implementation shows the ad, and the caller hears one final result
// (Rewarded or Failed), after which the caller is forgotten.

#include "engine/core/Component.h"
#include "game/services/RewardedVideoEvent.h"

#include <functional>
#include <string>

namespace AdsManagement {

class AAdsAgent : public engine::Component {
public:
    using RewardedVideoCallback = std::function<void(RewardedVideoEvent)>;
    using InterstitialCallback = std::function<void(InterstitialEvent)>;

    void Initialize(std::function<void(bool)> onInitializeDone);
    void ShowRewardedVideo(RewardedVideoCallback onEvent, const std::string& placementId);
    void ShowInterstitial(InterstitialCallback onEvent, const std::string& placementId);

    virtual void InitializeInternal() = 0;
    virtual bool IsInterstitialReady(const std::string& placementId, const std::string& eventToCompare) = 0;
    virtual void ShowInterstitialInternal(const std::string& placementId) = 0;
    virtual bool IsRewardedAdReady(const std::string& placementId) = 0;
    virtual void ShowRewardedVideoInternal(const std::string& placementId) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    bool hasPendingRewardedVideo() const { return static_cast<bool>(m_rewardedVideoEventAction); }
    // Nobody waits for the video any more: it ends as Failed and what the
    // agent shows for it is taken down.
    void CancelRewardedVideo();

protected:
    virtual void OnRewardedVideoCancelled() {}
    // Tells the caller its final result and forgets it.
    void ReportRewardedVideo(RewardedVideoEvent result);
    void ReportInterstitial(InterstitialEvent result);
    void ReportInitializeDone(bool success);

    RewardedVideoCallback m_rewardedVideoEventAction;
    InterstitialCallback m_interstitialEventAction;
    std::function<void(bool)> m_onInitializeDone;
};

} // namespace AdsManagement
