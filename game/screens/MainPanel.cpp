/*
 * Drives the home screen between levels. Awake wires buttons and events and hides the blocks,
 * ShowPanelCR brings them in, and OnShowFinished pays a lost level's debt, offers the daily gift
 * and only then listens for the starting slide. The daily gift lives in the save from offer to
 * claim, so the two steps need no other shared state. Upgrade taps arrive through a static event
 * and end in ApplyUpgrade, either after payment or after a rewarded video. The start button, the
 * slide and the skip option meet in OnClickStartBtn, which opens the HUD and starts play.
 */
#include "game/screens/MainPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Node.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiTweens.h"
#include "game/ui/ASceneManager.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/session/GameFlow.h"
#include "game/config/GameConfig.h"
#include "game/common/MathHelper.h"
#include "game/config/UnlockableContent.h"
#include "game/gameplay/LoginCalendar.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/gameplay/SlideArea.h"
#include "game/save/GameDatas.h"
#include "game/screens/GamePanel.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/screens/LoginCalendarStrip.h"
#include "game/screens/LosePopup.h"
#include "game/screens/NicknameGenerator.h"
#include "game/screens/ProgressWords.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/UpgradePopup.h"
#include "game/screens/UpgradeContainer.h"
#include "game/ui/AUIManager.h"
#include "game/ui/MoneyTopCanvas.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/PushButton.h"
#include "game/ui/SkinnedPushButton.h"
#include "game/screens/SettingsPopup.h"
#include "game/session/Unlocks.h"
#include "game/session/Upgrades.h"

