/*
 * Presents the unlockable content as tabs and pages of buttons, and handles equipping, random
 * purchases and unlocking by video. Awake makes the tabs, with the tab index doubling as the
 * content type, so m_currentTabIndex selects the lists, the prices and the preview alike. Tab
 * taps, arrows and purchases set the page index and then go through CreateAndShowPage, which
 * rebuilds the buttons, price, arrows and preview. Equipping is announced by GameDatas, and the
 * panel listens to that to refresh the preview. When the hide ends, the buttons and preview
 * objects are destroyed and the coroutines stopped.
 */
#include "game/screens/ShopPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/physics/Layers.h"
#include "engine/tween/NodeTweens.h"
#include "engine/uikit/GridLayoutGroup.h"
#include "engine/uikit/LayoutGroup.h"
#include "game/ui/ASceneManager.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/config/UnlockableContent.h"
#include "game/gameplay/SlideArea.h"
#include "game/gameplay/Cosmetics.h"
#include "game/save/GameDatas.h"
#include "game/screens/ShopPagePoints.h"
#include "game/screens/ShopPreviewContainer.h"
#include "game/screens/ShopTabBtn.h"
#include "game/screens/SkinBtn.h"
#include "game/services/RewardedVideoEvent.h"
#include "game/ui/AUIManager.h"
#include "game/ui/MoneyTopCanvas.h"
#include "game/ui/PushButton.h"
#include "game/ui/SkinnedPushButton.h"
#include "game/session/Unlocks.h"

