// The in-game HUD played through its buttons [screens][hud].

#include "ScreensFixture.h"

#include "engine/uikit/Image.h"
#include "engine/uikit/Selectable.h"
#include <algorithm>
#include <cmath>

#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/Projectile.h"
#include "game/save/SaveFile.h"

using namespace screenstest;

namespace {

// Plays the HUD's buying, merging and planet destruction on a booted game, checking the buttons
// and labels against the saved counts and the balance. Purchases go through the buy button, while
// planet damage is fed in as projectile impact events, which also make the HUD and the planet
// check their state again. The number of turrets bought sets the price, so it outlives merges and
// restarts. Other tests read the save file or restart the game to see that this state is kept.
class ScreensHud : public ScreensFixture {};

TEST_F(ScreensHud, FirstTurretIsFreeThenPricesRiseByThirty)
{
    Boot();
    StartPlaying();
    EXPECT_EQ(game()->gameState(), Nimbo::GameManager::GameState::InGame);
    EXPECT_EQ(button("NeedNewTurretButton")->CounterText(), "FREE") << "a price of 0 reads as a gift";
    EXPECT_FALSE(button("NeedNewTurretButton")->node()->FindInDescendants("CoinParent")->activeInHierarchy()) << "and shows no coin";
    EXPECT_TRUE(TaskRunning(GamePanel::kBuyStep));
    SetSoft(1000);
    // The five purchases cost 0 + 20 + 50 + 80 + 110 = 260, so the 1000 set above ends at 740. The
    // price follows the purchases made, not the turrets standing: the merge below leaves one
    // turret, yet the next still costs 50.
    const int prices[] = {0, 20, 50, 80, 110};
    std::uint64_t spent = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(gamePanel()->turretPrice(), prices[i]) << "purchase " << i;
        EXPECT_EQ(button("NeedNewTurretButton")->CounterText(), prices[i] == 0 ? "FREE" : std::to_string(prices[i]));
        ASSERT_TRUE(Tap("NeedNewTurretButton"));
        spent += static_cast<std::uint64_t>(prices[i]);
        EXPECT_EQ(datas().nbrOfMergeObjectSpawned(), i + 1);
        EXPECT_EQ(soft(), 1000 - spent);
        if (i == 1) {
            // The merge step holds the map until a merge; let one happen.
            ASSERT_TRUE(TaskRunning(GamePanel::kMergeStep));
            auto objects = area()->GetAllCurrentMergeObjects();
            ASSERT_EQ(objects.size(), 2u);
            // Merges through the tile itself, without a drag; the two steps after it let the
            // tutorial notice.
            objects[1]->parentTile->Merge(objects[0]->parentTile);
            harness->Step(2);
            EXPECT_FALSE(TaskRunning(GamePanel::kMergeStep));
            EXPECT_EQ(datas().CurrentHighestTurretLevel(), 2) << "the new highest level is remembered";
            // The new level opens a popup, which has to go before the next tap can reach the buy
            // button.
            CloseUnlockPopup();
        }
    }
    EXPECT_TRUE(GamePanel::IsTaskSaved(GamePanel::kBuyStep)) << "the first click completed the buy step for good";
}

