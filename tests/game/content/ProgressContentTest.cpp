// The authored progression as the booted game holds it: every upgrade is
// shown, priced and kept under a name of its own; every shop item is shown,
// can be got and has its rarity's colours.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Core.h"
#include "engine/runtime/Harness.h"
#include "game/session/Session.h"
#include "game/app/Scenes.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/content/GameContent.h"
#include "game/save/UpgradeAsset.h"

using namespace Nimbo;

namespace {

class ContentProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        Content::RegisterGameContent();
        harness = std::make_unique<engine::platform::Harness>();
        harness->Boot(Scene::kInitScene);
        ASSERT_TRUE(harness->StepUntil([] { return Session::isInitialized(); }, 10.0));
    }
    void TearDown() override
    {
        harness.reset();
        Scene::ClearHooks();
    }

    const GameAssets& assets() const { return Session::assets(); }
    const GameConfig& config() const { return Session::config(); }

    engine::LogCapture quiet;
    std::unique_ptr<engine::platform::Harness> harness;
};

} // namespace

TEST_F(ContentProgress, EveryUpgradeIsShownPricedInMoneyAndKeptUnderItsOwnName)
{
    const auto& money = config().meta.mainCurrency;
    ASSERT_NE(money, nullptr);
    // The save keeps an upgrade's level by its name: two upgrades must never share one.
    std::set<std::string> names;

    ASSERT_FALSE(config().meta.upgraderConfigArray.empty());
    for (const UpgraderConfig& card : config().meta.upgraderConfigArray) {
        ASSERT_NE(card.upgradeAsset, nullptr);
        SCOPED_TRACE(card.upgradeAsset->upgradeName());
        EXPECT_TRUE(names.insert(card.upgradeAsset->upgradeName()).second);
        EXPECT_EQ(card.upgradeAsset->upgradeCurrencyAsset, money);
        EXPECT_GT(card.basePrice, 0.f);
        EXPECT_GE(card.upgradePriceIncrease, 0.f);
        EXPECT_GT(card.valueIncrease, 0.f);
        if (!card.isInfinite) {
            EXPECT_GT(card.maxValue, card.baseValue);
        }
    }

    ASSERT_FALSE(assets().powerUpgradeAssets.empty());
    for (const auto& power : assets().powerUpgradeAssets) {
        ASSERT_NE(power, nullptr);
        SCOPED_TRACE(power->upgradeName());
        EXPECT_TRUE(names.insert(power->upgradeName()).second);
        EXPECT_EQ(power->upgradeCurrencyAsset, money);
        EXPECT_NE(power->sprite, nullptr);
        EXPECT_GE(power->maxUpgradeLevel, 1);
        EXPECT_GT(power->firstUpgradePrice, 0u);
        EXPECT_GE(power->upgradePrice, power->firstUpgradePrice);
        EXPECT_GE(power->priceMultiplier, 1.f);
    }
}

TEST_F(ContentProgress, EveryShopItemIsShownCanBeGotAndHasItsRarityColours)
{
    const auto& infos = assets().unlockableContentInfoArray;
    ASSERT_FALSE(infos.empty());
    std::set<size_t> rarities;
    for (size_t type = 0; type < infos.size(); ++type) {
        const UnlockableContentInfo& info = infos[type];
        SCOPED_TRACE(type);
        // The save looks a type's items up at the type's own position.
        EXPECT_EQ(static_cast<size_t>(info.unlockableContentType), type);
        EXPECT_NE(info.priceCurrency, nullptr);
        EXPECT_NE(info.tabIcon, nullptr);
        EXPECT_GT(info.firstBuyPrice, 0u);
        EXPECT_GE(info.classicBuyPrice, info.firstBuyPrice);
        int bought = 0;
        for (size_t i = 0; i < info.unlockableContentArray.size(); ++i) {
            const auto& item = info.unlockableContentArray[i];
            ASSERT_NE(item, nullptr);
            SCOPED_TRACE(item->name());
            // The save keeps what is owned by position in the list.
            EXPECT_EQ(item->index, static_cast<int>(i));
            EXPECT_EQ(item->unlockableContentType, info.unlockableContentType);
            EXPECT_NE(item->icon, nullptr);
            EXPECT_NE(item->iconOutline, nullptr);
            if (item->claimType == ClaimType::RV) {
                EXPECT_GE(item->itemRVCountPrice, 1);
            }
            if (item->claimType == ClaimType::Shop) ++bought;
            // Tile styles and shot effects are previewed from what they load.
            if (info.unlockableContentType != UnlockableContentType::CHARACTER_SKIN) {
                EXPECT_TRUE(item->contentToLoad);
            }
            rarities.insert(static_cast<size_t>(item->rarity));
        }
        // The first is worn from the start; a random unlock needs at least one more.
        EXPECT_GE(bought, 2);
    }
    EXPECT_FALSE(assets().winPanelUnlockableContentArray.empty());
    // Buttons and frames take the colours of the item's rarity.
    const auto& presets = assets().rarityColorPresetArray;
    for (size_t rarity : rarities) {
        ASSERT_LT(rarity, presets.size());
        EXPECT_NE(presets[rarity], nullptr) << "rarity " << rarity;
    }
}