namespace Nimbo::Scene::MainScene::UI {

using engine::tween::Ease;
using Type = UnlockableContentType;
using Inst = UnlockableContentInstantiationType;

namespace {
const std::vector<UnlockableContentInfo>& Infos() { return Session::assets().unlockableContentInfoArray; }
GameDatas& Datas() { return Session::datas(); }
std::string TypeName(int type)
{
    return ToString(static_cast<UnlockableContentType>(type));
}
} // namespace

// Sorts one type's items into the video list and the ordinary list, then works out how many pages
// they need. It starts from empty lists, so it can be run again whenever ownership may have
// changed.
void ShopTabContent::InitTabContent(const UnlockableContentInfo& contentInfo, int btnCountPerPage)
{
    m_classic_Assets.clear();
    m_RV_Assets.clear();
    std::vector<UnlockableContent*> missions, tournaments;
    GameDatas& d = Datas();
    for (const auto& item : contentInfo.unlockableContentArray) {
        switch (item->claimType) {
        case ClaimType::Shop: m_classic_Assets.push_back(item.get()); break;
        case ClaimType::RV: m_RV_Assets.push_back(item.get()); break;
        case ClaimType::Mission: missions.push_back(item.get()); break;
        case ClaimType::Tournament: tournaments.push_back(item.get()); break;
        case ClaimType::WinPanel:
            // Win panel items stay out of the shop until they are owned, which is why the lists
            // are rebuilt in OnEnable.
            if (d.IsContentUnlocked(*item)) m_classic_Assets.push_back(item.get());
            break;
        default: break;
        }
    }
    // Missions and then tournaments go behind the items collected so far, whatever their order in
    // the source array, so the directly sold items fill the first pages.
    m_classic_Assets.insert(m_classic_Assets.end(), missions.begin(), missions.end());
    m_classic_Assets.insert(m_classic_Assets.end(), tournaments.begin(), tournaments.end());
    // Keeps a page size of zero or less from causing a division by zero below.
    const int perPage = std::max(1, btnCountPerPage);
    // Both page counts round up. Five video items at two a page give (5 + 1) / 2 = 3 pages; with
    // six buttons a page, 13 ordinary items give (13 + 5) / 6 = 3.
    const int rvPages = (static_cast<int>(m_RV_Assets.size()) + 1) / 2;
    const int classicPages = (static_cast<int>(m_classic_Assets.size()) + perPage - 1) / perPage;
    // Both lists are paged together, so the longer one decides. The minimum of 1 keeps an empty
    // tab valid for the clamp in CreateAndShowPage.
    pageCount = std::max({1, rvPages, classicPages});
}

// The first price holds while fewer than two items of the type are unlocked: with one owned it
// still applies, with two the regular price takes over.
std::uint64_t ShopPanel::RandomPrice(int type)
{
    const UnlockableContentInfo& info = Infos()[static_cast<std::size_t>(type)];
    return Datas().GetUnlockableContentData(static_cast<Type>(type)).unlockedContentList.size() < 2 ? info.firstBuyPrice
                                                                                                    : info.classicBuyPrice;
}

UnlockableContentInstantiationType ShopPanel::InstantiationType(int type) const
{
    return Infos()[static_cast<std::size_t>(type)].unlockableContentInstantiationType;
}

void ShopPanel::Awake()
{
    AUIPanel::Awake();
    // These events belong to the classes and not to one button, so a single subscription covers
    // buttons that are created and destroyed with the pages.
    m_subscriptions.push_back(SkinBtn::onSkinButtonClicked.Subscribe([this](SkinBtn* b) { OnSkinButtonClicked(b); }));
    m_subscriptions.push_back(SkinBtn::setCanClickAction.Subscribe([this](bool c) { SetCanClick(c); }));
    // A zero timer makes FxPreviewCR spawn an effect on its next pass instead of waiting out the
    // interval.
    m_subscriptions.push_back(SkinBtn::onClickFxSkinBtn.Subscribe([this] { m_fxTimer = 0.f; }));
    m_subscriptions.push_back(GameDatas::onEquipUnlockableContent.Subscribe([this](UnlockableContent* item) {
        // Items can be equipped from elsewhere as well, so those of other types are ignored here.
        // Passing true plays the equip particles.
        if (item && static_cast<int>(item->unlockableContentType) == m_currentTabIndex) UpdateInstantiatedPreviewItem(item, true);
    }));
    const auto& infos = Infos();
    for (std::size_t t = 0; t < infos.size(); ++t) {
        engine::Node* n = engine::Instantiate(m_tabBtnTemplate, m_tabBtnParent);
        auto* tab = n ? n->GetComponent<ShopTabBtn>() : nullptr;
        // A tab that could not be made is left out, so a position in m_tabBtns need not equal the
        // type. The tab's own m_typeIndex is what counts.
        if (!tab) continue;
        n->SetName("ShopTabBtn_" + TypeName(static_cast<int>(t)));
        tab->Init(static_cast<int>(t));
        m_subscriptions.push_back(tab->onClick.Subscribe([this](int i) { OnClickTabBtn(i); }));
        m_tabBtns.push_back(tab);
    }
    if (m_leftArrowBtn) m_subscriptions.push_back(m_leftArrowBtn->Subscribe([this] { OnClickLeftArrow(); }));
    if (m_rightArrowBtn) m_subscriptions.push_back(m_rightArrowBtn->Subscribe([this] { OnClickRightArrow(); }));
    if (m_randomBuyBtn) m_subscriptions.push_back(m_randomBuyBtn->Subscribe([this] { OnClickRandomUnlock(); }));
    if (m_freeMoneyRVBtn) {
        m_subscriptions.push_back(m_freeMoneyRVBtn->Subscribe([this] { OnClickFreeMoneyRV(); }));
        // What the video gives, not a price.
        m_freeMoneyRVBtn->CounterText("+" + std::to_string(Session::config().ui.softGainWithFreeRV));
    }
    if (m_homeBtn) m_subscriptions.push_back(m_homeBtn->Subscribe([this] { OnClickHomeBtn(); }));
    // The buttons follow the money while the shop is open.
    m_subscriptions.push_back(Session::onCurrencyChange.Subscribe([this](const std::string&, std::uint64_t) {
        // The event also arrives while the panel is hidden. Nothing is lost by skipping it, since
        // showing a page updates the buttons again.
        if (node()->activeInHierarchy()) UpdateRndBtnStatus();
    }));
    m_shopTabContentArray.resize(infos.size());
    for (std::size_t t = 0; t < infos.size(); ++t) m_shopTabContentArray[t].InitTabContent(infos[t], m_btnCountPerPage);
    m_currentTabIndex = 0;
    m_currentTabPageCount = m_shopTabContentArray.empty() ? 1 : m_shopTabContentArray[0].pageCount;
    ResetToHiddenValue();
}

void ShopPanel::OnDestroy()
{
    m_camMove.Kill();
    m_camTurn.Kill();
}

void ShopPanel::OnEnable()
{
    // Items won since the shop was built (the win panel's) join their lists.
    const auto& infos = Infos();
    for (std::size_t t = 0; t < infos.size() && t < m_shopTabContentArray.size(); ++t)
        m_shopTabContentArray[t].InitTabContent(infos[t], m_btnCountPerPage);
    StartCoroutine(TabLayoutCR());
    if (m_shopPreviewContainer) m_shopPreviewContainer->node()->SetActive(true);
}

// Runs each time the panel is enabled, because the current tab was moved to the end of the row
// during the previous visit.
engine::Routine ShopPanel::TabLayoutCR()
{
    if (m_comingSoonTab) m_comingSoonTab->SetActive(m_showComingSoonTab);
    // The row is laid out once; then the current tab moves last (drawn on
    // top) without moving on screen.
    engine::Component* layout = nullptr;
    if (m_tabBtnParent) {
        // Either kind of layout group will do. With neither, the tabs are still reordered and the
        // layout steps are skipped.
        layout = m_tabBtnParent->GetComponent<engine::ui::HorizontalLayoutGroup>();
        if (!layout) layout = m_tabBtnParent->GetComponent<engine::ui::GridLayoutGroup>();
    }
    if (layout) layout->SetEnabled(false);
    co_await engine::WaitFrames(2);
    // Sending the tabs to the end one after another restores the order in which they were created,
    // and the "coming soon" tab then follows them.
    for (ShopTabBtn* tab : m_tabBtns) tab->node()->SetAsLastSibling();
    if (m_comingSoonTab) m_comingSoonTab->SetAsLastSibling();
    co_await engine::WaitFrames(2);
    // The layout is on just long enough to place the tabs. Left on, it would move a tab across the
    // row when UpdateTabBtn changes its sibling order.
    if (layout) layout->SetEnabled(true);
    co_await engine::WaitFrames(2);
    if (layout) layout->SetEnabled(false);
    UpdateTabBtn();
}

void ShopPanel::ResetToHiddenValue() { AUIPanel::ResetToHiddenValue(); }

engine::Routine ShopPanel::ShowPanelCR(float _delay, bool _instant)
{
    CanClick(false);
    // The camera jumps to the current tab before the delay, so it is already in place when the
    // panel appears.
    ReplaceCam(true);
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    if (UIManager()) UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    SetContainerVisible(true, _instant);
    // Builds the page from the remembered tab, so reopening the shop returns to the last one
    // viewed.
    CreateAndShowPage(m_currentTabIndex);
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_showDuration);
    CanClick(true);
    OnShowFinished();
}