namespace Nimbo::Scene::MainScene::UI {

using engine::tween::Ease;
using engine::tween::UpdateMode;

void MainPanel::Awake()
{
    AUIPanel::Awake();
    if (m_upgraderMoveAndFade) m_upgraderMoveAndFade->node()->SetActive(Session::config().application.enableUpgraders);
    // When a slide starts the game, the modal image lets touches through and the start button is
    // hidden, so the finger can reach the slide area.
    if (m_modalImg) m_modalImg->raycastTarget = !m_useSlideAreaToStart;
    if (m_startBtn) {
        m_startBtn->node()->SetActive(!m_useSlideAreaToStart);
        m_startClick = m_startBtn->Subscribe([this] { OnClickStartBtn(); });
    }
    if (m_settingsBtn) m_settingsClick = m_settingsBtn->Subscribe([this] { OnClickSettingsBtn(); });
    // Has to be read before ResetToHiddenValue, which sets the image's alpha to 0; ShowPanelCR
    // fades back to the alpha kept here.
    if (m_modalImg) m_modalColor = m_modalImg->color();
    ResetToHiddenValue();
    // With the skip option a loaded level starts by itself, as if the start button had been
    // pressed.
    if (m_skipMainPanel) m_skipStart = GameFlow::onLevelLoaded.Subscribe([this] { OnClickStartBtn(); });
    if (m_shopBtn) m_shopClick = m_shopBtn->Subscribe([this] { OnClickShopBtn(); });
    if (m_upgradePopupBtn) m_upgradePopupClick = m_upgradePopupBtn->Subscribe([this] { OnClickUpgradePopupBtn(); });
    m_upgradeClicked = UpgradeContainer::onUpgradeCLickedAction.Subscribe(
        [this](const std::string& currency, int type, bool isRV) { OnUpgradeClicked(currency, type, isRV); });
    // Changes made while the panel is hidden are ignored here, because OnEnable refreshes the
    // badge when it comes back.
    m_badgeCurrency = Session::onCurrencyChange.Subscribe([this](const std::string&, std::uint64_t) {
        if (node()->activeInHierarchy()) UpdateShopBadge();
    });
    m_badgeEquip = GameDatas::onEquipUnlockableContent.Subscribe([this](UnlockableContent*) {
        if (node()->activeInHierarchy()) UpdateShopBadge();
    });
}

void MainPanel::OnDestroy()
{
    m_modalTween.Kill();
    m_fadeContainerTween.Kill();
}

void MainPanel::OnEnable()
{
    if (UIManager()) UIManager()->SetCurrentPanelAsRoot();
    if (m_settingsBtn) m_settingsBtn->node()->SetActive(Session::config().application.enableSettings);
    if (m_levelProgressionContainer && m_levelProgressionContainer->node()->activeInHierarchy())
        m_levelProgressionContainer->UpdateProgress();
    if (m_shopBtn) m_shopBtn->node()->SetActive(Session::config().application.enableShop);
    UpdatePlayerInfos();
    UpdateShopBadge();
}

void MainPanel::UpdateShopBadge()
{
    if (!m_shopBtn) return;
    if (Session::datas().HasShopPurchaseAvailable()) m_shopBtn->ShowNotification("!");
    else m_shopBtn->HideNotification();
}

void MainPanel::OnClickSettingsBtn()
{
    if (UIManager()) UIManager()->OpenPopup<SettingsPopup>(0.f, false)->Init();
}

void MainPanel::UpdatePlayerInfos()
{
    // With the player block switched off nothing is filled in, so a new player's name is drawn
    // only once the block is on screen. A panel without such a block goes on.
    if (m_playerContainerMoveAndFade && !m_playerContainerMoveAndFade->node()->activeInHierarchy()) return;
    GameDatas& d = Session::datas();
    // A new player is given a name of the list, kept from then on.
    if (d.playerName().empty()) d.playerName(NicknameGenerator::GetRandomNickname());
    if (m_playerNameText) m_playerNameText->text(d.playerName());
    if (m_playerRankText) m_playerRankText->text(ProgressWords::World(GameFlow::WorldOf(d.CurrentPlanetIndex())));
}

void MainPanel::FadeModal(float alpha, float duration)
{
    // An older fade would keep writing its own alpha over the new one, so it goes first, even when
    // the change is immediate.
    m_modalTween.Kill();
    if (!m_modalImg) return;
    engine::ui::Image* img = m_modalImg;
    glm::vec4 c = img->color();
    if (duration <= 0.f) {
        c.a = alpha;
        img->color(c);
        return;
    }
    // Each step reads the colour again and replaces only its alpha, so a tint changed during the
    // fade is kept.
    m_modalTween = engine::tween::To([img] { return img->color().a; },
                                     [img](float a) {
                                         glm::vec4 col = img->color();
                                         col.a = a;
                                         img->color(col);
                                     },
                                     alpha, duration)
                       .SetEase(Ease::Linear)
                       .SetUpdate(UpdateMode::RealTime)
                       .SetTarget(this);
}

void MainPanel::FadeGroup(float alpha, float duration)
{
    // A group that is switched off is left as it is.
    if (!m_fadeGroup || !m_fadeGroup->node()->activeSelf()) return;
    m_fadeContainerTween.Kill();
    engine::ui::CanvasGroup* g = m_fadeGroup;
    if (duration <= 0.f) {
        g->alpha = alpha;
        return;
    }
    m_fadeContainerTween = engine::ui::FadeTo(*g, alpha, duration)
                               .SetEase(Ease::Linear)
                               .SetUpdate(UpdateMode::RealTime)
                               .SetTarget(this);
}

// Blocks whose own node is off are passed over, such as the upgrader block when the configuration
// disables it.
void MainPanel::SetBlocksVisible(bool visible, bool instant)
{
    for (Nimbo::UI::MoveAndFadeRect* m : {m_levelProgressionContainerMoveAndFade, m_playerContainerMoveAndFade, m_upgraderMoveAndFade})
        if (m && m->node()->activeSelf()) m->SetVisible(visible, instant);
}

void MainPanel::ResetToHiddenValue()
{
    AUIPanel::ResetToHiddenValue();
    FadeModal(0.f, 0.f);
    FadeGroup(0.f, 0.f);
    SetBlocksVisible(false, true);
}

engine::Routine MainPanel::ShowPanelCR(float _delay, bool _instant)
{
    // Set before the delay, so the game counts as being in the menu while the panel is still
    // waiting to appear.
    if (GameFlow* gm = GameFlow::Current()) gm->gameState(GameFlow::GameState::InMenu);
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    if (UIManager()) UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    FadeModal(m_modalColor.a, _instant ? 0.f : 0.5f);
    // Raised while the menu shows and put back to 0 in HidePanelCR, which gives the view back to
    // the level's cameras.
    if (m_homeCamera) m_homeCamera->priority(100);
    SetContainerVisible(true, _instant);
    FadeGroup(1.f, _instant ? 0.f : 0.3f);
    SetBlocksVisible(true, _instant);
    // Matches the modal's 0.5 s fade, the longest of the fades started here, so OnShowFinished
    // comes once the image is in place.
    if (!_instant) co_await engine::WaitForSeconds(0.5f);
    OnShowFinished();
}

void MainPanel::OnShowFinished()
{
    LosePopup::ClaimPendingReward();
    OfferDailyGift();
    // Subscribed only now, so a swipe during the show animation does not start the level.
    // OnClickStartBtn drops it again.
    if (m_useSlideAreaToStart && m_slideArea)
        m_slideStart = m_slideArea->onHorizontalSlideAction.Subscribe([this] { OnClickStartBtn(); });
    AUIPanel::OnShowFinished();
}

engine::Routine MainPanel::HidePanelCR(float _delay, bool _instant)
{
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    if (UIManager()) UIManager()->HideTopCanvas<MoneyTopCanvas>();
    FadeModal(0.f, _instant ? 0.f : 0.3f);
    if (m_homeCamera) m_homeCamera->priority(0);
    SetContainerVisible(false, _instant);
    FadeGroup(0.f, _instant ? 0.f : 0.3f);
    SetBlocksVisible(false, _instant);
    co_await engine::WaitForSecondsRealtime(m_hideDuration);
    OnHideFinished();
}

namespace {

// The save is outside input: a pending item names an existing one or none.
UnlockableContent* PendingContent(const PendingDailyGift& gift)
{
    // Both numbers are checked before the cast and the lookup. A money gift carries -1 for each
    // and so yields null, as does an index past the end of its list. The pointer returned is
    // borrowed from the game data.
    if (gift.contentType < 0 || gift.contentType > static_cast<int>(UnlockableContentType::ACCESSORIES) || gift.contentIndex < 0)
        return nullptr;
    const auto type = static_cast<UnlockableContentType>(gift.contentType);
    const auto& all = Session::datas().GetUnlockableContentArray(type);
    return static_cast<std::size_t>(gift.contentIndex) < all.size() ? all[static_cast<std::size_t>(gift.contentIndex)].get() : nullptr;
}

} // namespace

// Offers at most one gift per show: the one still pending in the save, or the one the calendar has
// due today. Money and items take the same path, and nothing is credited here; that waits for
// ClaimDailyGift.
void MainPanel::OfferDailyGift()
{
    GameDatas& d = Session::datas();
    if (!Session::config().application.enableDailyGift || !UIManager()) return;
    auto* popup = UIManager()->GetPopup<ItemUnlockPopup>();
    // An open popup keeps its present gift and its onClosed callback.
    if (!popup || popup->node()->activeSelf()) return;
    SavedDatas& saved = d.savedDatas();
    PendingDailyGift& pending = saved.pendingDailyGift;
    // A pending gift is offered again as it stands. The calendar is asked only when there is none,
    // so an unclaimed gift does not move the day on.
    if (!pending.any()) {
        const std::uint32_t today = LoginCalendar::DayOf(OfflineEarnings::Now());
        saved.loginCalendarDate = LoginCalendar::CreditedDate(saved.loginCalendarDate, saved.lastDailyGiftDate);
        // The first session is the tutorial's: its first show starts the clock,
        // and the calendar's first day greets the player who comes back a day later.
        if (saved.loginCalendarDate == 0) {
            d.UpdateLastDailyGiftDate();
            saved.loginCalendarDate = today;
            return;
        }
        saved.loginCalendarDate = LoginCalendar::BoundedLastDate(saved.loginCalendarDate, today);
        const int day = LoginCalendar::DueDay(saved.loginCalendarDate, saved.loginCalendarDay, today);
        // Day 0 means nothing is due yet, so the stored day stays and no gift is made.
        if (day == 0) return;
        d.UpdateLastDailyGiftDate();
        saved.loginCalendarDay = day;
        saved.loginCalendarDate = today;
        pending = LoginCalendar::GiftFor(day);
    }
    // The gift, its day and the day's date are saved together while it is on
    // screen: a quit or a kill before the claim offers the same gift again.
    Session::SaveGameDatas();
    UnlockableContent* content = PendingContent(pending);
    // Checked on each offer, because an item left pending may have been unlocked in the meantime.
    const bool isItem = content && !d.IsContentUnlocked(content->unlockableContentType, content->index);
    if (isItem) popup->Init(*content);
    else {
        // An item that is gone or already owned since is given as money.
        if (pending.soft == 0) pending = {-1, -1, LoginCalendar::MoneyNow(saved.loginCalendarDay)};
        popup->Init(pending.soft);
    }
    // Must follow Init, which hides the strip and writes the description that a money gift
    // replaces here. The lower bound of 1 covers a pending gift whose stored day is still 0.
    ShowCalendar(*popup, std::max(1, saved.loginCalendarDay), isItem);
    // Captures nothing: the claim reads the gift from the save and does not depend on this panel.
    // It is set before the popup opens, so no close can come without it.
    popup->onClosed = [] { ClaimDailyGift(); };
    UIManager()->OpenPopup<ItemUnlockPopup>();
}

// Writes one label per day. On day 3 with a money gift, days 1 and 2 read DONE, day 3 shows the
// pending amount, later days show what they would pay now, and the last day reads ITEM while there
// is still an item to win. The description becomes "Day 3 of 7. Tomorrow: day 4!".
void MainPanel::ShowCalendar(ItemUnlockPopup& popup, int today, bool todayIsItem)
{
    if (!popup.m_calendarStrip) return;
    std::array<std::string, LoginCalendarStrip::kDays> rewards;
    const bool itemLeft = Session::datas().HasRandomUnlockableContentRemaining();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        const bool item = day == today ? todayIsItem : day == LoginCalendar::kDays && itemLeft;
        // Today's figure comes from the pending gift and is not worked out again, so the strip
        // shows the amount the claim will pay.
        const std::uint64_t money = day == today ? Session::datas().savedDatas().pendingDailyGift.soft : LoginCalendar::MoneyNow(day);
        rewards[i] = day < today ? "DONE" : item ? "ITEM" : MathHelper::ConvertToEngineeringNotation(money, 3, 3);
    }
    popup.m_calendarStrip->Show(today, rewards);
    // An item keeps the line that says what it is.
    if (popup.m_descriptionText && !todayIsItem)
        popup.m_descriptionText->text(today < LoginCalendar::kDays ? "Day " + std::to_string(today) + " of 7. Tomorrow: day " +
                                                                         std::to_string(today + 1) + "!"
                                                                   : std::string("Week done! Day 1 tomorrow."));
}

