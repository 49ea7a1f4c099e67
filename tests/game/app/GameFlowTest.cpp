/*
 * Drives a level from the choice of its template to a win, a loss or a departure, and checks the
 * rules behind that choice on their own. The fixture boots the app, adds three templates and waits
 * for the first load; the tests then call the game manager and read the outcome from the shared
 * session data, the static events and the analytics files. A load spans two frames, so a test that
 * changes the progression and reloads has to step the harness before it starts the game.
 * Subscriptions are held in locals or in the fixture, because an event callback writes to
 * variables of the same scope.
 */
#include "AppFixture.h"

#include "game/app/MLSGameManager.h"
#include "game/config/GameAssets.h"
#include "engine/runtime/FramePacing.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Planet.h"
#include "game/tasks/Task.h"

#include <limits>

using Nimbo::Session;
using Nimbo::GameManager;
using Nimbo::MLSGameManager;
using GameState = Nimbo::GameManager::GameState;


TEST(AppLevelChoice, OnboardingOnceThenCyclesFromTheSkipCount)
{
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    // The first five fields stand in the order of ChooseLevel's arguments, the last two hold the
    // expected result.
    struct Case {
        int n, skip, progression, postGame, totalDone;
        int expectedTemplate, expectedLoop;
    };
    // While the progression is below n it is itself the template index and the loop is 1, as in
    // the second row, where 7 and 40 play no part. From then on the index is skip + postGame mod
    // (n - skip), and the loop is (totalDone - skip) / n - skip + 1. In the last row 2147483647
    // mod 2 is 1, giving template 2, and 2147483646 / 3 gives loop 715827882. INT_MIN - 1 does not
    // fit an int, so the sum needs a wider type.
    const Case cases[] = {
        {5, 2, 5, 4, 9, 3, 0},  // 2 + 4 mod 3; (9 - 2) / 5 - 2 + 1
        {5, 2, 2, 7, 40, 2, 1}, // still onboarding
        {5, 0, 5, 7, 12, 2, 3}, // 7 mod 5; 12 / 5 + 1
        {3, 3, 3, 4, 6, 1, 3},  // a skip of N or more counts as 0
        {4, 1, 4, 0, 0, 1, 0},  // (0 - 1) / 4 truncates toward zero: 0 - 1 + 1
        // Counts at the limits of int: the loop stops at the limit, nothing overflows.
        {1, 0, 1, kIntMax, kIntMax, 0, kIntMax},
        {2, 1, 2, kIntMax, kIntMin, 1, -1073741824}, // (INT_MIN - 1) / 2 - 1 + 1
        {3, 1, 3, kIntMax, kIntMax, 2, 715827882},
    };
    for (const auto& c : cases) {
        auto choice = MLSGameManager::ChooseLevel(c.n, c.skip, c.progression, c.postGame, c.totalDone);
        EXPECT_EQ(choice.templateIndex, c.expectedTemplate) << c.n << " " << c.skip << " " << c.progression;
        EXPECT_EQ(choice.levelLoop, c.expectedLoop) << c.n << " " << c.skip << " " << c.progression;
    }
}

TEST(AppLevelChoice, LevelTimeRoundsHalvesToEven)
{
    // The two halves tell the rounding modes apart: rounding away from zero would give 13 for
    // 12.5, while ties to even give 12 here and 14 for 13.5.
    EXPECT_EQ(GameManager::RoundedLevelTime(12.5f), 12);
    EXPECT_EQ(GameManager::RoundedLevelTime(13.5f), 14);
    EXPECT_EQ(GameManager::RoundedLevelTime(13.49f), 13);
    EXPECT_EQ(GameManager::RoundedLevelTime(0.f), 0);
}

// The services root plus a main-scene game manager over named level templates.
class AppGameFlow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // With three templates and a skip count of 1, the cycle after onboarding covers only
        // indices 1 and 2, Level_B and Level_C.
        Boot(kNewYear2026 + 40 * 86400, [](Nimbo::GameConfig& c) { c.meta.onBoardingGameLevelToSkipCount = 1; });
        auto& levels = app->m_gameAssets->gameLevels;
        // The templates have to be listed before the game manager exists, since its first load
        // picks from them.
        for (const char* name : {"Level_A", "Level_B", "Level_C"})
            levels.emplace_back(name, [](engine::Node& root) { root.AddComponent<Nimbo::Level>(); });
        engine::Node* n = engine::Node::Create("GameManager");
        gm = n->AddComponent<MLSGameManager>();
        // Subscribing after AddComponent is early enough, because the load is announced in a later
        // frame.
        loaded = GameManager::onLevelLoaded.Subscribe([this] { ++loads; });
        // Every test of this fixture therefore begins with Level_A in place, loads at 1 and no
        // game started.
        ASSERT_TRUE(harness->StepUntil([this] { return loads == 1; }, 2.0));
    }
    // Returns the publisher events whose name begins with "level_"; rfind with position 0 matches
    // only at the start. ordered_json keeps the keys in file order, so a test can compare a dump
    // as text.
    std::vector<nlohmann::ordered_json> LevelEvents()
    {
        std::vector<nlohmann::ordered_json> out;
        for (auto& e : Events("publisher_analytics.jsonl"))
            if (e["name"].get<std::string>().rfind("level_", 0) == 0) out.push_back(e);
        return out;
    }
    MLSGameManager* gm = nullptr;
    int loads = 0;
    // Held as a member because the callback writes to loads through this.
    engine::Subscription loaded;
};