engine::Routine ShopPanel::HidePanelCR(float _delay, bool _instant)
{
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    SetContainerVisible(false, _instant);
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_hideDuration);
    OnHideFinished();
}

// Clears away what the pages created, once the panel is out of sight. Doing it when the hide
// starts would empty the panel while it is still visible.
void ShopPanel::OnHideFinished()
{
    AUIPanel::OnHideFinished();
    if (m_shopPreviewContainer) m_shopPreviewContainer->node()->SetActive(false);
    DestroySkinButtons();
    for (int t = 0; t < 3; ++t) ClearPreviewObject(t);
    StopAllCoroutines();
    // Stopping the coroutines ends FxPreviewCR before it can lower this flag itself. If it stayed
    // raised, the next visit would take the loop for running and show no effects.
    m_fxRoutineRunning = false;
}

void ShopPanel::OnClickHomeBtn()
{
    if (UIManager()) UIManager()->Back();
}

void ShopPanel::OnClickTabBtn(int tabIndex)
{
    if (tabIndex < 0 || static_cast<std::size_t>(tabIndex) >= m_shopTabContentArray.size()) return;
    // Worked out before m_currentTabIndex is overwritten, as it compares the old tab with the new.
    // Between two tabs previewed on the character the camera jumps; other changes glide.
    const bool instant = InstantiationType(tabIndex) == Inst::ON_CHARACTER && InstantiationType(m_currentTabIndex) == Inst::ON_CHARACTER;
    // A page number means nothing in another tab, so a tab change starts from the first page.
    m_currentPageIndex = 0;
    m_currentTabIndex = tabIndex;
    m_currentTabPageCount = m_shopTabContentArray[static_cast<std::size_t>(tabIndex)].pageCount;
    CreateAndShowPage(tabIndex);
    ReplaceCam(instant);
}

