// [shop] The shop played through taps: tabs, pages of ten and arrows, the
// random unlock at its two prices, equip and every turret wearing the skin,
// video items, the hidden buttons once every shop item is owned, money past
// 32 bits, the main panel's badge and the win panel's gauge giving its item.

#include "ScreensFixture.h"

#include <set>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/uikit/Image.h"
#include "game/config/GameAssets.h"
#include "game/config/UnlockableContent.h"
#include "game/gameplay/Cosmetics.h"
#include "game/screens/ShopPanel.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/screens/ShopTabBtn.h"
#include "game/screens/SkinBtn.h"
#include "game/ui/PushButtonSkin.h"

namespace screenstest {

using Nimbo::ClaimType;
using Nimbo::UnlockableContent;
using Nimbo::UnlockableContentType;
using Nimbo::Scene::MainScene::UI::ShopPanel;
using Nimbo::Scene::MainScene::UI::SkinBtn;

// The tests act through taps and then compare what the panel shows with the saved data and the
// session's content. The helpers cover the waits between the two: opening the shop, answering a
// video, and letting an unlock animation finish.
class ScreensShop : public ScreensFixture {
protected:
    ShopPanel* shop() const { return Component<ShopPanel>("ShopPanel"); }
    // The wait ends as soon as the panel is shown and accepts clicks, or fails after 3 seconds.
    void OpenShop()
    {
        ASSERT_TRUE(Tap("ShopBtn"));
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("ShopPanel") && shop()->CanClick(); }, 3.0));
        harness->StepSeconds(1.0); // the blocks slide in, the tab row is laid out
    }
    // Searches below the given root only, so a plain name such as "Close" or "HomeBtn" resolves to
    // the panel that is meant. Returns false when the root or the child is not found, and steps
    // two frames either way.
    bool TapIn(const char* root, const char* name)
    {
        engine::Node* r = harness->Find(root);
        engine::Node* n = r ? r->FindInDescendants(name) : nullptr;
        const bool hit = n && engine::ui::UiSystem::Get().events().Tap(n);
        harness->Step(2);
        return hit;
    }
    // Call it right after the tap that starts a video. "Close" stands for a video watched to the
    // end and "Skip" for a failed one. The half second leaves time for the result to reach the
    // shop.
    bool AnswerVideo(const char* button)
    {
        if (!harness->StepUntil([this] { return Shown("EditorRewardedVideo"); }, 3.0)) return false;
        const bool hit = TapIn("EditorRewardedVideo", button);
        harness->StepSeconds(0.5);
        return hit;
    }
    // Waits for an unlock animation to hand the clicks back.
    void Settle() { ASSERT_TRUE(harness->StepUntil([this] { return shop()->CanClick(); }, 3.0)); }
    // The type's enum value is the index into the session's array, so the order of the two must
    // agree. The reference points into the session's assets and is not a copy.
    static const std::vector<std::shared_ptr<UnlockableContent>>& Items(UnlockableContentType t)
    {
        return Nimbo::Session::assets().unlockableContentInfoArray[static_cast<std::size_t>(t)].unlockableContentArray;
    }
    // A new save already owns item 0, so the first purchase brings this to 2.
    static int Owned(UnlockableContentType t)
    {
        return static_cast<int>(datas().GetUnlockableContentData(t).unlockedContentList.size());
    }
    // Owns every Shop item of the type but the given one.
    static void OwnShopItemsBut(UnlockableContentType t, int except)
    {
        // Items claimed by video or from the win panel stay locked, which lets a test own every
        // Shop item while others are still missing.
        for (const auto& item : Items(t))
            if (item->claimType == ClaimType::Shop && item->index != except) datas().UnlockContent(t, item->index, 0);
    }
};

