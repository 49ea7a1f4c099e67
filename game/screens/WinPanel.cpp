/*
 * Pays out a finished level. OnEnable fixes the amount once, ShowPanelCR brings the parts in, and
 * the summary's callback, or ShowPanelCR itself when there is no summary, starts ButtonStepCR,
 * which offers the buttons. The plain and five-fold paths end in CollectCR and the refusal in
 * NoThanksCR; both credit m_collectedCurrency, or five times it, and then call OpenNextPanel. The
 * CanClick flag ties these paths together: a handler does nothing while it is false, so one payout
 * is under way at a time.
 */
#include "game/screens/ProgressWords.h"
#include "game/screens/WinPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/UIParticleSystem.h"
#include "game/ui/ASceneManager.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/config/CurrencyAsset.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/config/UnlockableContent.h"
#include "game/gameplay/Level.h"
#include "game/save/GameDatas.h"
#include "game/screens/ItemUnlockGauge.h"
#include "game/screens/MainPanel.h"
#include "game/screens/ResultScreenDetailsDisplay.h"
#include "game/ui/AUIManager.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/MoneyTopCanvas.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"
#include "game/ui/TitleBanner.h"

namespace Nimbo::Scene::MainScene::UI {

using Nimbo::UI::SkinnedPushButton;

namespace {
// Buttons are optional in the panel's layout, so a null one is skipped here instead of at each
// call.
void SetActive(Nimbo::UI::PushButton* b, bool active)
{
    if (b) b->node()->SetActive(active);
}
} // namespace

// The key the reward is credited under. Without a configured currency it falls back to "Soft", the
// same key Rebirth::Perform resets.
std::string WinPanel::MainCurrency()
{
    const auto& currency = Session::config().meta.mainCurrency;
    return currency ? currency->name() : "Soft";
}

void WinPanel::Awake()
{
    AUIPanel::Awake();
    if (m_normalCollectBtn) m_collectClick = m_normalCollectBtn->Subscribe([this] { OnClickCollect(); });
    if (m_fiveFoldCollectBtn) m_fiveFoldClick = m_fiveFoldCollectBtn->Subscribe([this] { OnClickFiveFoldCollect(); });
    if (m_noThanksBtn) m_noThanksClick = m_noThanksBtn->Subscribe([this] { OnClickNoThanks(); });
    // With a summary present, this callback is what leads to ButtonStepCR; ShowPanelCR starts that
    // step itself only when there is no summary.
    if (m_resultScreenDetails)
        m_resultScreenDetails->onFinishShowButtonsAction = [this] { StartCoroutine(ButtonStepCR()); };
}

// The fade's setter holds a plain pointer to the image, so it must not run on after the panel is
// destroyed.
void WinPanel::OnDestroy() { m_modalTween.Kill(); }

void WinPanel::OnDisable() { m_noThanksRoutine = {}; }

void WinPanel::OnEnable()
{
    // Must come before the gauge code below: it switches the gauge block by the config flag alone,
    // and showGauge then narrows that to the cases with a reward to show.
    ResetToHiddenValue();
    // A payout or HidePanelCR leaves clicks locked, so a reused panel has to be opened again here.
    CanClick(true);
    if (UIManager()) UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    GameDatas& d = Session::datas();
    if (m_titleBanner) m_titleBanner->LevelTxt(ProgressWords::World(d.totalLevelDoneCount()));

    // Chooses the reward that showGauge tests, so it has to run first.
    SetCurrentUnlockableBonus();
    ItemUnlockGauge* gauge = m_resultScreenDetails ? m_resultScreenDetails->itemUnlockManager : nullptr;
    Nimbo::UI::MoveAndFadeRect* gaugeBlock = m_resultScreenDetails ? m_resultScreenDetails->m_itemUnlockGaugeMoveAndFade : nullptr;
    const bool showGauge = appConfig().enableWinPanelUnlockItemGauge && d.HasRandomUnlockableContentRemaining() &&
                           m_currentGaugeUnlockableReward != nullptr;
    if (gaugeBlock) gaugeBlock->node()->SetActive(showGauge);
    if (showGauge && gauge) gauge->SetInstantInitValue(m_currentGaugeUnlockableReward->icon);
    // Cleared when the gauge is hidden, so that it does not keep the reward of an earlier showing.
    if (gauge) gauge->m_rewardContent = showGauge ? m_currentGaugeUnlockableReward : nullptr;

    const GameFlow* game = GameFlow::Current();
    const Level* level = game ? game->level() : nullptr;
    const ProgressionSettings& meta = Session::config().meta;
    // What the player's shots really paid lately, boosts and taps as they ran:
    // the grid's nominal figure overstated boosted play and missed taps.
    const double perMinute = level ? level->recentIncome.PerMinute() : 0.0;
    // Fixed here for the whole showing: the button texts, the summary and each payout read this
    // one value. Without a level, the collected money and the income count as 0 and the default
    // gain remains.
    m_collectedCurrency = LevelReward(level ? level->softCurrencyCollected : 0, meta.defaultLevelMainCurrencyGain,
                                      perMinute, meta.levelRewardMinutesOfIncome);
    if (m_normalCollectBtn) m_normalCollectBtn->CounterText(std::to_string(m_collectedCurrency));
    // The label uses the same saturating product as the payout, so the two agree even at the
    // limit.
    if (m_fiveFoldCollectBtn) m_fiveFoldCollectBtn->CounterText(std::to_string(engine::SaturatingMul(m_collectedCurrency, kFiveFold)));

    SetActive(m_noThanksBtn, false);
    ShowCollectButton();
}

// Sets both buttons on each call, so that one is shown and the other hidden whatever the state
// before. It runs in OnEnable and again in ButtonStepCR.
void WinPanel::ShowCollectButton()
{
    // Offline the video could not play: a greyed x5 would only keep the player waiting.
    const bool simple =
        m_showSimpleCollectOnly || !appConfig().enableAds || !Session::CanWatchRewardedVideo(kFiveFoldPlacement);
    SetActive(m_normalCollectBtn, simple);
    SetActive(m_fiveFoldCollectBtn, !simple);
}

// The 0 in the maximum keeps negative inputs from turning into huge unsigned amounts: -5 and -1
// give 0, while 120 and 50 give 120.
std::uint64_t WinPanel::CollectedCurrency(int softCollected, int defaultGain)
{
    return static_cast<std::uint64_t>(std::max({softCollected, defaultGain, 0}));
}

// Takes the larger of the collected money and the income share. With 120 collected, a default of
// 50, 300 a minute and 2 minutes, the income is 600 and beats 120; at 40 a minute it is 80 and 120
// stays.
std::uint64_t WinPanel::LevelReward(int softCollected, int defaultGain, double moneyPerMinute, float minutesOfIncome)
{
    const std::uint64_t collected = CollectedCurrency(softCollected, defaultGain);
    const double income = moneyPerMinute * static_cast<double>(minutesOfIncome);
    // Written as a negated "greater than" so that a NaN income also ends here with the collected
    // amount, and never reaches the cast below.
    if (!(income > static_cast<double>(collected))) return collected;
    // 2^64 exactly: a double at or past it has no uint64 to become.
    constexpr double kPastMost = 18446744073709551616.0;
    if (income >= kPastMost) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(std::floor(income));
}

// Keeps the current reward for as long as it is locked, so the gauge works toward the same item
// from one showing to the next. A new one is picked only when there is none or it has been
// unlocked.
void WinPanel::SetCurrentUnlockableBonus()
{
    GameDatas& d = Session::datas();
    if (m_useWinPanelUnlockList) {
        UnlockableContent* firstLocked = nullptr;
        for (const auto& content : Session::assets().winPanelUnlockableContentArray)
            if (content && !d.IsContentUnlocked(*content)) {
                firstLocked = content.get();
                break;
            }
        // No locked entry in the list means no reward, and OnEnable then hides the gauge.
        if (!firstLocked) m_currentGaugeUnlockableReward = nullptr;
        else if (!m_currentGaugeUnlockableReward || d.IsContentUnlocked(*m_currentGaugeUnlockableReward))
            m_currentGaugeUnlockableReward = firstLocked;
        return;
    }
    if (!d.HasRandomUnlockableContentRemaining()) {
        m_currentGaugeUnlockableReward = nullptr;
        return;
    }
    // Draws again while the pick is already unlocked; a null draw ends the loop and leaves no
    // reward.
    while (!m_currentGaugeUnlockableReward || d.IsContentUnlocked(*m_currentGaugeUnlockableReward)) {
        m_currentGaugeUnlockableReward = d.SelectRandomUnlockableContent();
        if (!m_currentGaugeUnlockableReward) return;
    }
}

// Moves the backdrop to one of the two colours in m_modalColorOffOn, so colourIndex must be 0
// (off) or 1 (on).
void WinPanel::FadeModal(int colourIndex, float duration)
{
    // The running fade is ended first, also for an instant change; otherwise it would go on
    // writing over the new colour.
    m_modalTween.Kill();
    if (!m_modalImg) return;
    engine::ui::Image* img = m_modalImg;
    const glm::vec4 target = m_modalColorOffOn[colourIndex];
    if (duration <= 0.f) {
        img->color(target);
        return;
    }
    // Runs on real time, so a changed time scale neither slows nor stops the fade.
    m_modalTween = engine::tween::To([img] { return img->color(); }, [img](glm::vec4 c) { img->color(c); }, target, duration)
                       .SetEase(engine::tween::Ease::Linear)
                       .SetUpdate(engine::tween::UpdateMode::RealTime)
                       .SetTarget(this);
}

void WinPanel::ResetToHiddenValue()
{
    if (m_titleBanner) m_titleBanner->ResetToHiddenAnimation();
    FadeModal(0, 0.f);
    if (m_btnContainerMove) m_btnContainerMove->SetVisible(false, true);
    if (m_resultScreenDetails) {
        if (m_resultScreenDetails->m_itemUnlockGaugeMoveAndFade)
            m_resultScreenDetails->m_itemUnlockGaugeMoveAndFade->node()->SetActive(appConfig().enableWinPanelUnlockItemGauge);
        m_resultScreenDetails->ResetToHiddenValues();
    }
}

engine::Routine WinPanel::ShowPanelCR(float _delay, bool _instant)
{
    // Stored because ButtonStepCR may start much later, from the summary's callback, and still has
    // to know whether to skip its delay and animation.
    m_showInstant = _instant;
    if (UIManager()) UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    FadeModal(1, 1.f);
    if (m_titleBanner) m_titleBanner->PlayShowAnimation(_instant);
    // The summary runs as its own coroutine and is not awaited, so the burst below plays while it
    // is still showing.
    if (m_resultScreenDetails) StartCoroutine(m_resultScreenDetails->ShowInfoCR(_instant, m_collectedCurrency));
    else StartCoroutine(ButtonStepCR());
    if (m_burstPS) {
        if (!_instant) co_await engine::WaitForSeconds(0.1f);
        // Stopped first so that the burst starts over if it is still playing from before.
        m_burstPS->Stop();
        m_burstPS->Play();
    }
}

engine::Routine WinPanel::ButtonStepCR()
{
    if (!m_showInstant) co_await engine::WaitForSeconds(m_btnContainerShowDelay);
    CanClick(true);
    // Asked again because a video may have become ready, or stopped being so, since OnEnable.
    ShowCollectButton();
    if (m_btnContainerMove) m_btnContainerMove->SetVisible(true, m_showInstant);
    const ApplicationSettings& app = appConfig();
    const bool fiveFold = m_fiveFoldCollectBtn && m_fiveFoldCollectBtn->node()->activeSelf();
    // The refusal is offered only beside the five-fold button, as the plain one already pays
    // without a video. While enableFakeRV is on and fakeRVclaimMultiplierUsed is still false, it
    // is not started at all.
    if (fiveFold && (Session::datas().fakeRVclaimMultiplierUsed() || !app.enableFakeRV))
        m_noThanksRoutine = StartCoroutine(NoThanksAppearCR());
}

// Counts the delay only in frames where clicks are allowed, so the time a video or a payout holds
// the lock does not bring the button closer. A delay of 0 shows it at once.
engine::Routine WinPanel::NoThanksAppearCR()
{
    for (float t = 0.f; t < Session::config().ui.noThankBtnApparitionDelay;) {
        co_await engine::NextFrame();
        if (CanClick()) t += engine::Time::deltaTime();
    }
    SetActive(m_noThanksBtn, true);
    m_noThanksRoutine = {};
}

// Locks clicks before any wait, so nothing can be collected while the panel leaves. An instant
// hide skips the animations and goes straight to OnHideFinished.
engine::Routine WinPanel::HidePanelCR(float _delay, bool _instant)
{
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    if (!_instant) {
        FadeModal(0, 0.5f);
        if (m_titleBanner) m_titleBanner->PlayHideAnimation(false);
        if (m_btnContainerMove) m_btnContainerMove->SetVisible(false, false);
        co_await engine::WaitForSeconds(m_hideDuration);
    }
    OnHideFinished();
}

void WinPanel::OnClickCollect()
{
    if (!CanClick()) return;
    // CollectCR takes the click lock itself, as its first step.
    StartCoroutine(CollectCR(m_collectedCurrency, m_normalCollectBtn));
}

void WinPanel::OnClickFiveFoldCollect()
{
    if (!CanClick()) return;
    // Locked before the video is requested, so that a second press cannot ask for another. The
    // lock stays until the result arrives: a reward passes it on to CollectCR, any other result
    // releases it.
    CanClick(false);
    ASceneManager* scene = Nimbo::Scene::ASceneManager::Current();
    // The result can come after the panel is gone, so the callback holds a weak reference and does
    // nothing then.
    auto onResult = [self = engine::Weak<WinPanel>(this)](AdsManagement::RewardedVideoEvent result) {
        WinPanel* panel = self.get();
        if (!panel) return;
        if (result == AdsManagement::RewardedVideoEvent::Rewarded)
            panel->StartCoroutine(
                panel->CollectCR(engine::SaturatingMul(panel->m_collectedCurrency, kFiveFold), panel->m_fiveFoldCollectBtn));
        else panel->CanClick(true);
    };
    // With no scene, or when the request is turned down, clicks are given back here; otherwise the
    // panel would stay locked.
    if (!scene || !scene->ShowRewardedVideo(onResult, kFiveFoldPlacement)) CanClick(true);
}

// Credits the amount, then counts the button's text down to 0 and moves on. The countdown is only
// display: with 500 over 1 second, the button reads 375 once a quarter second has passed.
engine::Routine WinPanel::CollectCR(std::uint64_t amount, SkinnedPushButton* button)
{
    CanClick(false);
    const float duration = Session::config().ui.WinPanelCounterGainTimer;
    // Credited before the first wait, so a countdown cut short by the panel closing costs the
    // player nothing.
    Session::AddCurrency(MainCurrency(), amount, FeedbackFlags::Haptic | FeedbackFlags::Sound);
    engine::ui::UIParticleSystem* ps = button && button->Skin() ? button->Skin()->m_clickPS : nullptr;
    if (ps) ps->Play();
    for (float t = duration; t > 0.f;) {
        t -= engine::Time::unscaledDeltaTime();
        const float left = t / duration;
        // Leaves before a negative share is converted to an unsigned number.
        if (left < 0.f) break;
        // A share below one stays below the limit, where the double still fits the counter.
        const std::uint64_t shown =
            left >= 1.f ? amount : static_cast<std::uint64_t>(std::nearbyint(static_cast<double>(amount) * left));
        if (button) button->CounterText(std::to_string(shown));
        co_await engine::NextFrame();
    }
    // The loop can end without having drawn 0, or not run at all when the duration is 0, so the
    // last value is written here.
    if (button) button->CounterText("0");
    if (ps) ps->Stop();
    co_await engine::WaitForSecondsRealtime(0.6f);
    OpenNextPanel();
}

void WinPanel::OnClickNoThanks()
{
    if (!CanClick()) return;
    StartCoroutine(NoThanksCR());
}

// Pays the plain amount without the multiplier. The summary's counter runs down to 0 instead of a
// button's, and the waits cover the same duration passed to it plus the pause CollectCR also
// makes.
engine::Routine WinPanel::NoThanksCR()
{
    CanClick(false);
    co_await engine::WaitForSecondsRealtime(0.2f);
    Session::AddCurrency(MainCurrency(), m_collectedCurrency, FeedbackFlags::Haptic | FeedbackFlags::Sound);
    const float duration = Session::config().ui.WinPanelCounterGainTimer;
    if (m_resultScreenDetails && m_resultScreenDetails->CurrencyGainCounterDisplay())
        m_resultScreenDetails->CurrencyGainCounterDisplay()->UpdateDisplay(0.0, "", "", duration, false, "0");
    co_await engine::WaitForSecondsRealtime(duration);
    co_await engine::WaitForSecondsRealtime(0.6f);
    OpenNextPanel();
}

void WinPanel::OpenNextPanel()
{
    if (!UIManager()) return;
    // The flow is looked up when the callback runs, not when the fade is asked for, so one
    // destroyed in between is simply skipped.
    UIManager()->OpenPanelWithFade<MainPanel>([] {
        if (GameFlow* gm = GameFlow::Current()) gm->SetTargetLevelAndLoadLevel();
    });
}

} // namespace Nimbo::Scene::MainScene::UI