// Moves the preview camera to the current tab's target, so the tab index has to be set before the
// call.
void ShopPanel::ReplaceCam(bool p_instant)
{
    // A glide still under way would drag the camera back towards the previous tab, even after an
    // instant jump.
    m_camMove.Kill();
    m_camTurn.Kill();
    if (!m_shopPreviewContainer || !m_shopPreviewContainer->m_previewCamera) return;
    const auto t = static_cast<std::size_t>(m_currentTabIndex);
    engine::Node* target = t < 3 ? m_shopPreviewContainer->m_cameraTargets[t] : nullptr;
    if (!target) return;
    engine::Node* cam = m_shopPreviewContainer->m_previewCamera;
    if (p_instant) {
        cam->SetPosition(target->position());
        cam->SetRotation(target->rotation());
        return;
    }
    const float d = m_shopPreviewContainer->camTweenDuration;
    m_camMove = engine::tween::MoveTo(*cam, target->position(), d).SetEase(Ease::OutQuad);
    m_camTurn = engine::tween::RotateTo(*cam, target->rotation(), d).SetEase(Ease::OutQuad);
}

// The one place where a page is put together. The indices are settled first because the steps
// after them read the members and not the argument.
void ShopPanel::CreateAndShowPage(int tabIndex)
{
    if (tabIndex < 0 || static_cast<std::size_t>(tabIndex) >= m_shopTabContentArray.size()) return;
    m_currentTabIndex = tabIndex;
    m_currentTabPageCount = m_shopTabContentArray[static_cast<std::size_t>(tabIndex)].pageCount;
    // The list may have become shorter since the page was chosen. With 2 pages, a remembered index
    // of 4 becomes 1.
    m_currentPageIndex = std::clamp(m_currentPageIndex, 0, m_currentTabPageCount - 1);
    // Drops the pause left by an earlier drag, so the new preview starts turning at once.
    m_autoRotPause = 0.f;
    ResetPreview();
    CanClick(true);
    CreateSkinButtons();
    UpdateRndBtnStatus();
    UpdateTabBtn();
    UpdatePagePoints();
}

void ShopPanel::OnClickRightArrow()
{
    // Steps past the last page to the first: with 3 pages, index 2 goes to 0. UpdatePagePoints
    // hides the arrow there, so the wrap matters just when the handler runs without it.
    m_currentPageIndex = m_currentPageIndex + 1 >= m_currentTabPageCount ? 0 : m_currentPageIndex + 1;
    CreateAndShowPage(m_currentTabIndex);
}

void ShopPanel::OnClickLeftArrow()
{
    m_currentPageIndex = m_currentPageIndex <= 0 ? m_currentTabPageCount - 1 : m_currentPageIndex - 1;
    CreateAndShowPage(m_currentTabIndex);
}

void ShopPanel::UpdatePagePoints()
{
    // The left arrow is hidden on the first page and the right one on the last. With a single
    // page, index 0 is both, so neither is shown.
    if (m_leftArrowBtn) m_leftArrowBtn->node()->SetActive(m_currentPageIndex != 0);
    if (m_rightArrowBtn) m_rightArrowBtn->node()->SetActive(m_currentPageIndex != m_currentTabPageCount - 1);
    if (m_pagePointManager) {
        m_pagePointManager->SetPageCount(m_currentTabPageCount);
        m_pagePointManager->SetPageIndex(m_currentPageIndex);
    }
}

void ShopPanel::UpdateTabBtn()
{
    for (ShopTabBtn* tab : m_tabBtns) {
        const bool current = tab->m_typeIndex == m_currentTabIndex;
        // The open tab cannot be tapped again, which would send the player back to its first page
        // and rebuild it.
        tab->IsInteractable(!current);
        if (current) tab->node()->SetAsLastSibling();
    }
}