TEST_F(ScreensShop, ContentHasTwelveClassicItemsPerTypeAcrossRaritiesAndClaims)
{
    Boot();
    for (auto t : {UnlockableContentType::CHARACTER_SKIN, UnlockableContentType::HAIRCUT, UnlockableContentType::ACCESSORIES}) {
        int shopItems = 0, rv = 0, win = 0;
        std::set<Nimbo::Rarity> rarities;
        for (const auto& item : Items(t)) {
            // Each comparison adds 0 or 1, so one pass over the list counts all three claims.
            shopItems += item->claimType == ClaimType::Shop;
            rv += item->claimType == ClaimType::RV;
            win += item->claimType == ClaimType::WinPanel;
            rarities.insert(item->rarity);
            EXPECT_NE(item->icon, nullptr) << item->name();
            EXPECT_EQ(item->unlockableContentType, t);
        }
        // The item counts are lower bounds, so content can grow without breaking the test, while
        // the number of rarities has to be exactly four.
        EXPECT_GE(shopItems, 12);
        EXPECT_GE(rv, 1);
        EXPECT_GE(win, 1);
        EXPECT_EQ(rarities.size(), 4u);
    }
}

TEST_F(ScreensShop, TabsPagesAndArrowsShowTenClassicItemsAPage)
{
    Boot();
    OpenShop();
    EXPECT_EQ(shop()->currentTabIndex(), 0);
    // Twelve classic items at ten a page need two pages, the second holding 12 - 10 = 2.
    EXPECT_EQ(shop()->currentTabPageCount(), 2);
    // The number in a button's name runs over the whole tab, not over the page, so the second page
    // starts with 10.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Shown(("Shop_CHARACTER_SKIN" + std::to_string(i) + "Btn").c_str())) << i;
    EXPECT_FALSE(Shown("Shop_CHARACTER_SKIN10Btn"));
    EXPECT_TRUE(Shown("Shop_CHARACTER_SKIN0Btn_RV"));
    EXPECT_TRUE(Shown("Shop_CHARACTER_SKIN1Btn_RV"));
    EXPECT_FALSE(Shown("LeftArrowBtn"));
    ASSERT_TRUE(Shown("RightArrowBtn"));

    ASSERT_TRUE(Tap("RightArrowBtn"));
    EXPECT_EQ(shop()->currentPageIndex(), 1);
    EXPECT_TRUE(Shown("Shop_CHARACTER_SKIN10Btn"));
    EXPECT_TRUE(Shown("Shop_CHARACTER_SKIN11Btn"));
    EXPECT_FALSE(Shown("Shop_CHARACTER_SKIN0Btn"));
    EXPECT_EQ(shop()->skinBtns().size(), 2u); // no video items left for page 1
    EXPECT_FALSE(Shown("RightArrowBtn"));
    ASSERT_TRUE(Shown("LeftArrowBtn"));
    ASSERT_TRUE(Tap("LeftArrowBtn"));
    EXPECT_EQ(shop()->currentPageIndex(), 0);

    ASSERT_TRUE(Tap("ShopTabBtn_ACCESSORIES"));
    EXPECT_EQ(shop()->currentTabIndex(), 2);
    EXPECT_EQ(shop()->currentPageIndex(), 0);
    EXPECT_TRUE(Shown("Shop_ACCESSORIES0Btn"));
    EXPECT_TRUE(Shown("Shop_UnlockRndBtn_ACCESSORIES"));
    // The open tab refuses clicks, and the one that was open before must accept them again.
    EXPECT_FALSE(shop()->tabBtns()[2]->IsInteractable());
    EXPECT_TRUE(shop()->tabBtns()[0]->IsInteractable());
}