// A kill at any moment of play loses at most the save interval: a purchase
// and a merge are on disk by then, with no pause or quit to write them.
TEST_F(ScreensHud, PurchasesAndMergesReachTheDiskWithinTheSaveInterval)
{
    Boot();
    StartPlaying();
    SetSoft(1000);
    ASSERT_TRUE(Tap("NeedNewTurretButton"));
    ASSERT_TRUE(Tap("NeedNewTurretButton"));
    auto objects = area()->GetAllCurrentMergeObjects();
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_TRUE(harness->DragWorld(
        objects[1]->parentTile->node()->position(), objects[0]->parentTile->node()->position()));
    // Only time passes between the merge and the flush, just over one save interval, with no pause
    // or quit sent to the game.
    harness->StepSeconds(Nimbo::Session::kSaveInterval + 0.1);
    Nimbo::GameDatas::FlushSaves();
    const auto onDisk = Nimbo::ReadSaveFile(harness->dataDir() / Nimbo::GameDatas::kSaveFileName);
    ASSERT_EQ(onDisk.status, Nimbo::SaveFileStatus::Ok) << onDisk.error;
    // Counts purchases, so it stays at 2 although the merge left a single turret.
    EXPECT_EQ(onDisk.datas.nbrOfMergeObjectSpawned, 2);
    const std::uint64_t* balance = onDisk.datas.currencyDictionary.Find("Soft");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(*balance, soft());
    int highest = 0;
    for (const auto& tile : onDisk.datas.mergeObjectDataList) highest = std::max(highest, tile.currentObjectLevel);
    EXPECT_EQ(highest, 2) << "the merged turret";
}

TEST_F(ScreensHud, BuyButtonGreysOutWhenMoneyIsShortAndComesBackAsMoneyArrives)
{
    Boot();
    StartPlaying();
    SetSoft(30);
    ASSERT_TRUE(Tap("NeedNewTurretButton")); // free
    ASSERT_TRUE(Tap("NeedNewTurretButton")); // 20
    EXPECT_EQ(soft(), 10u);
    EXPECT_EQ(gamePanel()->turretPrice(), 50);
    EXPECT_FALSE(button("NeedNewTurretButton")->isInteractable());

    // Even a click that gets through changes nothing.
    gamePanel()->OnTurretButtonClicked();
    EXPECT_EQ(datas().nbrOfMergeObjectSpawned(), 2);
    EXPECT_EQ(soft(), 10u);

    // 10 + 45 = 55 covers the price of 50. The impact destroys nothing, but it is the event after
    // which the button is expected to look at the balance again.
    Nimbo::Session::AddCurrency("Soft", 45);
    Nimbo::Projectile::onProjectileImpact.Invoke(0);
    EXPECT_TRUE(button("NeedNewTurretButton")->isInteractable());
}

TEST_F(ScreensHud, LastFreeTileWithoutAMergeGetsTheLowestLevelOnTheGrid)
{
    Boot([] {
        datas().nbrOfMergeObjectSpawned(1);
        SaveTask(GamePanel::kBuyStep);
        SaveTask(GamePanel::kMergeStep);
    });
    SetSoft(100000);
    StartPlaying();
    const auto& tiles = area()->SpawnTiles();
    ASSERT_GE(tiles.size(), 3u);
    // Every tile but one holds a different level: no merge is possible.
    for (size_t i = 0; i + 1 < tiles.size(); ++i) area()->ForceSpawn(static_cast<int>(i) + 3);
    ASSERT_EQ(area()->AvailableSpawnTiles().size(), 1u);
    ASSERT_FALSE(area()->CheckIfAMergeIsCurrentlyPossible());
    ASSERT_TRUE(Tap("NeedNewTurretButton"));
    EXPECT_TRUE(area()->AvailableSpawnTiles().empty());
    // The grid is now full, but the second turret of level 3 gives the player a pair to merge.
    EXPECT_EQ(area()->GetNbrOfMergeObjectOfLevel(3), 2);
    EXPECT_EQ(area()->GetNbrOfMergeObjectOfLevel(1), 0);
}