void ShopPanel::DestroySkinButtons()
{
    for (SkinBtn* b : m_skinBtns) engine::Destroy(b->node());
    m_skinBtns.clear();
    // These two may point at buttons that have just been destroyed, so they are cleared together
    // with the list.
    m_currentlyEquipedBtn = nullptr;
    m_rvSkinButtonClicked = nullptr;
}

void ShopPanel::CreateSkinButtons()
{
    DestroySkinButtons();
    const ShopTabContent& tab = m_shopTabContentArray[static_cast<std::size_t>(m_currentTabIndex)];
    const int p = m_currentPageIndex;
    const int n = m_btnCountPerPage;
    const Type type = static_cast<Type>(m_currentTabIndex);
    // Read afresh for each page. If the equipped item lies on another page, no button is marked
    // and m_currentlyEquipedBtn stays null.
    const int equipped = Datas().GetUnlockableContentData(type).currentUnlockableContentID;
    const std::string prefix = "Shop_" + TypeName(m_currentTabIndex);
    // Makes one button and marks it if its item is the equipped one. A template without a SkinBtn
    // yields no entry, so the list holds usable buttons only.
    auto make = [&](engine::Node* parent, UnlockableContent* item, const std::string& name) {
        engine::Node* node = engine::Instantiate(m_skinBtnTemplate, parent);
        auto* b = node ? node->GetComponent<SkinBtn>() : nullptr;
        if (!b) return;
        b->SetButtonInfo(item);
        node->SetName(name);
        if (item->index == equipped) {
            b->SetEquipped(true);
            m_currentlyEquipedBtn = b;
        }
        m_skinBtns.push_back(b);
    };
    // Video items come two to a page: page 1 needs more than 2 of them and shows numbers 2 and 3.
    // With ads disabled the row is hidden, as those items could not be earned.
    const bool rvRow = Session::config().application.enableAds && static_cast<int>(tab.m_RV_Assets.size()) > 2 * p;
    if (m_RVSkinBtnParent) m_RVSkinBtnParent->SetActive(rvRow);
    if (rvRow)
        for (int k = 2 * p; k < 2 * p + 2 && k < static_cast<int>(tab.m_RV_Assets.size()); ++k)
            make(m_RVSkinBtnParent, tab.m_RV_Assets[static_cast<std::size_t>(k)], prefix + std::to_string(k) + "Btn_RV");
    if (m_bigSkinBtnLineContainer) m_bigSkinBtnLineContainer->SetActive(rvRow);
    // The same test for ordinary items: with six a page, page 1 needs more than 6 and covers 6 to
    // 11. A page reached through the longer video list may have no grid at all.
    const bool grid = static_cast<int>(tab.m_classic_Assets.size()) > n * p;
    if (m_gridSkinBtnParent) m_gridSkinBtnParent->SetActive(grid);
    if (grid)
        for (int j = n * p; j < n * p + n && j < static_cast<int>(tab.m_classic_Assets.size()); ++j)
            make(m_gridSkinBtnParent, tab.m_classic_Assets[static_cast<std::size_t>(j)], prefix + std::to_string(j) + "Btn");
}

void ShopPanel::UpdateRndBtnStatus()
{
    const Type type = static_cast<Type>(m_currentTabIndex);
    // With nothing left to draw, neither the purchase nor the money offer has a purpose, so both
    // are hidden.
    if (Datas().RandomUnlockableContentRemainingCount(type) <= 0) {
        if (m_randomBuyBtn) m_randomBuyBtn->node()->SetActive(false);
        if (m_freeMoneyRVBtn) m_freeMoneyRVBtn->node()->SetActive(false);
        return;
    }
    const UnlockableContentInfo& info = Infos()[static_cast<std::size_t>(m_currentTabIndex)];
    // The price and currency are kept in members, and OnClickRandomUnlock charges exactly these,
    // so the player pays what the button showed.
    m_currentPrice = RandomPrice(m_currentTabIndex);
    m_currentPriceCurrency = info.priceCurrency;
    const std::string currency = info.priceCurrency ? info.priceCurrency->name() : std::string("Soft");
    const std::uint64_t money = Datas().GetCurrencyValue(currency);
    if (m_randomBuyBtn) {
        m_randomBuyBtn->node()->SetName("Shop_UnlockRndBtn_" + TypeName(m_currentTabIndex));
        m_randomBuyBtn->CurrencyAsset(info.priceCurrency);
        m_randomBuyBtn->CounterText(std::to_string(m_currentPrice));
        m_randomBuyBtn->node()->SetActive(true);
        // The two buttons complement each other. At a price of 500, a balance of 500 enables the
        // purchase and hides the free money offer; at 499 the purchase is greyed and the offer
        // appears.
        m_randomBuyBtn->isInteractable(money >= m_currentPrice);
    }
    if (m_freeMoneyRVBtn) {
        m_freeMoneyRVBtn->CurrencyAsset(info.priceCurrency);
        m_freeMoneyRVBtn->node()->SetActive(money < m_currentPrice);
    }
}

