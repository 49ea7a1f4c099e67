#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayFixture.h"
#include "game/session/Session.h"
#include "game/autoplay/Autoplay.h"
#include "game/config/GameConfig.h"

using namespace Nimbo;

namespace {
class AutoplayPlayThroughScreens : public testsupport::PlayFixture {
protected:
    // Waits for the money and taps the buy button; false when it never came.
    bool BuyWhenAffordable()
    {
        const int n = datas().nbrOfMergeObjectSpawned();
        const std::uint64_t price = n == 0 ? 0 : static_cast<std::uint64_t>(30 * n - 10);
        if (!StepUntil([&] { return soft() >= price; }, 120.0)) return false;
        return TapWhenReady("NeedNewTurretButton") && datas().nbrOfMergeObjectSpawned() == n + 1;
    }
    // Buys (merging whenever a pair shows) until count turrets were bought.
    bool BuyUpTo(int count)
    {
        while (datas().nbrOfMergeObjectSpawned() < count) {
            CloseTurretUnlock();
            if (area()->AvailableSpawnTiles().empty() && !DragAPair()) return false;
            if (!area()->AvailableSpawnTiles().empty() && !BuyWhenAffordable()) return false;
        }
        return true;
    }
};
} // namespace

TEST_F(AutoplayPlayThroughScreens, FreshSaveToTheFirstBossWonOnlyThroughTapsAndDrags)
{
    Launch();
    EXPECT_EQ(state(), State::InMenu);
    ASSERT_TRUE(Tap("StartBtn"));
    ASSERT_TRUE(StepUntil([] { return state() == State::InGame; }, 5.0));
    ASSERT_TRUE(StepUntil([this] { return Active("GamePanel") && !Active("MainPanel"); }, 5.0));

    // The buy step: the first turret is free, the next costs 20; the step ends on the click.
    ASSERT_TRUE(StepUntil([this] { return Active("Modal"); }, 5.0)) << "the buy step's modal";
    EXPECT_FALSE(harness->IsTappable("MeteoriteButton")) << "the modal keeps everything else";
    engine::Node* buy = engine::platform::InputDriver::FindActive(harness->engine(), "NeedNewTurretButton");
    ASSERT_NE(buy, nullptr);
    const auto labels = buy->GetComponentsInChildren<engine::ui::Text>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const engine::ui::Text* t) { return t->text() == "FREE"; }))
        << "the free first turret says so";
    EXPECT_FALSE(TaskDone("BUY STEP FTUE"));
    ASSERT_TRUE(TapWhenReady("NeedNewTurretButton"));
    EXPECT_EQ(Turrets(), 1);
    EXPECT_EQ(soft(), 0u);
    EXPECT_EQ(CounterUnder("NeedNewTurretButton"), "20");
    EXPECT_TRUE(TaskDone("BUY STEP FTUE"));
    ASSERT_TRUE(StepUntil([this] { return !Active("Modal"); }, 5.0));

    // The merge step at the second turret: the hand shows the drag, the map is locked but merges work.
    ASSERT_TRUE(BuyWhenAffordable());
    ASSERT_TRUE(StepUntil([this] { return Active("Hand"); }, 5.0)) << "the merge step's hand";
    EXPECT_FALSE(gm()->level()->canInteractWithMap);
    ASSERT_TRUE(DragAPair());
    EXPECT_EQ(area()->GetHighestMergeObjectLvl(), 2);
    harness->StepSeconds(0.5);
    CloseTurretUnlock();
    EXPECT_TRUE(TaskDone("MERGE STEP FTUE"));
    EXPECT_TRUE(gm()->level()->canInteractWithMap);
    ASSERT_TRUE(StepUntil([this] { return !Active("Hand"); }, 5.0));

    // The tap step at the fifth: taps on the playfield, done after its four seconds.
    ASSERT_TRUE(BuyUpTo(5));
    ASSERT_TRUE(StepUntil([this] { return Active("Modal"); }, 5.0)) << "the tap step's modal";
    const glm::vec2 middle = engine::platform::InputDriver::ScreenSize() * 0.5f;
    for (int i = 0; i < 6; ++i) harness->TapScreen(middle);
    ASSERT_TRUE(StepUntil([] { return TaskDone("TAP STEP FTUE"); }, 6.0));

    // The power step at the tenth: the meteorite button is the one way on.
    ASSERT_TRUE(BuyUpTo(10));
    ASSERT_TRUE(StepUntil([this] { return harness->IsTappable("MeteoriteButton") && Active("Modal"); }, 5.0));
    EXPECT_FALSE(harness->IsTappable("NeedNewTurretButton"));
    ASSERT_TRUE(Tap("MeteoriteButton"));
    EXPECT_TRUE(TaskDone("POWER STEP FTUE"));

    // The bot plays on to the boss; the gauge fills and bursts the planets on the way.
    {
        Autoplay::Bot bot(harness->engine(), 7);
        const int planet = datas().CurrentPlanetIndex();
        float gauge = GaugeValue();
        ASSERT_TRUE(StepUntil([&] {
            gauge = std::max(gauge, GaugeValue());
            return datas().CurrentPlanetIndex() > planet;
        }, 300.0)) << "the planet never burst";
        EXPECT_GT(gauge, 0.9f) << "the burst came from a full gauge";
        ASSERT_TRUE(StepUntil([this] { return GaugeValue() < 0.1f; }, 5.0)) << "the next planet starts an empty gauge";
        ASSERT_TRUE(StepUntil([this] { return Active("WinPanel"); }, 900.0)) << "the first boss was never won";
        EXPECT_EQ(datas().CurrentPlanetIndex(), 4);
    }
    harness->input().Cancel();

    // The win panel pays its collect once, then the main panel comes back.
    std::vector<std::uint64_t> credits;
    auto added = Session::onCurrencyAdded.Subscribe(
        [&](const std::string& name, std::uint64_t v) { if (name == "Soft") credits.push_back(v); });
    // Five times the money for a video: the simulated one is watched to its end.
    ASSERT_TRUE(TapWhenReady("FiveFoldCollectBtn", 10.0));
    ASSERT_TRUE(StepUntil([this] { return VideoButton("Close") != nullptr; }, 5.0));
    ASSERT_TRUE(harness->Tap(VideoButton("Close")));
    Tap("FiveFoldCollectBtn");
    ASSERT_TRUE(StepUntil([this] { return harness->IsTappable("StartBtn"); }, 20.0));
    ASSERT_EQ(credits.size(), 1u) << "collected once, whatever the taps";
    EXPECT_GT(credits.front(), 0u);
    EXPECT_EQ(credits.front() % 5, 0u);
    EXPECT_FALSE(Active("WinPanel"));

    // A restart keeps everything.
    const std::uint64_t money = soft();
    const int planet = datas().CurrentPlanetIndex();
    const int bought = datas().nbrOfMergeObjectSpawned();
    std::vector<int> grid;
    for (const auto& r : datas().GetAllMergeObjectData()) grid.push_back(r.currentObjectLevel);
    Relaunch();
    EXPECT_EQ(soft(), money);
    EXPECT_EQ(datas().CurrentPlanetIndex(), planet);
    EXPECT_EQ(datas().nbrOfMergeObjectSpawned(), bought);
    std::vector<int> after;
    for (const auto& r : datas().GetAllMergeObjectData()) after.push_back(r.currentObjectLevel);
    EXPECT_EQ(after, grid);
    for (const char* step : {"BUY STEP FTUE", "MERGE STEP FTUE", "TAP STEP FTUE", "POWER STEP FTUE"})
        EXPECT_TRUE(TaskDone(step)) << step;
    EXPECT_EQ(Turrets(), static_cast<int>(std::count_if(grid.begin(), grid.end(), [](int l) { return l > 0; })));
}

