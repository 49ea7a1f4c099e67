/*
 * Runs the defeat popup from the choice of buttons to what follows the answer. Init picks one set
 * of buttons and notes the money owed in the save. The click handlers mostly just set a flag and
 * close; HidePopupCR then reads m_freeRetryTaken, m_rvValidated and m_btnType to play the level on
 * or go back to the main panel. It also settles pendingLevelReward, by payment when the level is
 * over and by cancelling it when the level goes on.
 */
#include "game/screens/LosePopup.h"

#include <string>

#include "engine/core/Node.h"
#include "game/ui/ASceneManager.h"
#include "game/session/Session.h"
#include "game/config/CurrencyAsset.h"
#include "game/config/FeedbackFlags.h"
#include "game/session/GameFlow.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/Level.h"
#include "game/save/GameDatas.h"
#include "game/screens/GamePanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/ProgressWords.h"
#include "game/screens/ResultScreenDetailsDisplay.h"
#include "game/screens/WinPanel.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/AUIManager.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/PushButton.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"
#include "game/ui/TitleBanner.h"

namespace Nimbo::Scene::MainScene::UI {

namespace {
void SetShown(Nimbo::UI::PushButton* button, bool shown)
{
    if (button) button->node()->SetActive(shown);
}
} // namespace

void LosePopup::Awake()
{
    AUIPopup::Awake();
    if (m_nextOrCollectBtn) m_nextClick = m_nextOrCollectBtn->Subscribe([this] { OnClickNextOrCollect(); });
    if (m_noThanksBtn) m_noThanksClick = m_noThanksBtn->Subscribe([this] { OnClickNoThanks(); });
    if (m_FakeRVBtn) m_fakeRVClick = m_FakeRVBtn->Subscribe([this] { OnClickFakeRV(); });
    if (m_freeRetryBtn) m_freeRetryClick = m_freeRetryBtn->Subscribe([this] { OnClickFreeRetry(); });
    if (m_resultScreenDetails) m_resultScreenDetails->onFinishShowButtonsAction = [this] { ShowButton(); };
}

// The click handlers capture a raw this, so they are dropped before the popup goes away.
void LosePopup::OnDestroy()
{
    m_nextClick.Unsubscribe();
    m_noThanksClick.Unsubscribe();
    m_fakeRVClick.Unsubscribe();
    m_freeRetryClick.Unsubscribe();
}

// With no running game or level the collected amount counts as 0, and WinPanel's rule still gets
// the configured default gain to work with.
std::uint64_t LosePopup::Collected() const
{
    GameFlow* game = GameFlow::Current();
    return WinPanel::CollectedCurrency(game && game->level() ? game->level()->softCurrencyCollected : 0,
                                       Session::config().meta.defaultLevelMainCurrencyGain);
}

// The button sets exclude one another and the first match wins: free retry, then the video action,
// then next or collect. _showNextOnly skips the first two. The answer flags are reset here because
// the same popup serves later defeats.
void LosePopup::Init(bool _showNextOnly)
{
    ResetToHiddenValue();
    CanClick(true);
    m_rvValidated = false;
    m_freeRetryTaken = false;
    if (m_titleBanner) m_titleBanner->LevelTxt(ProgressWords::World(GameFlow::WorldOf(gameData().CurrentPlanetIndex())));
    if (m_showDetails && m_resultScreenDetails)
        if (Nimbo::UI::CurrencyCounter* gain = m_resultScreenDetails->CurrencyGainCounterDisplay()) {
            gain->SetVisible(false, true);
            gain->SetCurrencyInstant(static_cast<double>(Collected()));
        }

    // The money shown as earned is owed from now on, whatever the answer
    // but a revive, which plays the level on.
    if (m_nextIsCurrencyBtn) {
        // Assigned and not added, so a second Init for the same defeat does not double the debt.
        gameData().savedDatas().pendingLevelReward = Collected();
        Session::SaveGameDatas();
    }
    // Everything goes off first, because each branch below shows only its own buttons and returns.
    SetShown(m_nextOrCollectBtn, false);
    SetShown(m_FakeRVBtn, false);
    SetShown(m_freeRetryBtn, false);
    SetShown(m_noThanksBtn, false);
    const GameFlow* game = GameFlow::Current();
    if (!_showNextOnly && m_freeRetryBtn && game && game->FreeRetryOffered()) {
        SetShown(m_freeRetryBtn, true);
        SetShown(m_noThanksBtn, true);
        return;
    }
    // Offline or without ads the action could never be granted: offer only the way on.
    if (!_showNextOnly && m_btnType != LoseBtnType::NextOnly && Session::CanWatchRewardedVideo(kPlacement)) {
        SetShown(m_FakeRVBtn, true);
        SetShown(m_noThanksBtn, true);
        return;
    }
    if (!m_nextOrCollectBtn) return;
    m_nextOrCollectBtn->m_useCounterText = m_nextIsCurrencyBtn;
    m_nextOrCollectBtn->m_hasCounterIcon = m_nextIsCurrencyBtn;
    // Every button says what it does; a collect button adds its amount.
    m_nextOrCollectBtn->m_useTitleText = true;
    if (m_nextOrCollectBtn->Skin()) m_nextOrCollectBtn->Skin()->UpdateSkinInfos();
    m_nextOrCollectBtn->TitleText(m_nextIsCurrencyBtn ? "COLLECT" : "NEXT");
    if (m_nextIsCurrencyBtn) m_nextOrCollectBtn->SetCounterValueInstant(static_cast<float>(Collected()), "", true, "0");
    SetShown(m_nextOrCollectBtn, true);
}

void LosePopup::ResetToHiddenValue()
{
    if (m_btnContainerMove) m_btnContainerMove->SetVisible(false, true);
    if (m_titleBanner) m_titleBanner->ResetToHiddenAnimation();
    if (m_resultScreenDetails) m_resultScreenDetails->ResetToHiddenValues();
}

engine::Routine LosePopup::ShowPopupCR(float _delay, bool _instant)
{
    // The opener calls Init right after opening, and Init resets the banner
    // and the summary: the show starts from the next frame on.
    co_await engine::NextFrame();
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    if (m_titleBanner) m_titleBanner->PlayShowAnimation(_instant);
    if (m_showDetails && m_resultScreenDetails) {
        // The summary's end shows the buttons.
        co_await m_resultScreenDetails->ShowInfoCR(_instant, Collected());
        co_return;
    }
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_showDuration);
    ShowButton();
}