void ShopPanel::OnClickRandomUnlock()
{
    const Type type = static_cast<Type>(m_currentTabIndex);
    const std::string currency = m_currentPriceCurrency ? m_currentPriceCurrency->name() : std::string("Soft");
    // A tap the greyed button should not have let through buys nothing.
    if (Datas().RandomUnlockableContentRemainingCount(type) <= 0 || Datas().GetCurrencyValue(currency) < m_currentPrice) return;
    Session::RemoveCurrency(currency, m_currentPrice, FeedbackFlags::Haptic | FeedbackFlags::Sound);
    UnlockableContent* item = Unlocks::UnlockRandom(type, 0);
    // The drawn item is looked up in the ordinary list because its position there tells which page
    // shows it.
    const auto& classic = m_shopTabContentArray[static_cast<std::size_t>(m_currentTabIndex)].m_classic_Assets;
    const auto it = std::find(classic.begin(), classic.end(), item);
    if (it == classic.end()) {
        engine::Log::Error("unlockedItem not found in shop's custom lists");
        return;
    }
    // Integer division turns the position into a page: with six buttons a page, item 13 is on page
    // 2, counting from 0.
    m_currentPageIndex = static_cast<int>(it - classic.begin()) / std::max(1, m_btnCountPerPage);
    CreateAndShowPage(m_currentTabIndex);
    // The search comes after the page was rebuilt, since the buttons that existed before the
    // purchase are gone.
    for (SkinBtn* b : m_skinBtns)
        if (b->CompareItem(item)) {
            b->UnlockFxAndEquipNewItem();
            UpdateRndBtnStatus();
            return;
        }
    engine::Log::Error("item not found in page");
}

void ShopPanel::OnClickFreeMoneyRV()
{
    ASceneManager* scene = Nimbo::Scene::ASceneManager::Current();
    if (!scene) return;
    scene->ShowRewardedVideo(
        [self = engine::Weak<ShopPanel>(this)](AdsManagement::RewardedVideoEvent e) {
            ShopPanel* shop = self.get();
            // The video can outlast the panel, so the panel is held weakly and looked up when the
            // result arrives. Results other than a reward pay nothing.
            if (!shop || e != AdsManagement::RewardedVideoEvent::Rewarded) return;
            const std::string currency = shop->m_currentPriceCurrency ? shop->m_currentPriceCurrency->name() : std::string("Soft");
            // A negative setting is raised to zero first; converted straight to an unsigned amount
            // it would become enormous.
            Session::AddCurrency(currency, static_cast<std::uint64_t>(std::max(0, Session::config().ui.softGainWithFreeRV)),
                                            FeedbackFlags::Haptic | FeedbackFlags::Sound);
            shop->UpdateRndBtnStatus();
        },
        AdsManagement::Placement::ShopPanelFreeMoney);
}