TEST_F(ScreensHud, DestructionGaugeFillsAndBurstsThePlanet)
{
    Boot();
    StartPlaying();
    auto* planet = game()->level()->currentPlanet.get();
    ASSERT_NE(planet, nullptr);
    // A planet bursts once 70% of its fragments are gone, rounded up here: 101 fragments need 71.
    // Half of that, 35, puts the gauge near 0.5, and the tolerance takes up the rounding.
    const int needed = static_cast<int>(std::ceil(0.7f * static_cast<float>(planet->totalFragmentAmount)));
    Nimbo::Projectile::onProjectileImpact.Invoke(needed / 2);
    auto* gauge = Component<engine::ui::Slider>("DestructionGauge");
    EXPECT_NEAR(gauge->value(), 0.5f, 0.05f);
    EXPECT_FALSE(planet->isDestroyed);
    Nimbo::Projectile::onProjectileImpact.Invoke(needed);
    EXPECT_TRUE(planet->isDestroyed);
    // The planet is marked destroyed at once, but the index moves on only later, so the test steps
    // until it does.
    ASSERT_TRUE(harness->StepUntil([] { return datas().CurrentPlanetIndex() == 1; }, 10.0));
    EXPECT_FLOAT_EQ(gauge->value(), 0.f);
    EXPECT_EQ(Text("LevelText"), "PLANET 2");
}

// Targets knocked off by a hole count for nothing: a planet stripped bare
// below its measure bursts at the next impact instead of standing for ever.
TEST_F(ScreensHud, APlanetWithNoFragmentLeftBurstsWhateverItsGauge)
{
    Boot();
    StartPlaying();
    auto* planet = game()->level()->currentPlanet.get();
    ASSERT_NE(planet, nullptr);
    // A copy, so detaching parts cannot change the list while the loop walks it.
    std::vector<Nimbo::PlanetPart*> parts = planet->m_inactiveFragments;
    ASSERT_GT(parts.size(), 1u);
    for (size_t i = 1; i < parts.size(); ++i) parts[i]->Detach();
    // An impact of 0 adds nothing to the gauge and only has the planet checked again, so the burst
    // below can come from the missing fragments alone.
    Nimbo::Projectile::onProjectileImpact.Invoke(0);
    EXPECT_FALSE(planet->isDestroyed) << "one fragment still stands";
    parts.front()->Detach();
    Nimbo::Projectile::onProjectileImpact.Invoke(0);
    EXPECT_TRUE(planet->isDestroyed);
    ASSERT_TRUE(harness->StepUntil([] { return datas().CurrentPlanetIndex() == 1; }, 10.0));
}

TEST_F(ScreensHud, MoneyPerMinuteReadsZeroOnAnEmptyGrid)
{
    Boot();
    StartPlaying();
    harness->Step(2);
    EXPECT_EQ(Text("MoneyWonPerSecondLabel"), "0/min");
    // The first turret is free, so it can be bought with an empty balance.
    SetSoft(0);
    ASSERT_TRUE(Tap("NeedNewTurretButton"));
    harness->Step(2);
    EXPECT_NE(Text("MoneyWonPerSecondLabel"), "0/min");
}

} // namespace

namespace {

TEST_F(ScreensHud, RestartKeepsThePriceTheGridAndTheStepsDone)
{
    Boot();
    StartPlaying();
    SetSoft(100);
    ASSERT_TRUE(Tap("NeedNewTurretButton"));
    ASSERT_TRUE(Tap("NeedNewTurretButton"));
    harness->Restart(Nimbo::Scene::kInitScene);
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 10.0));
    // Taps the button directly and does not wait for the HUD, so that the next tap falls while it
    // is still coming in.
    ASSERT_TRUE(Tap("StartBtn"));
    Tap("NeedNewTurretButton");
    EXPECT_EQ(datas().nbrOfMergeObjectSpawned(), 2) << "no purchase before the HUD has shown its price";
    ASSERT_TRUE(harness->StepUntil([this] { return gamePanel()->CanClick(); }, 3.0));
    // Two purchases were saved, so the price is 2 * 30 - 10 = 50; they cost 0 + 20, which leaves
    // 80 of the 100.
    EXPECT_EQ(button("NeedNewTurretButton")->CounterText(), "50");
    EXPECT_EQ(soft(), 80u);
    EXPECT_EQ(area()->GetCurrentAmountOfMergeObjectOnArea(), 2);
    EXPECT_FALSE(TaskRunning(GamePanel::kBuyStep));
    EXPECT_TRUE(TaskRunning(GamePanel::kMergeStep)) << "the merge step was never finished";
}

} // namespace