TEST_F(ScreensShop, RandomUnlockCostsFirstThenClassicPriceOwnsWithoutEquipping)
{
    Boot();
    SetSoft(10000);
    OpenShop();
    const auto type = UnlockableContentType::CHARACTER_SKIN;
    // Index 0 is the CHARACTER_SKIN entry, the tab the shop opens on.
    const auto& info = Nimbo::Session::assets().unlockableContentInfoArray[0];
    EXPECT_EQ(shop()->currentPrice(), info.firstBuyPrice);
    EXPECT_EQ(button("Shop_UnlockRndBtn_CHARACTER_SKIN")->CounterText(), std::to_string(info.firstBuyPrice));
    ASSERT_TRUE(Tap("Shop_UnlockRndBtn_CHARACTER_SKIN"));
    Settle();
    // Prices come from the content instead of being written out, so a change of balance leaves the
    // test valid.
    EXPECT_EQ(soft(), 10000 - info.firstBuyPrice);
    EXPECT_EQ(Owned(type), 2);
    // The item in use is still 0: a random unlock gives ownership and does not equip.
    EXPECT_EQ(datas().GetUnlockableContentData(type).currentUnlockableContentID, 0);
    // The first purchase moves the tab from its first price to the classic one, which the second
    // tap then pays.
    EXPECT_EQ(shop()->currentPrice(), info.classicBuyPrice);
    ASSERT_TRUE(Tap("Shop_UnlockRndBtn_CHARACTER_SKIN"));
    Settle();
    EXPECT_EQ(soft(), 10000 - info.firstBuyPrice - info.classicBuyPrice);
    EXPECT_EQ(Owned(type), 3);
}

TEST_F(ScreensShop, RandomUnlockOfTheLastItemOpensItsPageAndPlaysItsUnlock)
{
    // With a single Shop item left, the random draw has one possible result, so the test can name
    // it. Index 11 lies on page 1 (11 / 10), while the shop opens on page 0.
    Boot([] { OwnShopItemsBut(UnlockableContentType::CHARACTER_SKIN, 11); });
    SetSoft(10000);
    OpenShop();
    EXPECT_EQ(shop()->currentPageIndex(), 0);
    ASSERT_TRUE(Tap("Shop_UnlockRndBtn_CHARACTER_SKIN"));
    // The page and the held clicks are checked before Settle, because the animation is over once
    // that returns.
    EXPECT_EQ(shop()->currentPageIndex(), 1);
    EXPECT_FALSE(shop()->CanClick()) << "the unlock animation holds the clicks";
    EXPECT_TRUE(Shown("Shop_CHARACTER_SKIN11Btn"));
    Settle();
    EXPECT_TRUE(datas().IsContentUnlocked(UnlockableContentType::CHARACTER_SKIN, 11));
    // Every Shop item owned: no random unlock and no free money, video items or not.
    EXPECT_FALSE(Shown("Shop_UnlockRndBtn_CHARACTER_SKIN"));
    EXPECT_FALSE(Shown("FreeMoneyRVBtn"));
    // Item 12 is not a Shop item and is still locked, so the two buttons above must have gone by
    // counting Shop items alone.
    EXPECT_FALSE(datas().IsContentUnlocked(UnlockableContentType::CHARACTER_SKIN, 12));
}

TEST_F(ScreensShop, ShortMoneyOffersFreeMoneyByVideoAndAmountsPast32BitsStillCompare)
{
    Boot();
    // 10 is below the first price of 250, so the unlock button is disabled and the video offer
    // takes its place.
    SetSoft(10);
    OpenShop();
    EXPECT_FALSE(button("Shop_UnlockRndBtn_CHARACTER_SKIN")->isInteractable());
    ASSERT_TRUE(Shown("FreeMoneyRVBtn"));
    ASSERT_TRUE(Tap("FreeMoneyRVBtn"));
    ASSERT_TRUE(AnswerVideo("Close"));
    // The video's gain comes from the config; 10 + 250 = 260 then covers the price, which enables
    // the unlock and hides the offer.
    EXPECT_EQ(soft(), 10u + static_cast<std::uint64_t>(config().ui.softGainWithFreeRV));
    EXPECT_TRUE(button("Shop_UnlockRndBtn_CHARACTER_SKIN")->isInteractable()); // 260 >= 250
    EXPECT_FALSE(Shown("FreeMoneyRVBtn"));

    // 2^32 + 10 would read as 10 in 32 bits.
    const std::uint64_t big = (std::uint64_t{1} << 32) + 10;
    // The amount is 4294967306. Cut to 32 bits it would be 10, less than 250, and the button would
    // be disabled.
    SetSoft(big);
    harness->Step(2);
    EXPECT_TRUE(button("Shop_UnlockRndBtn_CHARACTER_SKIN")->isInteractable());
    EXPECT_TRUE(datas().HasShopPurchaseAvailable());
    ASSERT_TRUE(Tap("Shop_UnlockRndBtn_CHARACTER_SKIN"));
    Settle();
    // The purchase must also subtract in 64 bits: 4294967306 - 250 = 4294967056.
    EXPECT_EQ(soft(), big - Nimbo::Session::assets().unlockableContentInfoArray[0].firstBuyPrice);
}