// An unlocked item is equipped and a locked video item starts its video. A tap on another locked
// item has no effect.
void ShopPanel::OnSkinButtonClicked(SkinBtn* skinBtn)
{
    if (!skinBtn || !CanClick() || !skinBtn->content()) return;
    UnlockableContent* item = skinBtn->content();
    if (skinBtn->IsUnlocked()) {
        // The old mark is removed before the new one is set. If the tapped button is already the
        // equipped one, this order leaves it marked.
        if (m_currentlyEquipedBtn) m_currentlyEquipedBtn->SetEquipped(false);
        Datas().SetCurrentUnlockableContent(*item);
        skinBtn->SetEquipped(true);
        m_currentlyEquipedBtn = skinBtn;
        return;
    }
    if (item->claimType != ClaimType::RV) return;
    ASceneManager* scene = Nimbo::Scene::ASceneManager::Current();
    if (!scene) return;
    m_rvSkinButtonClicked = skinBtn;
    // Both the panel and the button are held weakly: turning the page or leaving the shop during
    // the video destroys the button, and the callback must cope with either being gone.
    scene->ShowRewardedVideo(
        [self = engine::Weak<ShopPanel>(this), btn = engine::Weak<SkinBtn>(skinBtn), item](AdsManagement::RewardedVideoEvent e) {
            if (e != AdsManagement::RewardedVideoEvent::Rewarded) return;
            // The video counts even when the shop closed meanwhile.
            const bool unlocked = Unlocks::Unlock(*item);
            ShopPanel* shop = self.get();
            SkinBtn* b = btn.get();
            if (b) b->UpdateBtnStatus(); // the count of videos watched, or the item owned
            if (unlocked && shop && b) shop->m_currentlyEquipedBtn = b;
        },
        AdsManagement::Placement::ShopPanelUnlockItem);
}

// Applies the layer to the whole subtree, because a node's children carry layers of their own. If
// the layer name is not known, nothing is changed. Null is accepted, so a failed instantiation can
// be passed straight in.
void ShopPanel::PutOnShopLayer(engine::Node* n)
{
    const int layer = engine::physics::LayerMask::NameToLayer("Shop");
    if (!n || layer < 0) return;
    n->layer = layer;
    for (engine::Node* c : n->children()) PutOnShopLayer(c);
}

engine::Node* ShopPanel::previewObject(int type) const
{
    return type >= 0 && type < 3 ? m_previewObjects[static_cast<std::size_t>(type)] : nullptr;
}

void ShopPanel::ClearPreviewObject(int type)
{
    // A reference into the array, so the assignment at the end empties the slot itself.
    engine::Node*& n = m_previewObjects[static_cast<std::size_t>(type)];
    // The node may already have been destroyed by someone else, in which case only the slot is
    // emptied.
    if (n && n->IsAlive()) engine::Destroy(n);
    n = nullptr;
}

// Makes the current tab's preview the visible one and chooses the node that Update turns.
void ShopPanel::ResetPreview()
{
    ShopPreviewContainer* rig = m_shopPreviewContainer;
    if (!rig) return;
    // All are switched off first, so the tab that was open before need not be known.
    for (engine::Node* p : rig->m_previewParents)
        if (p) p->SetActive(false);
    const auto t = static_cast<std::size_t>(m_currentTabIndex);
    auto unturn = [](engine::Node* n) {
        // The identity rotation, with w first: the node faces the way it was set up.
        if (n) n->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    };
    // Items worn by the character need no object of their own. The character becomes the turning
    // node, and the method ends before anything is instantiated.
    if (InstantiationType(m_currentTabIndex) == Inst::ON_CHARACTER) {
        m_currentRotationNode = rig->m_characterRotationNode;
        for (engine::Node* r : rig->m_rotationNodes) unturn(r);
        if (rig->m_previewParents[t]) rig->m_previewParents[t]->SetActive(true);
        return;
    }
    if (rig->m_previewParents[t]) rig->m_previewParents[t]->SetActive(true);
    m_currentRotationNode = rig->m_rotationNodes[t];
    unturn(rig->m_characterRotationNode);
    // The current tab's own node is skipped, so changing pages within a tab does not snap its
    // preview back to the front.
    for (std::size_t i = 0; i < rig->m_rotationNodes.size(); ++i)
        if (i != t) unturn(rig->m_rotationNodes[i]);
    // The equipped item is shown without particles, since the player is browsing and has not
    // equipped anything.
    UpdateInstantiatedPreviewItem(EquippedContent(static_cast<Type>(m_currentTabIndex)), false);
}

