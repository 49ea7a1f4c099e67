/*
 * Plays the game headless through its command-line entry point with the bot at the controls and
 * judges each run by its exit code and JSON report. Memory is reset around every run, so only the
 * data directory carries progress over: a new directory name means a fresh game, a used one a
 * second session.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/cli/CommandLine.h"
#include "game/cli/Run.h"
#include "engine/core/ContextReset.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"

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
        // The engine lets go of the directory before it is deleted, and the error code overload
        // keeps a failed deletion from throwing out of TearDown().
        engine::Paths::ResetDataDir();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // One run of the binary's own entry point; the report as JSON.
    nlohmann::json RunBot(const std::string& dir, const std::string& seconds, const std::string& seed = "7")
    {
        engine::ContextReset::RunAll();
        engine::input::Input::Reset();
        const std::string report = (root / (dir + ".json")).string();
        const auto parsed = Shardfall::ParseCommandLine({"--headless", "--autoplay", "--seconds", seconds, "--seed", seed,
            "--data-dir", (root / dir).string(), "--report", report});
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one.
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(Shardfall::Run(parsed.options), 0);
        engine::ContextReset::RunAll();
        std::ifstream in(report);
        // Exceptions are off: a missing or broken report gives a discarded value, which
        // is_object() then rejects.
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
