#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/cli/PacingReport.h"
#include "game/cli/RunReport.h"
#include "game/session/Rebirth.h"
#include "engine/core/Log.h"
#include "game/ui/ASceneManager.h"
#include "game/app/GameManager.h"
#include "game/autoplay/PlayFixture.h"
#include "game/config/UnlockableContent.h"
#include "game/save/UpgradeAsset.h"
#include "game/gameplay/GameplayFixture.h"
#include "game/gameplay/MoneyWonNumber.h"
#include "game/screens/GamePanel.h"
#include "game/ui/SkinnedPushButton.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/session/Upgrades.h"
#include "game/session/Unlocks.h"
#include "engine/sdk/Reachability.h"
#include "support/BuildSkips.h"

using namespace Nimbo;

namespace {

class CliRunReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name and the process id make the directory unique, so test processes running
        // side by side don't delete each other's files.
        m_dir = std::filesystem::temp_directory_path() /
            ("shardfall-report-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

} // namespace

// A FIFO in place of the analytics log has no writer: reading it must not wait.
TEST_F(CliRunReport, AFifoInPlaceOfTheAnalyticsLogDoesNotHang)
{
    ASSERT_EQ(::mkfifo((dir() / "analytics.jsonl").c_str(), 0644), 0);
    const std::string out = (dir() / "report.json").string();
    // The child runs the test afresh (death tests start a new process), in a
    // directory of its own, and checks the report itself.
    SKIP_WITHOUT_DEATH_TESTS();
#if SHARDFALL_HAS_DEATH_TESTS
    EXPECT_EXIT(
        {
            ::alarm(10);
            Nimbo::RunReport report(dir());
            bool ok = report.Write(out, 1.0);
            std::ifstream in(out);
            ok = ok && std::string(std::istreambuf_iterator<char>(in), {}).find("\"eventCounts\": {}") != std::string::npos;
            std::filesystem::remove_all(dir());
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

TEST_F(CliRunReport, ATargetThatCannotTakeTheReportFailsWithOneLine)
{
    SKIP_WITHOUT_POSIX_FILES();
    ASSERT_EQ(::mkfifo((dir() / "fifo").c_str(), 0644), 0);
    const std::string targets[] = {"/dev/full", "/proc/version", dir().string(), (dir() / "fifo").string(),
        (dir() / "missing" / "r.json").string()};
    Nimbo::RunReport report(dir());
    for (const auto& target : targets) {
        engine::LogCapture log;
        EXPECT_FALSE(report.Write(target, 1.0)) << target;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << target;
        std::string error;
        // A full disk shows only when the bytes go in.
        EXPECT_EQ(Nimbo::RunReport::CheckWritable(target, error), target == "/dev/full") << target;
    }

    // The check leaves a file it had to create as it found it: absent.
    std::string error;
    const auto fresh = dir() / "r.json";
    EXPECT_TRUE(Nimbo::RunReport::CheckWritable(fresh.string(), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_TRUE(report.Write(fresh.string(), 1.0));
    EXPECT_GT(std::filesystem::file_size(fresh), 0u);
}

namespace {
class CliRunReportPlay : public testsupport::GameplayFixture {
protected:
    nlohmann::json WriteAndRead(const Nimbo::RunReport& report)
    {
        const auto path = harness->dataDir() / "report.json";
        EXPECT_TRUE(report.Write(path.string(), 61.0));
        std::ifstream in(path);
        return nlohmann::json::parse(in, nullptr, false);
    }
};
} // namespace

// What the report says a run did comes from the game's own notifications and
// save, however the play was driven.
TEST_F(CliRunReportPlay, CountsWhatTheRunDidAndSamplesTheMoneyEachMinute)
{
    Boot();
    Nimbo::RunReport report(harness->dataDir());
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { report.FrameDone(); });
    StartPlay();

    area()->TrySpawnNewObjectWithForcedLevel(-1);
    area()->TrySpawnNewObjectWithForcedLevel(-1);
    tile(0)->SpawnNewObject(4);
    tile(1)->SpawnNewObject(4);
    Step();
    tile(1)->Merge(tile(0));
    SpecialProjectileManager::Instance()->LaunchMeteoriteRain();
    SpecialProjectileManager::Instance()->LaunchNuke();
    Step();
    SpecialProjectileManager::Instance()->LaunchMeteorite();
    Scene::ASceneManager::onRewardedVideoEnd.Invoke(AdsManagement::RewardedVideoEvent::Rewarded);
    Scene::ASceneManager::onRewardedVideoEnd.Invoke(AdsManagement::RewardedVideoEvent::Failed);
    GameManager::onLevelEnd.Invoke(true);
    GameManager::onLevelEnd.Invoke(false);
    GameManager::onLevelEnd.Invoke(true);
    Step();
    datas().CurrentPlanetIndex(2); // a jump past one planet is two bursts
    Step();
    const float burstAt = engine::Time::time();
    StepSeconds(61.0);
    harness->engine().RemoveHook(hook);

    const auto r = WriteAndRead(report);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["purchases"], 2);
    EXPECT_EQ(r["merges"], 1);
    EXPECT_EQ(r["powersUsed"], 2) << "the rain and the nuke share a frame; the meteorite has its own";
    EXPECT_EQ(r["videos"]["rewarded"], 1);
    EXPECT_EQ(r["videos"]["failed"], 1);
    EXPECT_EQ(r["levelsWon"], 2);
    EXPECT_EQ(r["levelsFailed"], 1);
    EXPECT_EQ(r["highestTurretLevel"], 5);
    ASSERT_EQ(r["planetBursts"].size(), 2u);
    EXPECT_EQ(r["planetBursts"][0]["planetIndex"], 0);
    EXPECT_EQ(r["planetBursts"][1]["planetIndex"], 1);
    EXPECT_NEAR(r["planetBursts"][1]["gameSeconds"].get<double>(), burstAt, 1e-3);
    ASSERT_EQ(r["softEachMinute"].size(), 2u) << "at the start and after the first minute";
    EXPECT_LE(r["softEachMinute"][0].get<std::uint64_t>(), r["softEachMinute"][1].get<std::uint64_t>());
    EXPECT_LE(r["softEachMinute"][1].get<std::uint64_t>(), soft());
}

TEST_F(CliRunReportPlay, ListsTheRebirthsWithTheirIncomeGain)
{
    Boot();
    Nimbo::RunReport report(harness->dataDir());
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { report.FrameDone(); });
    StepSeconds(1.0);
    for (const int planet : {40, 48}) {
        datas().CurrentPlanetIndex(planet);
        Nimbo::Rebirth::Outcome outcome;
        ASSERT_TRUE(Nimbo::Rebirth::Perform(datas(), outcome));
        Nimbo::Rebirth::onRebirth.Invoke(outcome);
        StepSeconds(1.0);
    }
    harness->engine().RemoveHook(hook);

    const auto r = WriteAndRead(report);
    ASSERT_EQ(r["rebirths"].size(), 2u);
    struct Expected {
        int planetIndex;
        std::uint64_t shards;
        double incomeGain;
    };
    // 25 Shards: money and fire rate x6 each; 36 more: money x13.2 over x6, fire rate at its ceiling.
    const Expected expected[] = {{40, 25, 36.0}, {48, 36, 13.2 / 6.0}};
    double last = 0.0;
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& e = r["rebirths"][i];
        EXPECT_EQ(e["planetIndex"], expected[i].planetIndex);
        EXPECT_EQ(e["shardsGained"].get<std::uint64_t>(), expected[i].shards);
        EXPECT_NEAR(e["incomeGain"].get<double>(), expected[i].incomeGain, 1e-3);
        EXPECT_GT(e["loopSeconds"].get<double>(), last);
        last = e["loopSeconds"].get<double>();
    }
}

// Each minute splits what it earned by who paid: the turrets' shots, the
// powers, and the rest (a reward, a gift); the bosses keep how their first
// fight went, a retry after a loss being a new fight and a revive not.
TEST_F(CliRunReportPlay, MinutesSplitTheIncomeByPayerAndBossesKeepTheirFirstTry)
{
    Boot([](GameAssets&, GameConfig& config, GameDatas&) { config.game.bossCountdownDuration = 2.f; });
    Nimbo::PacingReport pacing;
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { pacing.Observe(); });
    StartPlay();
    const auto read = [&] {
        nlohmann::ordered_json r;
        pacing.Write(r);
        return nlohmann::json::parse(r.dump());
    };

    MoneyWonNumber::Pay(MoneyWonNumber::Payer::Turret, 10.7f, {});
    MoneyWonNumber::Pay(MoneyWonNumber::Payer::Power, 50.f, {});
    Session::AddCurrency("Soft", 100);
    Session::RemoveCurrency("Soft", 30);
    area()->TrySpawnNewObjectWithForcedLevel(-1);
    StepSeconds(61.0);
    auto r = read();
    ASSERT_GE(r["minutes"].size(), 1u) << r.dump(2);
    const auto& first = r["minutes"][0];
    EXPECT_EQ(first["minute"], 1);
    EXPECT_GE(first["fromTurrets"].get<std::uint64_t>(), 10u) << "a shot pays its whole money; the new turret may add more";
    EXPECT_EQ(first["fromPowers"], 50);
    EXPECT_EQ(first["other"], 100);
    EXPECT_EQ(first["earned"].get<std::uint64_t>(), first["fromTurrets"].get<std::uint64_t>() + 150u);
    EXPECT_EQ(first["spent"], 30);
    EXPECT_EQ(first["turretsBought"], 1);
    EXPECT_EQ(first["planet"], datas().CurrentPlanetIndex());
    EXPECT_GT(first["seconds"].get<double>(), 58.0) << "from the report's first look";
    EXPECT_LE(first["seconds"].get<double>(), 60.0);

    // The first boss: lost, retried and lost, revived, won. The second: won at once.
    const auto fightAt = [&](int planet) {
        datas().CurrentPlanetIndex(planet);
        ASSERT_TRUE(harness->StepUntil([&] { return gm->gameState() == GameManager::GameState::InFinisher; }, 2.0)) << planet;
    };
    const auto lose = [&] {
        ASSERT_TRUE(harness->StepUntil([&] { return gm->gameState() == GameManager::GameState::EndGame; }, 5.0));
    };
    fightAt(3);
    lose();
    gm->StartGame();
    fightAt(3);
    lose();
    gm->Revive();
    fightAt(3);
    datas().CurrentPlanetIndex(4);
    Step(2);
    gm->StartGame();
    fightAt(7);
    datas().CurrentPlanetIndex(8);
    Step(2);
    harness->engine().RemoveHook(hook);

    r = read();
    EXPECT_EQ(r["bosses"]["fought"], 3);
    EXPECT_EQ(r["bosses"]["won"], 2);
    EXPECT_EQ(r["bosses"]["failed"], 2);
    EXPECT_EQ(r["bosses"]["revived"], 1);
    const auto& byPlanet = r["bosses"]["byPlanet"];
    ASSERT_EQ(byPlanet.size(), 2u) << r["bosses"].dump(2);
    EXPECT_EQ(byPlanet[0]["planet"], 3);
    EXPECT_EQ(byPlanet[0]["fights"], 2);
    EXPECT_EQ(byPlanet[0]["firstTry"], "failed");
    EXPECT_GT(byPlanet[0]["wonSeconds"].get<double>(), byPlanet[0]["firstFightSeconds"].get<double>());
    EXPECT_EQ(byPlanet[1]["planet"], 7);
    EXPECT_EQ(byPlanet[1]["fights"], 1);
    EXPECT_EQ(byPlanet[1]["firstTry"], "won");
}

// The boot is timed on its own, up to the frame that has the first level
// loaded: a slow frame before it is the boot's, the frames after it keep their
// own figures, and a windowed run adds how many frames it put on screen per
// second.
TEST_F(CliRunReport, BootIsTimedApartFromTheFrames)
{
    const auto path = (dir() / "report.json").string();
    const auto read = [&] {
        std::ifstream in(path);
        return nlohmann::json::parse(in, nullptr, false);
    };
    const bool wasLoaded = Nimbo::GameManager::levelLoaded;
    Nimbo::GameManager::levelLoaded = false;
    Nimbo::RunReport headless(dir(), std::chrono::steady_clock::now() - std::chrono::milliseconds(400));
    headless.FrameDone();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    headless.FrameDone();
    Nimbo::GameManager::levelLoaded = true;
    for (int i = 0; i < 5; ++i) headless.FrameDone();
    ASSERT_TRUE(headless.Write(path, 1.0));
    auto r = read();
    EXPECT_EQ(r["frames"], 7);
    EXPECT_GE(r["bootMs"].get<double>(), 550.0);
    EXPECT_LT(r["frameMs"]["max"].get<double>(), 100.0);
    EXPECT_LE(r["frameMs"]["p50"].get<double>(), r["frameMs"]["p99"].get<double>());
    EXPECT_FALSE(r.contains("presentedFrames"));

    // A run that never loads its level was all boot.
    Nimbo::GameManager::levelLoaded = false;
    Nimbo::RunReport unloaded(dir(), std::chrono::steady_clock::now() - std::chrono::milliseconds(300));
    for (int i = 0; i < 3; ++i) unloaded.FrameDone();
    ASSERT_TRUE(unloaded.Write(path, 1.0));
    r = read();
    EXPECT_EQ(r["frames"], 3);
    EXPECT_GE(r["bootMs"].get<double>(), 300.0);
    Nimbo::GameManager::levelLoaded = true;

    Nimbo::RunReport windowed(dir());
    for (int i = 0; i < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        windowed.FrameDone();
        windowed.FramePresented();
    }
    ASSERT_TRUE(windowed.Write(path, 1.0));
    r = read();
    EXPECT_EQ(r["presentedFrames"], 4);
    const double perSecond = r["presentedPerSecond"].get<double>();
    EXPECT_GT(perSecond, 5.0);
    EXPECT_LE(perSecond, 51.0);    Nimbo::GameManager::levelLoaded = wasLoaded;
}

namespace {
class CliRunReportPurchases : public testsupport::PlayFixture {};
} // namespace

// Upgrades by name; shop items are those the save gains, a win's item aside.
TEST_F(CliRunReportPurchases, ListsTheUpgradesAndTheShopItemsBought)
{
    Launch();
    Nimbo::RunReport report(harness->dataDir());
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { report.FrameDone(); });
    harness->Step();
    UpgradeAsset fireRate("FireRate"), tapBoost("TapBoost");
    Nimbo::Upgrades::Upgrade(fireRate);
    Nimbo::Upgrades::Upgrade(fireRate);
    Nimbo::Upgrades::Upgrade(tapBoost);
    const auto& won = Session::assets().winPanelUnlockableContentArray;
    ASSERT_FALSE(won.empty());
    ASSERT_TRUE(datas().UnlockContent(*won.front()));
    const UnlockableContent* sold = Nimbo::Unlocks::UnlockRandom(UnlockableContentType::HAIRCUT, 0);
    ASSERT_NE(sold, nullptr);
    harness->Step();
    harness->engine().RemoveHook(hook);