void ShopPanel::Update()
{
    if (!m_currentRotationNode) return;
    if (m_slideAreaPreview && m_slideAreaPreview->isMoving()) {
        const glm::vec2 drag = m_slideAreaPreview->pointerDelta;
        // Horizontal and vertical movement are added together, so a drag in either direction turns
        // the item about its upright axis. The drag is already a per-frame distance and is not
        // multiplied by the frame time.
        m_currentRotationNode->Rotate(glm::vec3(0.f, 1.f, 0.f), -(drag.x + drag.y) * m_previewRotSensitivity);
        // Renewed in each frame of the drag, so the automatic turning resumes a full delay after
        // the finger stops.
        m_autoRotPause = m_autoRotDelay;
    } else if (m_autoRotPause > 0.f) {
        m_autoRotPause -= engine::Time::deltaTime();
    } else {
        m_currentRotationNode->Rotate(m_previewRotationSpeed * engine::Time::deltaTime());
    }
}

void ShopPanel::UpdateInstantiatedPreviewItem(const UnlockableContent* content, bool playEquipFX)
{
    if (!node()->activeInHierarchy() || !content || !m_shopPreviewContainer) return;
    const int t = static_cast<int>(content->unlockableContentType);
    // The preview shows one type at a time. An item of another type is picked up when its tab is
    // opened, through ResetPreview.
    if (t != m_currentTabIndex) return;
    engine::Node* parent = m_shopPreviewContainer->m_previewParents[static_cast<std::size_t>(t)];
    const Inst inst = InstantiationType(t);
    if (inst == Inst::FREE_ITEM) {
        // Removes the previous object first, so two items never stand in the same place. If the
        // new one has nothing to load, the preview stays empty.
        ClearPreviewObject(t);
        if (parent && content->contentToLoad) {
            engine::Node* obj = engine::Instantiate(content->contentToLoad, parent);
            m_previewObjects[static_cast<std::size_t>(t)] = obj;
            PutOnShopLayer(obj);
        }
    } else if (inst == Inst::FX) {
        // The running loop reads this member at each spawn, so changing it is enough to switch
        // effects. Resetting the timer shows the new one without waiting.
        m_currentSelectedFx = content;
        if (!m_fxRoutineRunning) StartCoroutine(FxPreviewCR());
        else m_fxTimer = 0.f;
        // Effect items leave here, so the equip particles are not played over the effect being
        // previewed.
        return;
    }
    // Items worn by the character arrive here directly: for them the particles are the only thing
    // this method adds.
    if (playEquipFX && m_equipParticles) {
        if (parent) m_equipParticles->node()->SetPosition(parent->position() + glm::vec3(0.f, 1.2f, 0.f));
        // Stopped first so that equipping twice in a row restarts the burst.
        m_equipParticles->Stop();
        m_equipParticles->Play();
    }
}

// Spawns the chosen effect again and again while an effect tab is open.
engine::Routine ShopPanel::FxPreviewCR()
{
    // Raised before the first wait, so another item picked during those 0.3 s does not start a
    // second loop.
    m_fxRoutineRunning = true;
    co_await engine::WaitForSeconds(0.3f);
    m_fxTimer = 0.f;
    while (true) {
        // Checked every frame, so the loop ends by itself soon after a change to a tab of another
        // kind.
        if (InstantiationType(m_currentTabIndex) != Inst::FX || !node()->activeInHierarchy()) break;
        if (m_fxTimer > 0.f) {
            m_fxTimer -= engine::Time::deltaTime();
        } else {
            // The timer is rearmed even when there is nothing to spawn, so a missing effect is
            // tried again after the interval and not every frame.
            m_fxTimer = m_previewFxSpawnFrq;
            const auto t = static_cast<std::size_t>(m_currentTabIndex);
            engine::Node* parent = m_shopPreviewContainer ? m_shopPreviewContainer->m_previewParents[t] : nullptr;
            if (parent && m_currentSelectedFx && m_currentSelectedFx->contentToLoad) {
                engine::Node* fx = engine::Instantiate(m_currentSelectedFx->contentToLoad, parent);
                PutOnShopLayer(fx);
                if (auto* ps = fx ? fx->GetComponent<engine::gfx::ParticleSystem>() : nullptr) ps->Play();
            }
        }
        co_await engine::NextFrame();
    }
    // Reached when the loop ends by itself, and lets the next effect tab start a new one. When the
    // coroutine is stopped from outside, OnHideFinished lowers the flag instead.
    m_fxRoutineRunning = false;
}

} // namespace Nimbo::Scene::MainScene::UI
