/*
 * Runs RunReport against a bare directory, a played game and a shop session, then reads the
 * written JSON back. In the played tests an end-of-frame hook calls FrameDone on each frame while
 * notifications and save changes supply the counts, and Write turns the totals into a file. The
 * hook refers to a local report while the harness lives on in the fixture, so it is removed before
 * the report goes out of scope. The other tests cover targets that can't take the file and the
 * timing of boot and frames.
 */
#include <gtest/gtest.h>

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

#include "game/cli/RunReport.h"
#include "engine/core/Log.h"
#include "game/app/ASceneManager.h"
#include "game/app/GameManager.h"
#include "game/app/UnlockableContent.h"
#include "game/autoplay/PlayFixture.h"
#include "game/save/UpgradeAsset.h"
#include "game/gameplay/GameplayFixture.h"
#include "game/gameplay/SpecialProjectileManager.h"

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
    // Earlier tests of this binary leave worker threads; a plain fork could
    // inherit a lock one of them holds, so the child runs the test afresh, in
    // a directory of its own, and checks the report itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reruns the test from SetUp under its own process id, which is why its directory
    // and FIFO differ from the parent's. If reading blocks, the alarm kills it after 10 s by
    // signal, and that isn't exit code 0, so the test fails instead of hanging. std::exit skips
    // TearDown, so the child removes its directory itself.
    EXPECT_EXIT(
        {
            ::alarm(10);
            Shardfall::RunReport report(dir());
            bool ok = report.Write(out, 1.0);
            std::ifstream in(out);
            ok = ok && std::string(std::istreambuf_iterator<char>(in), {}).find("\"eventCounts\": {}") != std::string::npos;
            std::filesystem::remove_all(dir());
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CliRunReport, ATargetThatCannotTakeTheReportFailsWithOneLine)
{
    ASSERT_EQ(::mkfifo((dir() / "fifo").c_str(), 0644), 0);
    // Each target fails in its own way: a device that is always full, a read-only file, a
    // directory, a FIFO without a reader and a path whose parent doesn't exist.
    const std::string targets[] = {"/dev/full", "/proc/version", dir().string(), (dir() / "fifo").string(),
        (dir() / "missing" / "r.json").string()};
    Shardfall::RunReport report(dir());
    for (const auto& target : targets) {
        // A new capture for each target keeps the count of one error from adding up over the loop.
        engine::LogCapture log;
        EXPECT_FALSE(report.Write(target, 1.0)) << target;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << target;
        std::string error;
        // A full disk shows only when the bytes go in.
        EXPECT_EQ(Shardfall::RunReport::CheckWritable(target, error), target == "/dev/full") << target;
    }

    // The check leaves a file it had to create as it found it: absent.
    std::string error;
    const auto fresh = dir() / "r.json";
    EXPECT_TRUE(Shardfall::RunReport::CheckWritable(fresh.string(), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_TRUE(report.Write(fresh.string(), 1.0));
    EXPECT_GT(std::filesystem::file_size(fresh), 0u);
}

namespace {
class CliRunReportPlay : public testsupport::GameplayFixture {
protected:
    // Parsing with exceptions turned off gives a discarded value for broken JSON, so callers must
    // check is_object() before reading fields.
    nlohmann::json WriteAndRead(const Shardfall::RunReport& report)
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
    Shardfall::RunReport report(harness->dataDir());
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { report.FrameDone(); });
    StartPlay();

    area()->TrySpawnNewObjectWithForcedLevel(-1);
    area()->TrySpawnNewObjectWithForcedLevel(-1);
    // Turrets put straight on a tile are not purchases, so that count stays at 2. Merging the two
    // of level 4 gives the level 5 expected as the highest.
    tile(0)->SpawnNewObject(4);
    tile(1)->SpawnNewObject(4);
    Step();
    tile(1)->Merge(tile(0));
    SpecialProjectileManager::Instance()->LaunchMeteoriteRain();
    SpecialProjectileManager::Instance()->LaunchNuke();
    // Ends the frame shared by the rain and the nuke. Without this step the meteorite would fall
    // into the same frame and the count of powers would no longer be 2.
    Step();
    SpecialProjectileManager::Instance()->LaunchMeteorite();
    Scene::ASceneManager::onRewardedVideoEnd.Invoke(AdsManagement::RewardedVideoEvent::Rewarded);
    Scene::ASceneManager::onRewardedVideoEnd.Invoke(AdsManagement::RewardedVideoEvent::Failed);
    GameManager::onLevelEnd.Invoke(true);
    GameManager::onLevelEnd.Invoke(false);
    GameManager::onLevelEnd.Invoke(true);
    Step();
    // The index goes from 0 to 2, so the bursts listed are those of planets 0 and 1.
    datas().CurrentPlanetIndex(2); // a jump past one planet is two bursts
    Step();
    const float burstAt = engine::Time::time();
    // One second more than a minute, so the second money sample is taken and a third isn't due
    // yet.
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

// The boot is timed on its own: the frames after it keep their own figures,
// and a windowed run adds how many frames it put on screen per second.
TEST_F(CliRunReport, BootIsTimedApartFromTheFrames)
{
    const auto path = (dir() / "report.json").string();
    const auto read = [&] {
        std::ifstream in(path);
        return nlohmann::json::parse(in, nullptr, false);
    };
    // The start time is set 400 ms in the past to stand for a slow boot. It must show up in
    // bootMs, while the longest frame stays below 100 ms, which it couldn't if the boot were
    // counted as a frame.
    Shardfall::RunReport headless(dir(), std::chrono::steady_clock::now() - std::chrono::milliseconds(400));
    for (int i = 0; i < 5; ++i) headless.FrameDone();
    ASSERT_TRUE(headless.Write(path, 1.0));
    auto r = read();
    EXPECT_EQ(r["frames"], 5);
    EXPECT_GE(r["bootMs"].get<double>(), 400.0);
    EXPECT_LT(r["frameMs"]["max"].get<double>(), 100.0);
    EXPECT_LE(r["frameMs"]["p50"].get<double>(), r["frameMs"]["p99"].get<double>());
    // FramePresented was not called on this report, so the key is left out rather than written as
    // 0.
    EXPECT_FALSE(r.contains("presentedFrames"));

    Shardfall::RunReport windowed(dir());
    for (int i = 0; i < 4; ++i) {
        // The sleep lasts at least 20 ms, so four frames take 80 ms or more and the rate can't
        // pass 4 / 0.08 = 50 per second. The upper limit of 51 leaves a little room, and the low
        // one of 5 allows for a busy machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        windowed.FrameDone();
        windowed.FramePresented();
    }
    ASSERT_TRUE(windowed.Write(path, 1.0));
    r = read();
    EXPECT_EQ(r["presentedFrames"], 4);
    const double perSecond = r["presentedPerSecond"].get<double>();
    EXPECT_GT(perSecond, 5.0);
    EXPECT_LE(perSecond, 51.0);
}

namespace {
class CliRunReportPurchases : public testsupport::PlayFixture {};
} // namespace

// Upgrades by name; shop items are those the save gains, a win's item aside.
TEST_F(CliRunReportPurchases, ListsTheUpgradesAndTheShopItemsBought)
{
    Launch();
    Shardfall::RunReport report(harness->dataDir());
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { report.FrameDone(); });
    // A frame passes before anything is bought, so the report has already run once on the save as
    // it stood.
    harness->Step();
    UpgradeAsset fireRate("FireRate"), tapBoost("TapBoost");
    fireRate.Upgrade();
    fireRate.Upgrade();
    tapBoost.Upgrade();
    const auto& won = ApplicationManager::assets().winPanelUnlockableContentArray;
    ASSERT_FALSE(won.empty());
    // This is the win's item: it enters the save like a bought one but must not raise the shop
    // count, which stays at 1.
    ASSERT_TRUE(datas().UnlockContent(*won.front()));
    const UnlockableContent* sold = datas().UnlockRandomUnlockableContent(UnlockableContentType::HAIRCUT, 0);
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
    // The raw string ends inside the quotes of the name and the last piece closes them. The name
    // goes in unescaped, so this works for names without quotes or backslashes. Both sides are
    // compared as parsed values, so spacing doesn't matter.
    EXPECT_EQ(r["shopItemsBought"]["items"], nlohmann::json::parse(R"([{"type": "HAIRCUT", "name": ")" + sold->name() + "\"}]"));
}
