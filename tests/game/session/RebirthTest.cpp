/*
 * Checks the rebirth rules on real save data: what a rebirth pays, what it resets, and what the
 * shards then give. Shards are kept as two amounts, a balance that perks are bought from and a
 * total earned that the money and fire rate bonuses grow with. The fixture loads a save, PlayInto
 * fills it with a run in progress, and the tests compare single values or the whole save as JSON.
 * A rebirth changes the data in memory; it has to be saved before a relaunch can see it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "game/save/SavedDatas.h"
#include "game/session/Rebirth.h"
#include "tests/game/save/SaveFixture.h"

namespace Rebirth = Nimbo::Rebirth;
using Nimbo::GameDatas;
using Rebirth::Perk;

namespace {
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

class SessionRebirth : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        datas.LoadDatas();
        datas.Initialize();
    }

    // A player well into a run: progress to reset beside everything to keep.
    void PlayInto(int planetIndex)
    {
        auto& d = datas.savedDatas();
        d.currentPlanetIndex = planetIndex;
        // The progress names the same planet index as the save itself.
        d.planetProgress = {planetIndex, {3, 7}, 0.4f};
        d.mergeObjectDataList = {{0, 5}, {1, 5}, {2, 0}, {3, 9}};
        d.nbrOfMergeObjectSpawned = 41;
        // Two currencies, because a rebirth empties "Soft" but must leave "Gem" alone.
        d.currencyDictionary.Set("Soft", 987'654'321);
        d.currencyDictionary.Set("Gem", 12);
        d.currentLevelAttemps = 2;
        d.currentHighestTurretLevel = 9;
        d.upgradeLevelsDictionary.Set("MoneyPerHit", 6);
        d.upgradeLevelsDictionary.Set("Nuke Cooldown", 3);
        d.vibrationActive = false;
        d.inGameQuality = 1;
        d.haveCompleteTutorial = true;
        d.taskSavesDictionary.Set("Tutorial.Merge", 1);
        d.playerName = "ZenithZebu";
        d.levelProgression = 9;
        d.totalLevelDoneCount = 9;
        datas.UnlockContent(Nimbo::UnlockableContentType::HAIRCUT, 2, 0);
        datas.SetCurrentUnlockableContent(Nimbo::UnlockableContentType::HAIRCUT, 2);
    }
};
} // namespace

TEST_F(SessionRebirth, ShardsGrowWithTheWorldsBeatenAndNeverOverflow)
{
    struct Case {
        int planetIndex;
        int finder;
        std::uint64_t shards;
    };
    // Index 43 still pays the 25 of index 40, while 44 pays 30 and 48 pays 36, a fifth more each
    // time. Finder level 4 doubles 25 to 50, and a negative level counts as none. The last row
    // takes the largest index there is and must give a fixed ceiling, not a wrapped number.
    const Case cases[] = {
        {0, 0, 0},
        {Rebirth::FirstPlanet() - 1, 8, 0},
        {40, 0, 25},
        {43, 0, 25},
        {44, 0, 30},
        {48, 0, 36},
        {40, 4, 50},
        {40, -3, 25},
        {std::numeric_limits<int>::max(), 8, 216'172'781'308'477'440ull},
    };
    for (const auto& c : cases) EXPECT_EQ(Rebirth::ShardsFor(c.planetIndex, c.finder), c.shards) << c.planetIndex << " " << c.finder;
}

TEST_F(SessionRebirth, ResetsTheRunAndKeepsTheRestAcrossARelaunch)
{
    PlayInto(40);
    // Copied before the rebirth and then changed only in the fields it may touch. Comparing the
    // whole JSON therefore also catches a change to anything that should be kept, such as the
    // gems, the upgrade levels or the unlocked haircut.
    Nimbo::SavedDatas expected = datas.savedDatas();
    expected.currentPlanetIndex = 0;
    expected.planetProgress = {};
    expected.mergeObjectDataList.clear();
    expected.nbrOfMergeObjectSpawned = 0;
    expected.currentLevelAttemps = 0;
    expected.currencyDictionary.Set("Soft", 0);
    // On a first rebirth with nothing spent, the balance and the total earned are the same 25.
    expected.currencyDictionary.Set(Rebirth::kShards, 25);
    expected.currencyDictionary.Set(Rebirth::kShardsEarned, 25);
    expected.upgradeLevelsDictionary.Set(Rebirth::kRebirthCount, 1);

    Rebirth::Outcome outcome;
    ASSERT_TRUE(Rebirth::Perform(datas, outcome));
    EXPECT_EQ(outcome.planetIndex, 40);
    EXPECT_EQ(outcome.shardsGained, 25u);
    EXPECT_TRUE(datas.hasUnsavedChanges());
    EXPECT_EQ(Nimbo::ToJson(datas.savedDatas()), Nimbo::ToJson(expected));

    // Restart reads back what was stored, so the save has to come first.
    datas.SaveDatas();
    auto relaunched = Restart();
    EXPECT_EQ(Nimbo::ToJson(relaunched->savedDatas()), Nimbo::ToJson(expected));
    EXPECT_EQ(Rebirth::Count(*relaunched), 1);
    // Each shard earned adds 20 %, so 25 add 500 %, and 100 % + 500 % is a factor of 6.
    EXPECT_FLOAT_EQ(Rebirth::MoneyMultiplier(*relaunched), 6.f);
    EXPECT_FLOAT_EQ(Rebirth::FireRateMultiplier(*relaunched), 6.f);

    // The save dump shows the new keys.
    std::ostringstream out, err;
    EXPECT_EQ(Nimbo::RunSaveDump(out, err), 0);
    for (const char* key : {Rebirth::kShards, Rebirth::kShardsEarned, Rebirth::kRebirthCount})
        EXPECT_NE(out.str().find(std::string("\"") + key + "\""), std::string::npos) << key;
}

TEST_F(SessionRebirth, NothingHappensBeforeTheOffer)
{
    PlayInto(Rebirth::FirstPlanet() - 1);
    // The save is kept as text, to show that a refused Perform changes nothing at all.
    const std::string before = Nimbo::ToJson(datas.savedDatas());
    Rebirth::Outcome outcome;
    EXPECT_FALSE(Rebirth::Offered(datas));
    EXPECT_FALSE(Rebirth::WorthTaking(datas));
    EXPECT_FALSE(Rebirth::Perform(datas, outcome));
    EXPECT_EQ(Nimbo::ToJson(datas.savedDatas()), before);
}

TEST_F(SessionRebirth, SavesWithoutTheKeysLoadUnchangedWithNeutralBonuses)
{
    // A run too short for an offer, whose save holds none of the rebirth keys. They must read as
    // zero, giving factors of 1 and no start money, and loading must not write them in.
    PlayInto(12);
    datas.SaveDatas();
    const std::string stored = Nimbo::ToJson(datas.savedDatas());
    auto relaunched = Restart();
    EXPECT_EQ(Nimbo::ToJson(relaunched->savedDatas()), stored);
    EXPECT_EQ(Rebirth::Count(*relaunched), 0);
    EXPECT_FLOAT_EQ(Rebirth::MoneyMultiplier(*relaunched), 1.f);
    EXPECT_FLOAT_EQ(Rebirth::FireRateMultiplier(*relaunched), 1.f);
    EXPECT_FLOAT_EQ(Rebirth::PowerCooldownFactor(*relaunched), 1.f);
    EXPECT_FLOAT_EQ(Rebirth::TapBoostFactor(*relaunched), 1.f);
    EXPECT_EQ(Rebirth::StartMoney(*relaunched), 0u);
}

TEST_F(SessionRebirth, AmountsSaturate)
{
    PlayInto(400);
    // One below the maximum, so adding the gain would wrap round to a small number if it were not
    // capped. The rebirth count likewise starts at its largest value and has to stay there.
    datas.currencyDictionary().Set(Rebirth::kShards, kMax - 1);
    datas.currencyDictionary().Set(Rebirth::kShardsEarned, kMax - 1);
    datas.savedDatas().upgradeLevelsDictionary.Set(Rebirth::kRebirthCount, std::numeric_limits<std::int32_t>::max());
    Rebirth::Outcome outcome;
    ASSERT_TRUE(Rebirth::Perform(datas, outcome));
    EXPECT_EQ(datas.GetCurrencyValue(Rebirth::kShards), kMax);
    EXPECT_EQ(datas.GetCurrencyValue(Rebirth::kShardsEarned), kMax);
    EXPECT_EQ(Rebirth::Count(datas), std::numeric_limits<std::int32_t>::max());
    // Twenty times this amount would overflow, so the percentage stops at the largest value. The
    // money multiplier has a lower ceiling of its own, a million, and the fire rate bonus ends at
    // 500 %, a factor of 6.
    EXPECT_EQ(Rebirth::MoneyBonusPercent(kMax), kMax);
    EXPECT_EQ(Rebirth::FireRateBonusPercent(kMax), 500u);
    EXPECT_FLOAT_EQ(Rebirth::MoneyMultiplier(datas), 1.0e6f);
    EXPECT_FLOAT_EQ(Rebirth::FireRateMultiplier(datas), 6.f);
}

TEST_F(SessionRebirth, WorthTakingOnceTheMoneyBonusGrowsByHalf)
{
    struct Case {
        std::uint64_t earned;
        int planetIndex;
        bool worth;
    };
    // With 60 earned, money stands at 100 + 60 x 20 = 1300 %, and half again is 1950 %. Index 40
    // adds 25 shards for 1800 %, too little; index 48 adds 36 for 2020 %, enough.
    const Case cases[] = {
        {0, 39, false},  // not offered
        {0, 40, true},   // 100 % -> 600 %
        {60, 40, false}, // 1300 % -> 1800 %: less than half again
        {60, 48, true},  // 1300 % -> 2020 %
    };
    for (const auto& c : cases) {
        // Only the total earned is set, as the bonus grows with that and not with the balance.
        // Both inputs are overwritten for each row, so no row depends on the one before.
        datas.currencyDictionary().Set(Rebirth::kShardsEarned, c.earned);
        datas.CurrentPlanetIndex(c.planetIndex);
        EXPECT_EQ(Rebirth::WorthTaking(datas), c.worth) << c.earned << " " << c.planetIndex;
    }
}

TEST_F(SessionRebirth, OfferTextNamesTheGainAndTheFireRateCeiling)
{
    struct Case {
        std::uint64_t earned;
        int planetIndex;
        const char* text;
    };
    // Equal gains share one figure. With 20 earned the fire rate is at 400 % and can gain only 100
    // more before its 500 % ceiling, so the two are named apart. With 30 earned it is already at
    // the ceiling and drops out of the text.
    const Case cases[] = {
        {0, 40, "+25 SHARDS: +500 % MONEY AND FIRE RATE FOR EVER"},
        {20, 40, "+25 SHARDS: +500 % MONEY, +100 % FIRE RATE FOR EVER"},
        {30, 44, "+30 SHARDS: +600 % MONEY FOR EVER"},
    };
    for (const auto& c : cases) {
        datas.currencyDictionary().Set(Rebirth::kShardsEarned, c.earned);
        datas.CurrentPlanetIndex(c.planetIndex);
        EXPECT_EQ(Rebirth::OfferText(datas), c.text);
    }
}

TEST_F(SessionRebirth, PerksCostShardsAndStopAtTheirTop)
{
    // Twenty shards pay for the first two levels, 4 + 8 = 12, and leave 8, which is short of the
    // third.
    datas.currencyDictionary().Set(Rebirth::kShards, 20);
    EXPECT_EQ(Rebirth::Cost(datas, Perk::HeadStart), 4u);
    EXPECT_TRUE(Rebirth::BuyPerk(datas, Perk::HeadStart));
    EXPECT_EQ(Rebirth::Cost(datas, Perk::HeadStart), 8u);
    EXPECT_TRUE(Rebirth::BuyPerk(datas, Perk::HeadStart));
    EXPECT_EQ(datas.GetCurrencyValue(Rebirth::kShards), 8u);
    EXPECT_FALSE(Rebirth::BuyPerk(datas, Perk::HeadStart)); // 12 needed
    EXPECT_EQ(Rebirth::Level(datas, Perk::HeadStart), 2);
    EXPECT_EQ(Rebirth::StartMoney(datas), 8000u);
    EXPECT_EQ(Rebirth::EffectText(Perk::HeadStart, 2), "START WITH 8000 COINS");

    // A hand-edited level past the top counts as the top and buys nothing.
    datas.savedDatas().upgradeLevelsDictionary.Set(Rebirth::Info(Perk::QuickPowers).key, 99);
    // With the largest balance possible, a refusal can only come from the level. The cost of 0 at
    // the top means there is nothing left to buy, not that the next level is free.
    datas.currencyDictionary().Set(Rebirth::kShards, kMax);
    EXPECT_EQ(Rebirth::Level(datas, Perk::QuickPowers), 5);
    EXPECT_EQ(Rebirth::Cost(datas, Perk::QuickPowers), 0u);
    EXPECT_FALSE(Rebirth::BuyPerk(datas, Perk::QuickPowers));
    EXPECT_EQ(datas.GetCurrencyValue(Rebirth::kShards), kMax);
    EXPECT_FLOAT_EQ(Rebirth::PowerCooldownFactor(datas), 0.6f);

    // The head start is the money a rebirth leaves.
    PlayInto(40);
    Rebirth::Outcome outcome;
    // PlayInto left a large "Soft" amount and did not touch the perk levels, so the 8000 here
    // replaces that money and comes from head start level 2.
    ASSERT_TRUE(Rebirth::Perform(datas, outcome));
    EXPECT_EQ(datas.GetCurrencyValue("Soft"), 8000u);
}
