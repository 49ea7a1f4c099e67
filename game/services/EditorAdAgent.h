#pragma once
// The ads agent without an SDK: a placeholder video screen that the player
// skips (Failed) or closes (Rewarded, then Closed). Every placement is ready.

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/services/AAdsAgent.h"
#include "game/services/EditorAgentRewardedVideo.h"

#include <string>

namespace AdsManagement {

class EditorAdAgent final : public AAdsAgent {
public:
    static constexpr float kScreenDelay = 0.5f; // real time before the screen appears

    // The screen template, found among the resources as "EditorRewardedVideo".
    engine::Template m_rewardedVideoTemplate;

    void InitializeInternal() override;
    bool IsInterstitialReady(const std::string& placementId, const std::string& eventToCompare) override;
    void ShowInterstitialInternal(const std::string& placementId) override;
    bool IsRewardedAdReady(const std::string& placementId) override;
    void ShowRewardedVideoInternal(const std::string& placementId) override;
    void ShowBanner() override { m_bannerVisible = true; }
    void HideBanner() override { m_bannerVisible = false; }

    bool isInitialized() const { return m_isInitialized; }
    EditorAgentRewardedVideo* currentScreen() const { return m_currentScreen.get(); }

protected:
    void OnRewardedVideoCancelled() override;

private:
    engine::Routine ShowRewardedVideoCR(std::string placementId);
    void OnSkip();
    void OnClose();
    void OnScreenGone();
    void CloseScreen();
    void Unsubscribe();

    engine::Weak<EditorAgentRewardedVideo> m_currentScreen;
    engine::Subscription m_skipSubscription;
    engine::Subscription m_closeSubscription;
    engine::Subscription m_goneSubscription;
    engine::RoutineHandle m_showRoutine;
    bool m_isInitialized = false;
    bool m_bannerVisible = false;
};

} // namespace AdsManagement