// Reached through the callback set in Awake when the summary plays, or straight from ShowPopupCR
// when there is no summary.
void LosePopup::ShowButton()
{
    if (m_btnContainerMove) m_btnContainerMove->SetVisible(true, false);
}

void LosePopup::OnClickNextOrCollect()
{
    if (!CanClick()) return;
    CanClick(false);
    if (!m_nextIsCurrencyBtn) {
        Close(0.2f);
        return;
    }
    // Pays before the closing animation. HidePopupCR claims again later, but the debt is 0 by then
    // and nothing is paid twice. The 0.7 s delay leaves time for the 0.4 s countdown of the
    // button's counter.
    ClaimPendingReward();
    if (m_nextOrCollectBtn) m_nextOrCollectBtn->UpdateCounterValue(0.f, "", 0.4f, false, "0");
    Close(0.7f);
}

void LosePopup::OnClickFakeRV()
{
    if (!CanClick()) return;
    ASceneManager* scene = Nimbo::Scene::ASceneManager::Current();
    // Checked before clicks are turned off, so without a scene the other buttons still work.
    if (!scene) return;
    CanClick(false);
    const bool asked = scene->ShowRewardedVideo(
        [weak = engine::Weak<LosePopup>(this)](AdsManagement::RewardedVideoEvent result) {
            if (LosePopup* self = weak.get()) self->OnRewardedVideo(result == AdsManagement::RewardedVideoEvent::Rewarded);
        },
        kPlacement);
    // A refused request grants nothing; the player can still decline.
    if (!asked) CanClick(true);
}

// Without a reward the player gets the buttons back. With one, this only marks the answer; what it
// buys is decided by m_btnType in HidePopupCR.
void LosePopup::OnRewardedVideo(bool rewarded)
{
    if (!rewarded) {
        CanClick(true);
        return;
    }
    m_rvValidated = true;
    Close(0.3f);
}

void LosePopup::OnClickFreeRetry()
{
    if (!CanClick()) return;
    CanClick(false);
    // Must be set before Close, since the hide coroutine reads it to tell a retry from a decline.
    m_freeRetryTaken = true;
    Close(0.3f);
}