    const auto path = harness->dataDir() / "report.json";
    ASSERT_TRUE(report.Write(path.string(), 1.0));
    std::ifstream in(path);
    const auto r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["upgradesBought"]["count"], 3);
    EXPECT_EQ(r["upgradesBought"]["byName"], nlohmann::json::parse(R"({"FireRate": 2, "TapBoost": 1})"));
    EXPECT_EQ(r["shopItemsBought"]["count"], 1);
    EXPECT_EQ(r["shopItemsBought"]["items"], nlohmann::json::parse(R"([{"type": "HAIRCUT", "name": ")" + sold->name() + "\"}]"));
}

namespace {
class CliRunReportScreens : public testsupport::PlayFixture {
protected:
    nlohmann::json Read(const Nimbo::PacingReport& pacing) const
    {
        nlohmann::ordered_json r;
        pacing.Write(r);
        return nlohmann::json::parse(r.dump());
    }
    static double NothingToDo(const nlohmann::json& r)
    {
        double seconds = 0.0;
        for (const auto& m : r["minutes"]) seconds += m["nothingToDoSeconds"].get<double>();
        return seconds;
    }
    static void StepsDone(GameDatas& d)
    {
        for (const char* step : {"BUY STEP FTUE", "MERGE STEP FTUE", "TAP STEP FTUE", "POWER STEP FTUE"})
            d.savedDatas().taskSavesDictionary.Add(step, 1);
    }
};
} // namespace

