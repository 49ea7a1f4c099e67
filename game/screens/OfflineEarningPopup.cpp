/*
 * Turns time away into a single soft currency payment. The offer component waits for a UTC time, a
 * UI manager and a ready grid, then computes the offer, saves it as pending and hands it to the
 * popup. The popup credits it once, plain or doubled, and clears the pending record. Both sides
 * share the stored quit time and that record, so each must be updated along with the other before
 * saving. Between offers, the component keeps the quit time moving while the game runs.
 */
#include "game/screens/OfflineEarningPopup.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/uikit/Text.h"
#include "game/ui/ASceneManager.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/common/MathHelper.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/Turret.h"
#include "game/save/GameDatas.h"
#include "game/ui/AUIManager.h"
#include "game/ui/PushButton.h"

namespace Nimbo::Scene::MainScene::UI {

namespace {
constexpr const char* kSoft = "Soft";
}

void OfflineEarningPopup::Awake()
{
    AUIPopup::Awake();
    if (m_collectButton) m_collectClick = m_collectButton->Subscribe([this] { OnCollectClicked(); });
    if (m_doubleButton) m_doubleClick = m_doubleButton->Subscribe([this] { OnDoubleClicked(); });
}

void OfflineEarningPopup::Init(const OfflineEarnings::Offer& offer)
{
    m_offer = offer;
    // An empty offer counts as already collected, so Credit ignores it and a later offer isn't
    // held back.
    m_collected = offer.amount == 0;
    if (m_amountText) m_amountText->text("+" + MathHelper::ConvertToEngineeringNotation(offer.amount, 3, 3));
    if (m_awayText) m_awayText->text("Away for " + DurationText(offer.secondsAway));
    if (m_capText) m_capText->text("Turrets earn for up to " + std::to_string(offer.capHours) + " h");
    VideoMessage("");
}

void OfflineEarningPopup::OnCollectClicked()
{
    if (!CanClick()) return;
    Credit(m_offer.amount);
}

void OfflineEarningPopup::OnDoubleClicked()
{
    // Credit would refuse a second payment anyway; checking here avoids asking for a video that
    // could pay nothing.
    if (!CanClick() || m_collected) return;
    Scene::ASceneManager* scene = Nimbo::Scene::ASceneManager::Current();
    // The video's result can arrive after the popup is destroyed, hence the weak reference.
    const engine::Weak<OfflineEarningPopup> self(this);
    const auto onResult = [self](AdsManagement::RewardedVideoEvent result) {
        if (OfflineEarningPopup* popup = self.get()) popup->OnDoubleResult(result);
    };
    if (!scene || !scene->ShowRewardedVideo(onResult, kDoublePlacement)) VideoMessage("No video right now");
}

void OfflineEarningPopup::OnDoubleResult(AdsManagement::RewardedVideoEvent result)
{
    if (result != AdsManagement::RewardedVideoEvent::Rewarded) {
        VideoMessage("No video reward: collect is still yours");
        return;
    }
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    // Doubling saturates instead of wrapping around: 150 pays 300, while anything above half the
    // maximum pays the maximum.
    Credit(m_offer.amount > max / 2 ? max : m_offer.amount * 2);
}

void OfflineEarningPopup::Credit(std::uint64_t amount)
{
    if (m_collected) return;
    m_collected = true;
    Session::AddCurrency(kSoft, amount);
    // The time away is paid: a restart before the next save must not pay it again.
    GameDatas& datas = Session::datas();
    // Taking the later of the two times keeps the stored one from moving back when the clock does.
    datas.lastApplicationQuitTime(std::max(datas.lastApplicationQuitTime(), OfflineEarnings::Now()));
    // Left in place, the record would be added to the next offer and paid again.
    datas.savedDatas().pendingOfflineEarnings = {};
    Session::SaveGameDatas();
    Close();
}

void OfflineEarningPopup::VideoMessage(const char* text)
{
    if (m_videoMessageText) m_videoMessageText->text(text);
}

std::string OfflineEarningPopup::DurationText(std::uint32_t seconds)
{
    const std::uint32_t minutes = seconds / 60;
    // Whole units only, rounded down: 11520 s is 192 min, shown as "3 h 12 min". Under a minute
    // reads "0 min", and from 48 h only days remain, so 50 h reads "2 days".
    const std::uint32_t hours = minutes / 60;
    if (hours == 0) return std::to_string(minutes) + " min";
    if (hours >= 48) return std::to_string(hours / 24) + " days";
    return std::to_string(hours) + " h " + std::to_string(minutes % 60) + " min";
}

void OfflineEarningsOffer::Start()
{
    m_utcUpdated = Session::onUTCTimeUpdated.Subscribe([this] { m_pending = true; });
    // The time may have been set before this subscription, in which case the current state starts
    // the first check.
    m_pending = Session::utcInitialized();
}

bool OfflineEarningsOffer::GridReady() const
{
    GameFlow* game = GameFlow::Current();
    if (!GameFlow::levelLoaded || !game || !game->mergeArea) return false;
    // Each turret takes its level from its tile before its first frame.
    for (MergeObject* mo : game->mergeArea->GetAllCurrentMergeObjects()) {
        auto* turret = mo ? mo->GetComponent<Turret>() : nullptr;
        // A level of 0 or less means the turret hasn't taken its tile's level yet, so the earnings
        // can't be computed from it.
        if (turret && turret->Level() <= 0) return false;
    }
    return true;
}

void OfflineEarningsOffer::KeepQuitTimeCurrent() const
{
    // Time in the background is time away: the resume's offer settles it first.
    const engine::Engine* running = engine::Engine::Instance();
    if (!running || running->applicationPaused() || running->pauseDeliveryPending()) return;
    GameDatas& datas = Session::datas();
    const std::uint32_t now = OfflineEarnings::Now();
    const std::uint32_t stored = datas.lastApplicationQuitTime();
    // A clock set back leaves the stored time alone until it catches up.
    if (now <= stored) return;
    // Beside a change already waiting; alone, on a still screen, only now and then.
    if (datas.hasUnsavedChanges() || now - stored >= kIdleQuitStamp) datas.lastApplicationQuitTime(now);
}

void OfflineEarningsOffer::OnApplicationPause(bool paused)
{
    if (!paused) m_pending = true;
}

void OfflineEarningsOffer::Update()
{
    if (!m_pending) {
        if (Session::utcInitialized()) KeepQuitTimeCurrent();
        return;
    }
    if (!m_uiManager || !Session::utcInitialized() || !GridReady()) return;
    // Cleared before the offer is computed, so one launch or resume is handled once, even when it
    // yields nothing. From the next frame, Update goes back to moving the quit time.
    m_pending = false;
    auto* popup = m_uiManager->GetPopup<OfflineEarningPopup>();
    if (!popup->collected()) return; // the earlier offer is still on screen or queued
    GameDatas& datas = Session::datas();
    const std::uint32_t now = OfflineEarnings::Now();
    PendingOfflineEarnings& pending = datas.savedDatas().pendingOfflineEarnings;
    const OfflineEarnings::Offer offer =
        OfflineEarnings::WithPending(OfflineEarnings::WaitingFor(datas.lastApplicationQuitTime(), now), pending);
    if (offer.amount == 0) return;
    // On screen, the offer is owed: saved with the time it pays for, so a quit
    // or a kill before Collect adds it to the next offer instead of losing it.
    pending = {offer.amount, offer.secondsAway, offer.secondsPaid};
    // The offer covers the time up to now, so the quit time moves with it; otherwise the next
    // offer would count the same period again on top of the pending amount.
    datas.lastApplicationQuitTime(std::max(datas.lastApplicationQuitTime(), now));
    Session::SaveGameDatas();
    popup->Init(offer);
    m_uiManager->OpenPopup(popup);
}

} // namespace Nimbo::Scene::MainScene::UI