TEST_F(AppGameFlow, LoadsTheChosenTemplateOverTwoFrames)
{
    EXPECT_TRUE(GameManager::levelLoaded);
    ASSERT_NE(gm->level(), nullptr);
    EXPECT_EQ(gm->levelName(), "Level_A");
    // A progression of 3 equals the number of templates, so onboarding is over and the post-game
    // count decides.
    Session::datas().levelProgression(3);
    Session::datas().postGameLevelDoneCount(1);
    gm->SetTargetLevelAndLoadLevel();
    // Had the second call started a load of its own, the counts of loads and of Level objects
    // below would come out higher.
    gm->SetTargetLevelAndLoadLevel(); // ignored while loading
    EXPECT_FALSE(GameManager::levelLoaded);
    // The old level is let go at once, so between the request and the next frame there is no level
    // to use.
    EXPECT_EQ(gm->level(), nullptr);
    harness->Step(); // the new level exists and is initialised, not yet announced
    ASSERT_NE(gm->level(), nullptr);
    EXPECT_EQ(loads, 1);
    harness->Step();
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(GameManager::levelLoaded);
    EXPECT_EQ(gm->levelName(), "Level_C"); // 1 + 1 mod 2
    // Reloading replaces the level; the earlier one is no longer found in the engine.
    EXPECT_EQ(harness->engine().FindObjectsOfType<Nimbo::Level>().size(), 1u);
}

TEST_F(AppGameFlow, StartSendsLevelStartWithItsEightPropertiesForced)
{
    std::vector<std::string> states;
    auto exit = GameManager::OnStateExit.Subscribe([&](GameState s) { states.push_back("exit " + std::to_string(int(s))); });
    auto enter = GameManager::OnStateEnter.Subscribe([&](GameState s) { states.push_back("enter " + std::to_string(int(s))); });
    int starts = 0;
    auto started = GameManager::onLevelStart.Subscribe([&] { ++starts; });
    gm->StartGame();
    // The second start changes no state, so exit and enter are recorded once, but it still raises
    // onLevelStart and counts as another attempt.
    gm->StartGame();
    EXPECT_EQ(states, (std::vector<std::string>{"exit 0", "enter 2"}));
    EXPECT_EQ(starts, 2);
    auto events = LevelEvents(); // the publisher file: forced sending flushed it
    ASSERT_EQ(events.size(), 2u);
    // This is the second event: level_count has risen to 2 with the attempt, while level_number
    // stays 1 because nothing has been won. Comparing the dump also fixes the order of the
    // properties.
    EXPECT_EQ(events[1]["properties"].dump(),
        R"({"level_number":1,"level_name":"Level_A","level_count":2,"level_diff":"easy","level_loop":1,)"
        R"("level_random":false,"level_type":"normal","level_mode":"classic"})");
}

TEST_F(AppGameFlow, FailReviveWinReportsTheContinueAndEndsOnce)
{
    gm->StartGame();
    // 12.4 s is reported as 12 in both finish events, since no frame runs between the loss and the
    // win.
    harness->StepSeconds(12.4);
    std::vector<bool> ends;
    auto ended = GameManager::onLevelEnd.Subscribe([&](bool won) { ends.push_back(won); });
    gm->LevelFailed();
    // Once the state is EndGame, a repeated loss raises no event and plays no haptic. The doubled
    // win below is held to the same rule.
    gm->LevelFailed();
    EXPECT_EQ(gm->gameState(), GameState::EndGame);
    // Reviving continues the same attempt: level_count stays 1 in both events, and the win reports
    // a continue of 1.
    gm->Revive();
    EXPECT_EQ(gm->gameState(), GameState::InGame);
    gm->LevelWon();
    gm->LevelWon();
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));
    auto& d = Session::datas();
    EXPECT_EQ(d.levelProgression(), 1);
    EXPECT_EQ(d.totalLevelDoneCount(), 1);
    // The win event still carries the continue, but the counter itself is back at 0 afterwards.
    EXPECT_EQ(gm->CurrentLevelAdsWatchedToContinue(), 0);
    auto events = Events("analytics.jsonl");
    std::vector<std::string> finishes;
    for (auto& e : events)
        if (e["name"] == "level_finish") finishes.push_back(e["properties"].dump());
    ASSERT_EQ(finishes.size(), 2u);
    const std::string common = R"({"level_number":1,"level_name":"Level_A","level_count":1,"level_diff":"easy",)"
                               R"("level_loop":1,"level_random":false,"level_type":"normal","level_mode":"classic",)";
    EXPECT_EQ(finishes[0], common + R"("result":"lose","time":12,"progress":0,"continue":0})");
    EXPECT_EQ(finishes[1], common + R"("result":"win","time":12,"progress":100,"continue":1})");
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::Failure), 1u);
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::Success), 1u);
}