// Nothing to do is play on the HUD with no buy, merge, power or boost to
// press: a full grid of unequal turrets, no video to be had, the one power
// cooling down.
TEST_F(CliRunReportScreens, NothingToDoCountsOnlyWhilePlayOffersNoMove)
{
    network = engine::sdk::NetworkReachability::NotReachable;
    Launch([](GameDatas& d) {
        StepsDone(d);
        d.nbrOfMergeObjectSpawned(10);
    });
    Nimbo::PacingReport pacing;
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { pacing.Observe(); });
    ASSERT_TRUE(Tap("StartBtn"));
    ASSERT_TRUE(StepUntil([this] { return state() == State::InGame && harness->IsTappable("MeteoriteButton"); }, 5.0));
    const int tiles = static_cast<int>(area()->SpawnTiles().size());
    ASSERT_LT(tiles, MergeArea::MaxLevel());
    for (int level = 1; level <= tiles; ++level) area()->ForceSpawn(level);
    harness->StepSeconds(2.0);
    const double before = NothingToDo(Read(pacing));
    harness->StepSeconds(2.0);
    EXPECT_DOUBLE_EQ(NothingToDo(Read(pacing)), before) << "the meteorite is ready";

    const auto* meteorite = harness->FindObject<Scene::MainScene::UI::GamePanel>(true)->m_meteoriteButton;
    ASSERT_TRUE(Tap("MeteoriteButton"));
    ASSERT_FALSE(meteorite->isInteractable());
    harness->StepSeconds(5.0);
    EXPECT_NEAR(NothingToDo(Read(pacing)) - before, 5.0, 0.05);
    ASSERT_TRUE(StepUntil([&] { return meteorite->isInteractable(); }, 120.0));
    const double cooled = NothingToDo(Read(pacing));
    harness->StepSeconds(2.0);
    EXPECT_DOUBLE_EQ(NothingToDo(Read(pacing)), cooled) << "ready again";
    harness->engine().RemoveHook(hook);
}

