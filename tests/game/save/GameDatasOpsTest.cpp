/*
 * Exercises the operations a loaded GameDatas offers during play: unlocking and drawing content,
 * equipping, shop checks, settings, task milestones, daily gifts, initialization and upgrades. The
 * tests run on the shared fixture's four-item content types and a fake clock. Many tests build on
 * state left by their earlier lines, so the order of calls inside a test matters. Events and
 * callbacks are static members of GameDatas or UpgradeAsset, while the values they announce live
 * in the fixture's own instance.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/save/UpgradeAsset.h"
#include "tests/game/save/SaveFixture.h"

using Nimbo::ClaimType;
using Nimbo::GameDatas;
using Nimbo::UnlockableContentType;

namespace {

class SaveGameDatasOps : public SaveTest {
protected:
    void SetUp() override
    {
        // The base must go first: it fills the assets and binds them to datas, which LoadDatas
        // then works on.
        SaveTest::SetUp();
        datas.LoadDatas();
        engine::Clock::Set(&clock);
    }
    void TearDown() override
    {
        // The clock is installed by pointer to a member of this fixture, so it is withdrawn before
        // the fixture is destroyed.
        engine::Clock::Set(nullptr);
        SaveTest::TearDown();
    }
    engine::FakeClock clock;
};

constexpr auto kSkin = UnlockableContentType::CHARACTER_SKIN;

} // namespace

TEST_F(SaveGameDatasOps, UnlockWithVideoPriceNeedsThatManyClaims)
{
    // Claims are counted per item: calls one and two return false, the third reaches the price of
    // 3 and returns true. A fourth call returns false again and leaves the stored count at 3.
    EXPECT_FALSE(datas.UnlockContent(kSkin, 2, 3));
    EXPECT_FALSE(datas.UnlockContent(kSkin, 2, 3));
    EXPECT_TRUE(datas.UnlockContent(kSkin, 2, 3));
    EXPECT_FALSE(datas.UnlockContent(kSkin, 2, 3));
    EXPECT_EQ(*datas.GetUnlockableContentSaveDictionnary(kSkin).Find(2), 3);
    EXPECT_TRUE(datas.IsContentUnlocked(kSkin, 2));
    // Item numbers are kept apart by type, so skin 2 says nothing about haircut 2.
    EXPECT_FALSE(datas.IsContentUnlocked(UnlockableContentType::HAIRCUT, 2));

    // Without a video price it unlocks at once; item 0 starts unlocked.
    EXPECT_FALSE(datas.UnlockContent(*datas.GetUnlockableContent(kSkin, 0)));
    EXPECT_TRUE(datas.UnlockContent(kSkin, 3, 0));
}

TEST_F(SaveGameDatasOps, RandomSelectionSkipsUndrawableItems)
{
    // The fixture's items are Shop, RV, Shop, Shop: relock 0 and unlock 2 for
    // [Shop locked, RV, Shop unlocked, Shop locked].
    auto& unlocked = datas.GetUnlockableContentData(kSkin).unlockedContentList;
    // The list is held by reference, so this assignment changes the live data. Item 1 is claimed
    // by video and item 2 is now unlocked, which leaves items 0 and 3 to draw.
    unlocked = {2};
    ASSERT_EQ(datas.RandomUnlockableContentRemainingCount(kSkin), 2);

    // Find a seed whose draw in [0, 2) is k = 1.
    std::uint64_t seed = 0;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 2) == 1) break;
    }
    // The search loop has already consumed this seed's first draw; seeding again makes the
    // selection draw the same k = 1.
    engine::Random::InitState(seed);
    auto [item, index] = datas.SelectRandomUnlockableContent(kSkin, 0);
    // k counts among the drawable items {0, 3}, not among all four, so k = 1 gives index 3 rather
    // than the video item 1.
    EXPECT_EQ(index, 3);
    EXPECT_EQ(item, datas.GetUnlockableContent(kSkin, 3));
    EXPECT_FALSE(datas.IsContentUnlocked(kSkin, 3)) << "selection unlocks nothing";

    // Same seed and an unchanged pool, because selecting alone unlocked nothing, so the unlocking
    // variant must pick the same item.
    engine::Random::InitState(seed);
    EXPECT_EQ(datas.UnlockRandomUnlockableContent(kSkin, 0).first, item);
    EXPECT_TRUE(datas.IsContentUnlocked(kSkin, 3));
    EXPECT_EQ(datas.RandomUnlockableContentRemainingCount(kSkin), 1);

    // Nothing left to draw answers none instead of reading past the items.
    datas.UnlockContent(kSkin, 0, 0);
    // Item 1 is still locked, yet as a video item it does not count as remaining.
    EXPECT_EQ(datas.RandomUnlockableContentRemainingCount(kSkin), 0);
    EXPECT_EQ(datas.SelectRandomUnlockableContent(kSkin, 0).first, nullptr);
}

TEST_F(SaveGameDatasOps, EquipAndShopAvailability)
{
    Nimbo::UnlockableContent* equipped = nullptr;
    auto sub = GameDatas::onEquipUnlockableContent.Subscribe([&](Nimbo::UnlockableContent* c) { equipped = c; });
    // Item 2 has not been unlocked here; equipping does not require it.
    datas.SetCurrentUnlockableContent(kSkin, 2);
    EXPECT_EQ(equipped, datas.GetUnlockableContent(kSkin, 2));
    EXPECT_EQ(datas.GetCurrentUnlockableContent(kSkin), equipped);

    datas.Initialize();
    EXPECT_FALSE(datas.HasShopPurchaseAvailable());
    datas.currencyDictionary().Set("Soft", 100); // first buy: fewer than 2 unlocked
    EXPECT_TRUE(datas.HasShopPurchaseAvailable(kSkin));
    // The check without a type looks across types, so each needs two unlocked items. A type left
    // with fewer could still be bought at the first price of 100, which the balance covers.
    for (auto type : {UnlockableContentType::CHARACTER_SKIN, UnlockableContentType::HAIRCUT,
             UnlockableContentType::ACCESSORIES})
        datas.GetUnlockableContentData(type).unlockedContentList = {0, 2};
    EXPECT_FALSE(datas.HasShopPurchaseAvailable());
    datas.currencyDictionary().Set("Soft", 500); // classic price, Shop item 3 still locked
    EXPECT_TRUE(datas.HasShopPurchaseAvailable());

    // Entry 1 is the haircut type, whose unlocked items are now 0 and 2. The first candidate is
    // therefore already owned, and the selection must pass over it to the second, item 3.
    assets.winPanelUnlockableContentArray = {assets.unlockableContentInfoArray[1].unlockableContentArray[0],
        assets.unlockableContentInfoArray[1].unlockableContentArray[3]};
    EXPECT_EQ(datas.SelectNextWinPanelUnlockableContent(), assets.winPanelUnlockableContentArray[1].get());
    datas.UnlockContent(*assets.winPanelUnlockableContentArray[1]);
    EXPECT_FALSE(datas.HasWinPanelUnlockableContentRemaining());
}

TEST_F(SaveGameDatasOps, SettersNotifyAndQualityPresets)
{
    int shadows = 0, fps = 0, stacking = 0, shop = 0, notifications = 0;
    auto s1 = GameDatas::onShadowSettingUpdated.Subscribe([&] { ++shadows; });
    auto s2 = GameDatas::onFPSCounterVisibilityUpdated.Subscribe([&] { ++fps; });
    auto s3 = GameDatas::onStackingVisibilityUpdated.Subscribe([&] { ++stacking; });
    auto s4 = GameDatas::onShopSetVisible.Subscribe([&] { ++shop; });
    // Unlike the events above, this is a single assignable callback, so setting it replaces
    // whatever was there.
    GameDatas::onNotificationSettingChanged = [&] { ++notifications; };

    datas.inGameQuality(1);
    EXPECT_TRUE(datas.enableShadow());
    EXPECT_TRUE(datas.enableOutline()) << "medium looks as high does but for the shadows' softness";
    datas.inGameQuality(0);
    EXPECT_FALSE(datas.enableShadow());
    EXPECT_FALSE(datas.enableOutline());
    EXPECT_EQ(shadows, 2);
    // 5 matches no preset: the number is stored as given, but the shadow setting stays as quality
    // 0 left it and no further event is sent, so the count remains 2.
    datas.inGameQuality(5);
    EXPECT_EQ(datas.inGameQuality(), 5);
    EXPECT_FALSE(datas.enableShadow());
    EXPECT_EQ(shadows, 2);

    datas.isFPSCounterVisible(true);
    datas.isStackingVisible(false);
    datas.enableNotifications(false);
    // Three calls produce one event in total, so listeners cannot count on one per call.
    datas.shopBtnVisible(true);
    datas.shopBtnVisible(true);
    datas.shopBtnVisible(false);
    EXPECT_EQ(fps, 1);
    EXPECT_EQ(stacking, 1);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(shop, 1);
    // The static callback refers to a local counter; left in place, a later call would write to a
    // variable that no longer exists.
    GameDatas::onNotificationSettingChanged = nullptr;
}

TEST_F(SaveGameDatasOps, TaskHooksCurrenciesAndFreeVideos)
{
    engine::LogCapture log;
    datas.OnMilestoneSet("", 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
        "Task saving has failed. Task must have a description for it to be saved. Set a description with the "
        "SetDescriptionID extension method."));
    EXPECT_EQ(datas.savedDatas().taskSavesDictionary.Count(), 0u);
    datas.OnMilestoneSet("buy", 2);
    // A milestone overwrites the earlier one: 2 then 4 reads as 4, not 6.
    datas.OnMilestoneSet("buy", 4);
    EXPECT_EQ(datas.OnMilestoneRead("buy"), 4);
    EXPECT_EQ(datas.OnMilestoneRead(""), 0);
    datas.OnTaskCompletedPermanent("buy");
    // -1 marks a task completed for good, distinct from 0 for a task with no saved progress.
    EXPECT_EQ(datas.OnMilestoneRead("buy"), -1);
    datas.OnMilestoneClear("buy");
    // Clearing an unknown task is harmless, and clearing a completed one removes even its
    // permanent mark.
    datas.OnMilestoneClear("never");
    EXPECT_EQ(datas.OnMilestoneRead("buy"), 0);

    // Reading an unknown currency answers 0 without adding an entry for it.
    EXPECT_EQ(datas.GetCurrencyValue("Diamonds"), 0u);
    EXPECT_FALSE(datas.currencyDictionary().ContainsKey("Diamonds"));

    datas.AddFreeRV("shop");
    datas.AddFreeRV("shop");
    EXPECT_EQ(datas.freeRVSaves().size(), 1u);
}

TEST_F(SaveGameDatasOps, DailyGiftAfterAWholeDay)
{
    EXPECT_TRUE(datas.hasDailyGiftAvailable());
    datas.UpdateLastDailyGiftDate();
    EXPECT_EQ(datas.lastDailyGiftDate(), clock.UtcNow());
    EXPECT_FALSE(datas.hasDailyGiftAvailable());
    // 23 hours are not enough; the next 2 make 25 and pass the whole day.
    clock.Advance(23 * 3600);
    EXPECT_FALSE(datas.hasDailyGiftAvailable());
    clock.Advance(2 * 3600);
    EXPECT_TRUE(datas.hasDailyGiftAvailable());
}

TEST_F(SaveGameDatasOps, InitializeRunsCallbacksOnce)
{
    std::vector<int> order;
    GameDatas::RegisterOnInitializedCallback([&] { order.push_back(1); });
    GameDatas::RegisterOnInitializedCallback([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    // A planet index above 0 is one trace of earlier play; the last check shows that it does not
    // make a first session count as one with the tutorial done.
    datas.CurrentPlanetIndex(1);
    datas.Initialize();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(GameDatas::isInitialized());
    // Once initialized, a new callback runs at registration instead of waiting for an Initialize
    // that has already happened.
    GameDatas::RegisterOnInitializedCallback([&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(datas.haveCompleteTutorial()) << "a first session is not an old player";
}

TEST_F(SaveGameDatasOps, UpgraderEntries)
{
    auto asset = std::make_shared<Nimbo::UpgradeAsset>("Damage");
    Nimbo::UpgraderConfig infinite;
    infinite.upgradeAsset = asset;
    // The copy shares the same asset pointer, so both entries read and raise the one level stored
    // under "Damage"; they differ only in being infinite or not.
    Nimbo::UpgraderConfig finite = infinite;
    finite.isInfinite = false;
    config.meta.upgraderConfigArray = {infinite, finite};

    std::vector<std::string> done;
    auto sub = Nimbo::UpgradeAsset::onUpgradeDone.Subscribe([&](const std::string& n) { done.push_back(n); });
    const std::uint64_t prices[] = {50, 150, 250};
    const float values[] = {1.f, 2.f, 3.f};
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(datas.GetCurrentUpgradePrice(0), prices[level]);
        EXPECT_EQ(datas.GetCurrentUpgradeValue(0), values[level]);
        EXPECT_EQ(datas.GetNextUpgradeValue(0), values[level] + 1.f);
        datas.IncreaseUpgradeLevel(0, 1);
    }
    EXPECT_EQ(done.size(), 3u);
    EXPECT_EQ(datas.GetUpgradeLevel("Damage"), 3);

    // Entry 1 continues from the three levels gained through entry 0: 3 + 25 = 28, one short of
    // its maximum.
    datas.IncreaseUpgradeLevel(1, 25);
    EXPECT_EQ(datas.GetUpgradeLevel("Damage"), 28);
    EXPECT_FALSE(datas.IsUpgradeMaxed(1));
    datas.IncreaseUpgradeLevel(1, 1);
    EXPECT_TRUE(datas.IsUpgradeMaxed(1));
    // The shared level is 29 for both entries, but the infinite one is not maxed by it.
    EXPECT_FALSE(datas.IsUpgradeMaxed(0));
    EXPECT_TRUE(datas.IsUpgradeInfinite(0));
}
