#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/cli/CommandLine.h"
#include "game/cli/Run.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {
namespace fs = std::filesystem;

class AutoplayRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("shardfall-autoplay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(root);
    }
    void TearDown() override
    {
        engine::Paths::ResetDataDir();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // One run of the binary's own entry point; the report as JSON.
    nlohmann::json RunBot(const std::string& dir, const std::string& seconds, const std::string& seed = "7",
        const std::vector<std::string>& more = {})
    {
        const std::string report = (root / (dir + ".json")).string();
        std::vector<std::string> args = {"--headless", "--autoplay", "--seconds", seconds, "--seed", seed, "--data-dir",
            (root / dir).string(), "--report", report};
        args.insert(args.end(), more.begin(), more.end());
        const auto parsed = Nimbo::ParseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(Nimbo::Run(parsed.options), 0);
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }
    // What a run did, without how long its boot and frames took.
    static nlohmann::json Play(nlohmann::json r)
    {
        r.erase("frameMs");
        r.erase("bootMs");
        r.erase("startupMs");
        return r;
    }
    engine::LogCapture quiet;
    fs::path root;
};
} // namespace

// A short version of the fifteen-minute run the README names.
TEST_F(AutoplayRun, SeededBotPlaysThroughTheScreensRepeatablyAndAResumedRunContinues)
{
    const auto first = RunBot("a", "240");
    ASSERT_TRUE(first.is_object());
    ASSERT_FALSE(first["planetBursts"].empty()) << first.dump(2);
    EXPECT_LE(first["planetBursts"][0]["loopSeconds"].get<double>(), 120.0);
    EXPECT_GE(first["purchases"].get<int>(), 10);
    EXPECT_GE(first["merges"].get<int>(), 5);
    EXPECT_GE(first["powersUsed"].get<int>(), 1);
    EXPECT_GE(first["highestTurretLevel"].get<int>(), 4);

    // A fresh directory, since running in the first one again would continue its save.
    EXPECT_EQ(Play(RunBot("b", "240")), Play(first)) << "same seed, same play";

    // The second session starts from the first one's save.
    const auto resumed = RunBot("a", "60");
    ASSERT_TRUE(resumed.is_object());
    EXPECT_GE(resumed["planetIndex"].get<int>(), first["planetIndex"].get<int>());
    // The first entry is the balance at the start, which must equal what the first run ended with.
    EXPECT_EQ(resumed["softEachMinute"][0], first["balances"]["Soft"]);
    EXPECT_GE(resumed["highestTurretLevel"].get<int>(), first["highestTurretLevel"].get<int>());
}

// People play at their own pace, but a seed still makes one run: the same
// report twice, another with another seed. The idle player never taps the
// playfield, so the game keeps to its own pace.
TEST_F(AutoplayRun, EachPersonReplaysTheSameRunForTheSameSeed)
{
    for (const std::string player : {"engaged", "casual", "idle"}) {
        const auto first = RunBot(player + "-a", "150", "3", {"--player", player});
        ASSERT_TRUE(first.is_object()) << player;
        EXPECT_GE(first["purchases"].get<int>(), 2) << player << " buys";
        EXPECT_EQ(Play(RunBot(player + "-b", "150", "3", {"--player", player})), Play(first)) << player;
        EXPECT_NE(Play(RunBot(player + "-c", "150", "4", {"--player", player})), Play(first)) << player;
        EXPECT_LE(first["videos"]["rewarded"].get<int>(), player == "engaged" ? 1 : 0) << player;
        if (player != "idle") continue;
        // Every press on the playfield lifts the speed a little: a merge's drag
        // now and then barely shows, a burst of taps would.
        for (const auto& minute : first["minutes"]) {
            EXPECT_GE(minute["timeScale"].get<double>(), 1.0) << minute.dump();
            EXPECT_LT(minute["timeScale"].get<double>(), 1.005) << minute.dump();
        }
    }
}