// The longest stretch with nothing to do grows while the grid offers no move
// and the one power cools down, and ends at the first move offered: a buy
// the money now covers.
TEST_F(CliRunReportScreens, TheLongestStretchWithNothingToDoEndsAtTheFirstMove)
{
    network = engine::sdk::NetworkReachability::NotReachable;
    // A price no turret's shots reach within the test.
    constexpr int kSpawned = 100000;
    Launch([](GameDatas& d) {
        StepsDone(d);
        d.nbrOfMergeObjectSpawned(kSpawned);
    });
    Nimbo::PacingReport pacing;
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { pacing.Observe(); });
    ASSERT_TRUE(Tap("StartBtn"));
    ASSERT_TRUE(StepUntil([this] { return state() == State::InGame && harness->IsTappable("MeteoriteButton"); }, 5.0));
    // Every tile but one holds a turret of its own level: no merge, and no money for the free tile.
    const int tiles = static_cast<int>(area()->SpawnTiles().size());
    for (int level = 1; level < tiles; ++level) area()->ForceSpawn(level);
    Session::RemoveCurrency("Soft", soft());
    ASSERT_TRUE(Tap("MeteoriteButton"));
    auto longest = [&](const char* field) { return Read(pacing)["nothingToDo"][field].get<double>(); };

    harness->StepSeconds(6.0);
    EXPECT_NEAR(longest("longestFirst10Min"), 6.0, 0.1) << "full grid, no money, the power cooling down";
    EXPECT_DOUBLE_EQ(longest("longestFirstHour"), longest("longestFirst10Min"));
    Session::AddCurrency("Soft", 30ull * kSpawned);
    harness->StepSeconds(1.0);
    Session::RemoveCurrency("Soft", soft());
    harness->StepSeconds(4.0);
    EXPECT_NEAR(longest("longestFirst10Min"), 6.0, 0.1) << "the buy within reach ended the stretch";
    EXPECT_NEAR(longest("longest"), 6.0, 0.1);
    harness->engine().RemoveHook(hook);
}