TEST_F(ScreensShop, EquippingAnOwnedSkinDressesEveryTurretInPlay)
{
    Boot([] {
        // Skin 3 is owned before the shop opens but not equipped, so the tap below is what puts it
        // on.
        datas().UnlockContent(UnlockableContentType::CHARACTER_SKIN, 3, 0);
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    });
    OpenShop();
    ASSERT_TRUE(Tap("Shop_CHARACTER_SKIN3Btn"));
    EXPECT_EQ(datas().GetUnlockableContentData(UnlockableContentType::CHARACTER_SKIN).currentUnlockableContentID, 3);
    ASSERT_NE(shop()->currentlyEquipedBtn(), nullptr);
    EXPECT_EQ(shop()->currentlyEquipedBtn()->content()->index, 3);
    // A locked Shop item does nothing when tapped.
    ASSERT_TRUE(Tap("Shop_CHARACTER_SKIN5Btn"));
    EXPECT_EQ(datas().GetUnlockableContentData(UnlockableContentType::CHARACTER_SKIN).currentUnlockableContentID, 3);

    ASSERT_TRUE(TapIn("ShopPanel", "HomeBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return mainPanel()->CanClick() && !Shown("ShopPanel"); }, 3.0));
    StartPlaying();
    SetSoft(1000);
    // The results of these taps are ignored on purpose of the later count: a turret that was not
    // bought shows up as fewer than three dressed.
    for (int i = 0; i < 3; ++i) Tap("NeedNewTurretButton");
    harness->Step(5);
    const glm::vec4 skin = Items(UnlockableContentType::CHARACTER_SKIN)[3]->mainColor;
    int dressed = 0;
    for (Nimbo::MergeTile* tile : area()->SpawnTiles()) {
        // Empty tiles are skipped, so the loop alone could pass without checking a turret; the
        // count after it prevents that.
        if (!tile->currentObject) continue;
        engine::Node* base = tile->currentObject->node()->FindInDescendants("Base");
        ASSERT_NE(base, nullptr);
        const auto& colors = base->GetComponent<engine::gfx::MeshRenderer>()->mesh->colors;
        // Taking the front of an empty vector is undefined, so this has to stop the test first.
        // Only the first vertex colour is compared with the skin's main colour.
        ASSERT_FALSE(colors.empty());
        EXPECT_EQ(colors.front(), skin);
        ++dressed;
    }
    EXPECT_GE(dressed, 3);
}

TEST_F(ScreensShop, VideoItemNeedsItsCountOfVideosAndAFailedOneCountsNothing)
{
    Boot();
    OpenShop();
    const auto type = UnlockableContentType::CHARACTER_SKIN;
    const UnlockableContent* rv = shop()->tabContents()[0].m_RV_Assets[0];
    // The sequence below, one skipped video and then two watched, only fits an item that costs
    // two, so the price is checked first.
    ASSERT_EQ(rv->itemRVCountPrice, 2);
    ASSERT_TRUE(Tap("Shop_CHARACTER_SKIN0Btn_RV"));
    ASSERT_TRUE(AnswerVideo("Skip"));
    // A null result means there is no entry at all: the skipped video does not even leave a count
    // of zero.
    EXPECT_EQ(datas().GetUnlockableContentSaveDictionnary(type).Find(rv->index), nullptr);
    ASSERT_TRUE(Tap("Shop_CHARACTER_SKIN0Btn_RV"));
    ASSERT_TRUE(AnswerVideo("Close"));
    // One of two videos watched: the progress is shown on the button, but the item is still
    // locked.
    EXPECT_FALSE(datas().IsContentUnlocked(*rv));
    engine::Node* count = harness->Find("Shop_CHARACTER_SKIN0Btn_RV")->FindInDescendants("RvCache");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->FindInDescendants("Label")->GetComponent<engine::ui::Text>()->text(), "VIDEO 1/2");
    ASSERT_TRUE(Tap("Shop_CHARACTER_SKIN0Btn_RV"));
    ASSERT_TRUE(AnswerVideo("Close"));
    EXPECT_TRUE(datas().IsContentUnlocked(*rv));
    EXPECT_EQ(datas().GetUnlockableContentData(type).currentUnlockableContentID, 0) << "unlocked, not equipped";
}

TEST_F(ScreensShop, PlayerCardShowsTheEquippedSkinAndFollowsEquips)
{
    Boot([] { datas().UnlockContent(UnlockableContentType::CHARACTER_SKIN, 4, 0); });
    // The pointer is kept across the whole test, so the same icon has to follow each equip while
    // the shop is open.
    auto* icon = Component<engine::ui::Image>("EquippedSkinIcon");
    ASSERT_NE(icon, nullptr);
    const auto& skins = Items(UnlockableContentType::CHARACTER_SKIN);
    EXPECT_EQ(icon->sprite(), skins[0]->icon);
    OpenShop();
    ASSERT_TRUE(Tap("Shop_CHARACTER_SKIN4Btn"));
    // Nothing is stepped beyond the tap itself, so the icon must follow the equip without waiting
    // for the shop to close.
    EXPECT_EQ(icon->sprite(), skins[4]->icon);
    ASSERT_TRUE(Tap("ShopTabBtn_HAIRCUT"));
    ASSERT_TRUE(Tap("Shop_HAIRCUT0Btn"));
    EXPECT_EQ(icon->sprite(), skins[4]->icon) << "another type's equip leaves the skin shown";
}

TEST_F(ScreensShop, ShopBadgeFollowsWhetherSomethingCanBeBought)
{
    Boot();
    auto* badge = harness->Find("ShopBtn")->FindInDescendants("Notification");
    ASSERT_NE(badge, nullptr);
    SetSoft(0);
    harness->Step(2);
    EXPECT_FALSE(badge->activeSelf());
    // 250 is exactly the first price, which tests the edge: having just enough money counts as
    // being able to buy.
    SetSoft(250);
    harness->Step(2);
    EXPECT_TRUE(badge->activeSelf());
    // Ties the badge to the query behind it, so the two cannot drift apart.
    EXPECT_EQ(datas().HasShopPurchaseAvailable(), badge->activeSelf());
}

TEST_F(ScreensShop, FullWinPanelGaugeUnlocksItsItemWhichTheShopThenLists)
{
    Boot([] {
        // The gauge starts at 0.75, so a single win is enough to fill it.
        datas().levelGiftProgression(0.75f);
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    });
    const auto& prizes = Nimbo::Session::assets().winPanelUnlockableContentArray;
    ASSERT_FALSE(prizes.empty());
    const UnlockableContent& prize = *prizes.front();
    // Checked before the win, so that the unlock seen afterwards must come from the gauge.
    EXPECT_FALSE(datas().IsContentUnlocked(prize));
    StartPlaying();
    game()->LevelWon();
    // The panel may already be up while its animation runs, so the wait also asks for clicks and
    // for the NoThanksBtn.
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("WinPanel") && winPanel()->CanClick() && Shown("NoThanksBtn"); }, 15.0));
    EXPECT_TRUE(datas().IsContentUnlocked(prize));
    // The full gauge is emptied when it gives its item, ready for the next one.
    EXPECT_FLOAT_EQ(datas().levelGiftProgression(), 0.f);
    Nimbo::Scene::MainScene::UI::ShopTabContent tab;
    // Builds the tab's content directly, without opening the shop. The prize's own type selects
    // the entry, and 10 is the page size.
    tab.InitTabContent(Nimbo::Session::assets().unlockableContentInfoArray[static_cast<std::size_t>(prize.unlockableContentType)], 10);
    // The search compares addresses, so the tab has to list the session's own item and not a copy
    // of it.
    EXPECT_NE(std::find(tab.m_classic_Assets.begin(), tab.m_classic_Assets.end(), &prize), tab.m_classic_Assets.end());
}

} // namespace screenstest