// The minutes of a run add up to it: the money each earned less what it
// spent is what the balance gained, the turrets bought are the purchases,
// and the split of the income leaves nothing unexplained.
TEST_F(AutoplayRun, TheMinutesAddUpToTheRun)
{
    const auto r = RunBot("minutes", "150", "5", {"--player", "engaged"});
    ASSERT_TRUE(r.is_object());
    const auto& minutes = r["minutes"];
    ASSERT_EQ(minutes.size(), 3u) << "two whole minutes and the half under way";
    std::int64_t net = 0;
    int bought = 0;
    int planet = 0;
    for (std::size_t i = 0; i < minutes.size(); ++i) {
        const auto& m = minutes[i];
        SCOPED_TRACE(m.dump());
        EXPECT_EQ(m["minute"], i + 1);
        EXPECT_NEAR(m["seconds"].get<double>(), i < 2 ? 60.0 : 30.0, 0.1);
        const auto earned = m["earned"].get<std::uint64_t>();
        EXPECT_EQ(earned, m["fromTurrets"].get<std::uint64_t>() + m["fromPowers"].get<std::uint64_t>() + m["other"].get<std::uint64_t>());
        net += static_cast<std::int64_t>(earned) - m["spent"].get<std::int64_t>();
        bought += m["turretsBought"].get<int>();
        EXPECT_GE(m["planet"].get<int>(), planet);
        planet = m["planet"].get<int>();
        EXPECT_EQ(m["turretPrice"].get<int>() > 0, true);
        // A video stops the game; taps speed it up to twice at most.
        EXPECT_GE(m["timeScale"].get<double>(), 0.0);
        EXPECT_LE(m["timeScale"].get<double>(), 2.0);
        EXPECT_GE(m["nothingToDoSeconds"].get<double>(), 0.0);
        EXPECT_LE(m["nothingToDoSeconds"].get<double>(), m["seconds"].get<double>());
    }
    EXPECT_GT(minutes[0]["fromTurrets"].get<std::uint64_t>(), 0u);
    EXPECT_EQ(net, r["balances"]["Soft"].get<std::int64_t>() - r["softEachMinute"][0].get<std::int64_t>());
    EXPECT_EQ(bought, r["purchases"].get<int>());
    EXPECT_EQ(planet, r["planetIndex"].get<int>());
    EXPECT_EQ(r["bosses"], nlohmann::json::parse(R"({"fought": 0, "won": 0, "failed": 0, "revived": 0, "byPlanet": []})"));
    EXPECT_TRUE(r["firstSession"]["longestWaitFirst10Min"].is_number());
}

// Four hours later on the same data the turrets' offline earnings are offered
// once, and the report keeps the offer.
TEST_F(AutoplayRun, ASecondSessionHoursLaterReportsTheOfflineOffer)
{
    constexpr std::int64_t kUtc = 1767225600;
    const auto first = RunBot("away", "90", "7", {"--utc", std::to_string(kUtc)});
    ASSERT_TRUE(first.is_object());
    EXPECT_TRUE(first["offlineEarnings"].empty());
    const auto back = RunBot("away", "20", "7", {"--utc", std::to_string(kUtc + 90 + 4 * 3600)});
    ASSERT_TRUE(back.is_object());
    ASSERT_EQ(back["offlineEarnings"].size(), 1u) << back.dump(2);
    const auto& offer = back["offlineEarnings"][0];
    EXPECT_NEAR(offer["secondsAway"].get<double>(), 4 * 3600, 5);
    EXPECT_EQ(offer["secondsPaid"], 4 * 3600) << "the cap";
    EXPECT_GT(offer["amount"].get<std::uint64_t>(), 0u);
    EXPECT_GE(back["minutes"][0]["other"].get<std::uint64_t>(), offer["amount"].get<std::uint64_t>()) << "collected by the bot";
}