TEST_F(AppGameFlow, FailedLevelIsNotForcedWonAndLeftAre)
{
    namespace Publisher = engine::sdk::PublisherAnalytics;
    // The start is forced out, so the single buffered event below is the failure alone.
    gm->StartGame();
    gm->LevelFailed();
    EXPECT_EQ(Publisher::BufferedCount(), 1u);
    gm->Revive();
    gm->LeaveGame();
    // The forced leave event takes the waiting failure with it, which empties the buffer.
    EXPECT_EQ(Publisher::BufferedCount(), 0u);
    // Leaving keeps the state InGame, so the level can fail again. That event waits in the buffer
    // until the forced win flushes both.
    gm->LevelFailed();
    gm->Revive();
    gm->LevelWon();
    EXPECT_EQ(Publisher::BufferedCount(), 0u);
}

TEST_F(AppGameFlow, LevelTimerRunsOnRealTimeInEveryStateAndResetsOnStart)
{
    engine::Time::timeScale(2.f);
    harness->StepSeconds(13.5);
    engine::Time::timeScale(1.f);
    // Starting drops the time that ran up before it: the timer reads exactly 0, and 14.2 s later
    // the leave event reports 14.
    gm->StartGame();
    EXPECT_EQ(gm->LevelTime(), 0.f);
    harness->StepSeconds(14.2);
    gm->LeaveGame();
    EXPECT_EQ(Events("analytics.jsonl").back()["properties"]["time"], 14);
    EXPECT_EQ(gm->gameState(), GameState::InGame);
}

TEST(AppLevelChoice, EveryFourthPlanetIsABoss)
{
    // Bosses are the indices with remainder 3 when divided by 4. A boss index returns itself, as 3
    // and 7 do; otherwise the search goes up, so 101, with remainder 1, gives 103.
    const std::pair<int, int> cases[] = {{0, 3}, {2, 3}, {3, 3}, {4, 7}, {6, 7}, {7, 7}, {8, 11}, {101, 103}};
    for (const auto& [from, boss] : cases) EXPECT_EQ(MLSGameManager::NextBossFrom(from), boss) << from;
    EXPECT_TRUE(GameManager::IsBossPlanet(3));
    EXPECT_TRUE(GameManager::IsBossPlanet(11));
    EXPECT_FALSE(GameManager::IsBossPlanet(4));
}

// These levels hold no planet: the boss fight starts but its clock stands,
// and only the planet index decides.
TEST_F(AppGameFlow, PlanetIndexPassingABossInPlayWinsOnce)
{
    gm->StartGame();
    auto& d = Session::datas();
    std::vector<bool> ends;
    auto ended = GameManager::onLevelEnd.Subscribe([&](bool won) { ends.push_back(won); });
    // Indices 1 and 2 lie below the first boss at 3, so play simply goes on.
    for (int planet = 1; planet <= 2; ++planet) {
        d.CurrentPlanetIndex(planet);
        harness->Step();
        EXPECT_EQ(gm->gameState(), GameState::InGame);
    }
    // Reaching the boss index opens the finisher but does not win yet; the win needs an index
    // beyond it.
    d.CurrentPlanetIndex(3);
    harness->Step();
    EXPECT_EQ(gm->gameState(), GameState::InFinisher);
    EXPECT_FLOAT_EQ(gm->BossTimeRemaining(), Session::config().game.bossCountdownDuration);
    d.CurrentPlanetIndex(4);
    // Three frames rather than one show that the win is raised a single time while the index stays
    // past the boss.
    harness->Step(3);
    EXPECT_EQ(ends, (std::vector<bool>{true}));
    EXPECT_EQ(gm->gameState(), GameState::EndGame);

    // Out of play the index decides nothing; a later start takes it as it is.
    gm->SetTargetLevelAndLoadLevel();
    d.CurrentPlanetIndex(9);
    harness->Step(3);
    EXPECT_EQ(ends.size(), 1u);
    // The start takes index 9 as its baseline, which makes 11 the next boss. The later jump to 12
    // passes 11 without any frame seeing that value.
    gm->StartGame();
    harness->Step();
    EXPECT_EQ(ends.size(), 1u);
    // An index that jumps past a boss between two frames still wins.
    d.CurrentPlanetIndex(12);
    harness->Step();
    EXPECT_EQ(ends, (std::vector<bool>{true, true}));
    EXPECT_EQ(d.totalLevelDoneCount(), 2);
}