void MainPanel::ClaimDailyGift()
{
    GameDatas& d = Session::datas();
    // Copied and cleared before anything is credited, so a second call does not grant the same
    // gift again. An item takes precedence over money, and the save at the end stores the credit
    // and the cleared gift together.
    const PendingDailyGift gift = d.savedDatas().pendingDailyGift;
    d.savedDatas().pendingDailyGift = {};
    if (UnlockableContent* content = PendingContent(gift)) Unlocks::Unlock(content->unlockableContentType, content->index, 0);
    else if (gift.soft > 0)
        Session::AddCurrency(Session::config().meta.mainCurrency
                                            ? Session::config().meta.mainCurrency->name()
                                            : std::string("Soft"),
                                        gift.soft, FeedbackFlags::Haptic | FeedbackFlags::Sound);
    Session::SaveGameDatas();
}

void MainPanel::OnUpgradeClicked(const std::string& _currencyname, int _type, bool _isRV)
{
    // The type comes from an event and is used as an index later, so it is checked against the
    // configured upgraders first.
    if (!CanClick() || _type < 0 ||
        static_cast<std::size_t>(_type) >= Session::config().meta.upgraderConfigArray.size())
        return;
    // Remembered in a member because the video's result arrives later and carries no type.
    m_upgradeTypeClicked = _type;
    if (_isRV) {
        CanClick(false);
        Scene::ASceneManager* scene = Nimbo::Scene::ASceneManager::Current();
        auto onResult = [self = engine::Weak<MainPanel>(this)](AdsManagement::RewardedVideoEvent result) {
            if (MainPanel* panel = self.get()) panel->UpgradeClaimRV(result);
        };
        // Clicks are off while the video is awaited; with no scene or a refused request no result
        // will come, so they are turned back on here.
        if (!scene || !scene->ShowRewardedVideo(onResult, AdsManagement::Placement::FreeUpgrade)) CanClick(true);
        return;
    }
    GameDatas& d = Session::datas();
    if (!d.IsUpgradeInfinite(_type) && d.IsUpgradeMaxed(_type)) return;
    const std::uint64_t price = d.GetCurrentUpgradePrice(_type);
    // The card hides its money button while the money is short; a tap that
    // still gets here buys nothing.
    if (d.GetCurrencyValue(_currencyname) < price) return;
    Session::RemoveCurrency(_currencyname, price, FeedbackFlags::Haptic | FeedbackFlags::Sound);
    ApplyUpgrade();
}