// A boost counts as something to do only for a player who would watch its
// video now.
TEST_F(CliRunReportScreens, ABoostIsSomethingToDoOnlyForAPlayerWhoWouldWatchIt)
{
    Launch([](GameDatas& d) {
        StepsDone(d);
        d.nbrOfMergeObjectSpawned(100000);
    });
    Nimbo::PacingReport pacing;
    bool wouldWatch = true;
    pacing.SetVideoAppetite([&] { return wouldWatch; });
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { pacing.Observe(); });
    ASSERT_TRUE(Tap("StartBtn"));
    ASSERT_TRUE(StepUntil([this] { return state() == State::InGame && harness->IsTappable("MeteoriteButton"); }, 5.0));
    const int tiles = static_cast<int>(area()->SpawnTiles().size());
    for (int level = 1; level <= tiles; ++level) area()->ForceSpawn(level);
    ASSERT_TRUE(Tap("MeteoriteButton"));
    ASSERT_TRUE(StepUntil([this] { return harness->IsTappable("AutoClickRVButton"); }, 5.0)) << "no boost offered";
    // The moment before the boosts came in.
    const double before = Read(pacing)["nothingToDo"]["longest"].get<double>();
    ASSERT_LT(before, 1.0);

    struct Case {
        bool wouldWatch;
        double seconds;
        double longest; // the longest stretch after it
    };
    for (const Case c : {Case{true, 3.0, 0.0}, Case{false, 4.0, 4.0}, Case{true, 3.0, 4.0}, Case{false, 2.0, 4.0}}) {
        wouldWatch = c.wouldWatch;
        harness->StepSeconds(c.seconds);
        EXPECT_NEAR(Read(pacing)["nothingToDo"]["longest"].get<double>(), std::max(before, c.longest), 0.1)
            << (c.wouldWatch ? "would watch" : "would not") << " for " << c.seconds << " s";
    }
    harness->engine().RemoveHook(hook);
}