TEST_F(AppGameFlow, PostOnboardingWinAdvancesOnlyThePostGameCount)
{
    auto& d = Session::datas();
    // With three templates a progression of 3 means onboarding is done. A win during onboarding
    // raises the progression instead, from 0 to 1 in the fail and revive test.
    d.levelProgression(3);
    gm->SetTargetLevelAndLoadLevel();
    // Three frames cover the two that a load needs.
    harness->Step(3);
    gm->StartGame();
    gm->LevelWon();
    EXPECT_EQ(d.levelProgression(), 3);
    EXPECT_EQ(d.postGameLevelDoneCount(), 1);
    EXPECT_EQ(d.totalLevelDoneCount(), 1);
}

TEST_F(AppGameFlow, TaskProgressReachesTheSaveData)
{
    using Nimbo::Tasking::Task;
    // The hooks are called directly, without creating a task. A cleared milestone reads as 0.
    Task::onMilestoneSet("tap", 3);
    EXPECT_EQ(Task::onMilestoneRead("tap"), 3);
    Task::onMilestoneClear("tap");
    EXPECT_EQ(Task::onMilestoneRead("tap"), 0);
}

TEST_F(AppGameFlow, CountersAtTheirLimitsStayThere)
{
    constexpr int kIntMax = std::numeric_limits<int>::max();
    auto& d = Session::datas();
    // The loop of an onboarding level would not involve these counters, so onboarding is ended
    // first.
    d.levelProgression(3);
    d.postGameLevelDoneCount(kIntMax);
    d.totalLevelDoneCount(kIntMax);
    d.totalLevelStartedCount(kIntMax);
    gm->SetTargetLevelAndLoadLevel();
    harness->Step(3);
    gm->StartGame();
    EXPECT_EQ(d.totalLevelStartedCount(), kIntMax);
    // The level number is one more than the largest int, 2147483648, so it has to be computed and
    // written as a 64-bit value.
    EXPECT_EQ(LevelEvents().back()["properties"]["level_number"], std::int64_t{kIntMax} + 1);
    gm->LevelWon();
    EXPECT_EQ(d.postGameLevelDoneCount(), kIntMax);
    EXPECT_EQ(d.totalLevelDoneCount(), kIntMax);
}

TEST_F(AppGameFlow, LevelTimerDoesNotDriftOverHours)
{
    gm->StartGame();
    harness->Step(); // one 1/60 s frame; the rest of three hours of frames below
    // Three hours are 648000 frames. Calling Update directly reuses the delta of the one real
    // frame and skips the rest of the engine. A float sum would not stay within 0.01 s: near 10000
    // its steps are about 0.001, so each added 1/60 would be rounded the same way and the error
    // would pile up.
    for (int frame = 1; frame < 3 * 3600 * 60; ++frame) gm->Update();
    EXPECT_NEAR(gm->LevelTime(), 10800.0, 0.01);
    gm->LeaveGame();
    EXPECT_EQ(Events("analytics.jsonl").back()["properties"]["time"], 10800);
}

TEST_F(AppGameFlow, PlayAndPlanetBurstsSetTheFramePacing)
{
    using engine::platform::FramePacing;
    // Gathers anew on each call, so every expectation sees the state and the time of that moment.
    auto signals = [this] {
        return FramePacing::Gather(harness->engine(), engine::Time::unscaledTimeAsDouble(), -10.0);
    };
    EXPECT_FALSE(signals().playRunning) << "the main panel";
    gm->StartGame();
    EXPECT_TRUE(signals().playRunning);
    EXPECT_FALSE(signals().boosted);
    // The burst is raised by hand because these levels hold no planet. The boost shows at once,
    // without a frame, and has run out after 1.1 s.
    Nimbo::Planet::onPlanetBurst.Invoke();
    EXPECT_TRUE(signals().boosted) << "the fragments fly off";
    harness->StepSeconds(1.1);
    EXPECT_FALSE(signals().boosted);
    gm->LevelWon();
    EXPECT_FALSE(signals().playRunning) << "the win panel";
}