void MainPanel::UpgradeClaimRV(AdsManagement::RewardedVideoEvent adEvent)
{
    if (adEvent == AdsManagement::RewardedVideoEvent::Rewarded) ApplyUpgrade();
    else if (adEvent == AdsManagement::RewardedVideoEvent::Failed) CanClick(true);
}

void MainPanel::ApplyUpgrade()
{
    // Comes first so that the early returns below also leave the panel clickable after a video.
    CanClick(true);
    GameDatas& d = Session::datas();
    const int index = m_upgradeTypeClicked;
    const auto& upgraders = Session::config().meta.upgraderConfigArray;
    if (index < 0 || static_cast<std::size_t>(index) >= upgraders.size()) return;
    // Repeated here because the video path returns from OnUpgradeClicked before its own check for
    // a maxed upgrade.
    if (!d.IsUpgradeInfinite(index) && d.IsUpgradeMaxed(index)) return;
    if (const auto& asset = upgraders[static_cast<std::size_t>(index)].upgradeAsset) Upgrades::Upgrade(*asset);
    // Sent after the upgrade, so listeners read the new level.
    onUpgradeApplied.Invoke(index);
}

void MainPanel::OnClickShopBtn()
{
    if (UIManager()) UIManager()->OpenPanel<ShopPanel>(0.f, false, true, true, false, true);
}

void MainPanel::OnClickUpgradePopupBtn()
{
    if (!UIManager() || !CanClick()) return;
    auto* popup = UIManager()->OpenPopup<UpgradePopup>();
    if (!popup) return;
    std::vector<UpgradeAsset*> upgrades;
    // The popup gets borrowed pointers; the session's assets keep ownership.
    for (const auto& a : Session::assets().powerUpgradeAssets) upgrades.push_back(a.get());
    popup->Init(upgrades);
}

void MainPanel::OnClickStartBtn()
{
    // Dropped first, so further slide events cannot open the HUD a second time.
    if (m_useSlideAreaToStart) m_slideStart.Unsubscribe();
    if (!UIManager()) return;
    auto* hud = UIManager()->OpenPanel<GamePanel>(0.f, false, true, false, false, true);
    // The HUD is prepared before play begins, so Init has to stay ahead of StartGame.
    hud->Init();
    hud->StartGame();
}

} // namespace Nimbo::Scene::MainScene::UI