// Leaves both answer flags false, so the hide pays the debt and returns to the main panel.
void LosePopup::OnClickNoThanks()
{
    if (!CanClick()) return;
    CanClick(false);
    Close(0.2f);
}

void LosePopup::ClaimPendingReward()
{
    // A reference into the save. It is copied and zeroed before the currency is added: 500 owed is
    // paid once, and the next call stops at the zero check. Saving last stores the payment and the
    // cleared debt together.
    std::uint64_t& owed = Session::datas().savedDatas().pendingLevelReward;
    if (owed == 0) return;
    const std::uint64_t reward = owed;
    owed = 0;
    const auto& currency = Session::config().meta.mainCurrency;
    if (currency) Session::AddCurrency(currency->name(), reward, FeedbackFlags::Haptic | FeedbackFlags::Sound);
    Session::SaveGameDatas();
}

engine::Routine LosePopup::HidePopupCR(float _delay, bool _instant)
{
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    // A revive or a free retry plays the level on: the money shown is not owed then.
    const bool goesOn = m_freeRetryTaken || (m_rvValidated && m_btnType == LoseBtnType::Revive);
    if (goesOn) {
        gameData().savedDatas().pendingLevelReward = 0;
        Session::SaveGameDatas();
    } else {
        ClaimPendingReward();
    }
    if (m_freeRetryTaken) {
        m_freeRetryTaken = false;
        co_await GoOnCR(_instant);
        if (GameFlow* game = GameFlow::Current()) game->Retry();
        if (!_instant) co_await engine::WaitForSecondsRealtime(m_hideDuration);
        OnHideFinished();
        co_return;
    }
    // A skip counts the level as done before the main panel loads the next target. The other video
    // actions mark the retry as used; a revive then returns early, while a retry falls through to
    // the reload.
    if (m_rvValidated && m_btnType == LoseBtnType::Skip) {
        m_rvValidated = false;
        if (GameFlow* game = GameFlow::Current()) game->IncreaseLevelDoneCount();
    } else if (m_rvValidated) {
        m_rvValidated = false;
        gameData().fakeRVRetryUsed(true);
        if (m_btnType == LoseBtnType::Revive) {
            co_await GoOnCR(_instant);
            Revive();
            if (!_instant) co_await engine::WaitForSecondsRealtime(m_hideDuration);
            OnHideFinished();
            co_return;
        }
    }
    // OnHideFinished is not called here, because the reload callback does it behind the fade.
    BackToMainPanel();
}

// The popup folds away over the HUD, which stays on screen for the fight.
engine::Routine LosePopup::GoOnCR(bool _instant)
{
    if (m_titleBanner) m_titleBanner->PlayHideAnimation(_instant);
    if (m_resultScreenDetails && m_resultScreenDetails->VerticalLayoutMoveAndFade())
        m_resultScreenDetails->VerticalLayoutMoveAndFade()->SetVisible(false, _instant);
    // The banner and the summary get a quarter second's lead over the buttons, and the caller
    // resumes the level only after this wait.
    co_await engine::WaitForSecondsRealtime(0.25f);
    if (m_btnContainerMove) m_btnContainerMove->SetVisible(false, _instant);
}

// Through the HUD, which stays on screen: the level goes on where it stopped.
void LosePopup::Revive()
{
    // GamePanel is preferred so that the HUD takes part in the revive; the game flow is called
    // directly only when there is no UI manager.
    if (Nimbo::UI::AUIManager* ui = UIManager()) ui->GetPanel<GamePanel>()->Revive();
    else if (GameFlow* game = GameFlow::Current()) game->Revive();
}

void LosePopup::BackToMainPanel()
{
    Nimbo::UI::AUIManager* ui = UIManager();
    // The popup is held weakly because the fade may call back after it is gone; the level is
    // loaded even then. Without a UI manager the callback runs at once.
    auto reload = [weak = engine::Weak<LosePopup>(this)] {
        if (LosePopup* self = weak.get()) self->OnHideFinished();
        if (GameFlow* game = GameFlow::Current()) game->SetTargetLevelAndLoadLevel();
    };
    if (ui) ui->OpenPanelWithFade<MainPanel>(std::move(reload));
    else reload();
}

} // namespace Nimbo::Scene::MainScene::UI