// A won boss's reward beside what the turrets and powers paid over the two
// minutes before it.
TEST_F(CliRunReportScreens, AWinsRewardStandsBesideTheIncomeOfTheMoment)
{
    Launch([](GameDatas& d) {
        StepsDone(d);
        d.CurrentPlanetIndex(3);
    });
    Nimbo::PacingReport pacing;
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { pacing.Observe(); });
    harness->StepSeconds(121.0);
    MoneyWonNumber::Pay(MoneyWonNumber::Payer::Turret, 600.f, {});
    MoneyWonNumber::Pay(MoneyWonNumber::Payer::Power, 400.f, {});
    ASSERT_TRUE(Tap("StartBtn"));
    ASSERT_TRUE(StepUntil([] { return state() == State::InFinisher; }, 5.0));
    datas().CurrentPlanetIndex(4);
    ASSERT_TRUE(StepUntil([this] { return Active("WinPanel"); }, 10.0));
    harness->Step();
    harness->engine().RemoveHook(hook);

    const auto r = Read(pacing);
    ASSERT_EQ(r["wins"].size(), 1u) << r.dump(2);
    const auto& win = r["wins"][0];
    EXPECT_EQ(win["planet"], 3);
    // The level measured the same 1000 over its two minutes: the reward is its minutes of 500.
    const double minutes = Session::config().meta.levelRewardMinutesOfIncome;
    EXPECT_NEAR(win["reward"].get<double>(), minutes * 500.0, minutes * 5.0);
    EXPECT_NEAR(win["incomePerMinute"].get<double>(), 500.0, 1.0);
    EXPECT_NEAR(win["rewardMinutes"].get<double>(), win["reward"].get<double>() / 500.0, 0.01);
    EXPECT_EQ(r["bosses"]["fought"], 1);
    EXPECT_EQ(r["bosses"]["byPlanet"][0]["firstTry"], "won");
}