TEST_F(AutoplayPlayThroughScreens, BossLostGoesBackToTheMainPanelAndIsReplayed)
{
    // A save at the first boss with every first-time step behind it and one turret.
    Launch([](GameDatas& d) {
        d.CurrentPlanetIndex(3);
        d.nbrOfMergeObjectSpawned(10);
        for (const char* step : {"BUY STEP FTUE", "MERGE STEP FTUE", "TAP STEP FTUE", "POWER STEP FTUE"})
            d.savedDatas().taskSavesDictionary.Add(step, 1);
    });
    ASSERT_TRUE(Tap("StartBtn"));
    ASSERT_TRUE(StepUntil([] { return gm()->BossTimeRemaining() > 0.f; }, 5.0));
    EXPECT_TRUE(gm()->IsBossPlanet());
    EXPECT_TRUE(Active("BossCountdownText"));
    // Nobody plays: the countdown runs out and the level fails, once.
    int failed = 0;
    auto ends = GameManager::onLevelEnd.Subscribe([&](bool won) { failed += won ? 100 : 1; });
    const double countdown = Session::config().game.bossCountdownDuration;
    ASSERT_TRUE(StepUntil([&] { return failed > 0; }, countdown + 10.0));
    EXPECT_EQ(failed, 1);
    // Where the game has a lose popup it offers a revive by video; no thanks
    // (tapped again while the popup still ignores clicks) leads back.
    ASSERT_TRUE(StepUntil([this] { return harness->IsTappable("StartBtn") || ButtonOf("LosePopup", "NoThanksBtn"); }, 20.0));
    for (int i = 0; i < 20 && ButtonOf("LosePopup", "NoThanksBtn"); ++i) {
        harness->Tap(ButtonOf("LosePopup", "NoThanksBtn"));
        harness->StepSeconds(0.25);
    }
    ASSERT_TRUE(StepUntil([this] { return harness->IsTappable("StartBtn"); }, 20.0)) << "no way back to the main panel";
    EXPECT_EQ(datas().CurrentPlanetIndex(), 3) << "the boss is replayed";
    ASSERT_TRUE(Tap("StartBtn"));
    ASSERT_TRUE(StepUntil([] { return gm()->BossTimeRemaining() > 0.f; }, 5.0));
    harness->StepSeconds(5.0);
    EXPECT_EQ(failed, 1);
}
