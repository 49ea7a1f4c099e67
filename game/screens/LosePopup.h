#pragma once
// LosePopup: shown when a boss countdown runs out. The first failure of a
// boss offers a free retry; later ones the authored action (revive through a
// rewarded video, retry or skip) next to No thanks, or only a next / collect
// button when no video can be watched. Reviving
// keeps the HUD and the planet; everything else goes back to the main panel
// behind a fade and reloads the level.

#include <cstdint>

#include "engine/core/Event.h"
#include "game/ui/AUIPopup.h"

namespace Nimbo {
class ATitleBanner;
}

namespace Nimbo::UI {
class MoveAndFadeRect;
class PushButton;
class SkinnedPushButton;
}

namespace Nimbo::Scene::MainScene::UI {

enum class LoseBtnType { NextOnly = 0, Retry = 1, Revive = 2, Skip = 3 };

class ResultScreenDetailsDisplay;

class LosePopup : public Nimbo::UI::AUIPopup {
public:
    static constexpr const char* kPlacement = "RV_LosePopUp_Retry";

    ATitleBanner* m_titleBanner = nullptr;
    Nimbo::UI::MoveAndFadeRect* m_btnContainerMove = nullptr;
    ResultScreenDetailsDisplay* m_resultScreenDetails = nullptr;
    bool m_showDetails = true;
    LoseBtnType m_btnType = LoseBtnType::Revive;
    Nimbo::UI::SkinnedPushButton* m_nextOrCollectBtn = nullptr;
    bool m_nextIsCurrencyBtn = true;
    Nimbo::UI::SkinnedPushButton* m_FakeRVBtn = nullptr;
    Nimbo::UI::SkinnedPushButton* m_freeRetryBtn = nullptr;
    Nimbo::UI::PushButton* m_noThanksBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Init(bool _showNextOnly);
    void ResetToHiddenValue() override;
    engine::Routine ShowPopupCR(float _delay, bool _instant) override;
    engine::Routine HidePopupCR(float _delay, bool _instant) override;

    void OnClickNextOrCollect();
    void OnClickNoThanks();
    void OnClickFakeRV();
    void OnClickFreeRetry();
    void ShowButton();

    bool rvValidated() const { return m_rvValidated; }
    // Pays the lost level's money still owed (a quit with the popup open):
    // the main panel calls it when it shows.
    static void ClaimPendingReward();

private:
    // The level's reward (the win panel's rule), as the summary and the collect button show it.
    std::uint64_t Collected() const;
    void OnRewardedVideo(bool rewarded);
    void Revive();
    engine::Routine GoOnCR(bool _instant);
    void BackToMainPanel();

    bool m_rvValidated = false;
    bool m_freeRetryTaken = false;
    engine::Subscription m_nextClick;
    engine::Subscription m_fakeRVClick;
    engine::Subscription m_freeRetryClick;
    engine::Subscription m_noThanksClick;
};

} // namespace Nimbo::Scene::MainScene::UI
