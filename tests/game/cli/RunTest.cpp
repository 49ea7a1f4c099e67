#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "game/cli/CommandLine.h"
#include "game/cli/Run.h"
#include "game/save/GameDatas.h"
#include "engine/platform/Paths.h"

#include <nlohmann/json.hpp>

namespace {

int RunWith(const std::vector<std::string>& args)
{
    const auto parsed = Shardfall::ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    const int code = Shardfall::Run(parsed.options);
    engine::Paths::ResetDataDir();
    return code;
}

} // namespace

// Checked before anything starts: one line and exit 2, not an error per file.
TEST(CliRun, AnUnwritableDataDirectoryOrReportStopsTheRunAtOnce)
{
    const auto ok = std::filesystem::temp_directory_path() / ("shardfall-run-" + std::to_string(::getpid()));
    for (const char* dir : {"/dev/null", "/proc/self", "/proc/self/sub"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunWith({"--headless", "--frames", "1", "--data-dir", dir}), 2) << dir;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    for (const char* report : {"/proc/version", "/proc/self/sub/r.json"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunWith({"--headless", "--frames", "1", "--data-dir", ok.c_str(), "--report", report}), 2) << report;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("--report"), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    std::filesystem::remove_all(ok);
}

// Whole runs, as the command line starts them, that end with a popup that
// grants still on screen: the daily gift a day later, the money earned while
// away three hours later. Each quit returns 0, and the gift left on screen is
// granted once, on the claim of the next launch.
TEST(CliRun, AQuitWithAGrantingPopupOnScreenExitsCleanlyAndGrantsOnce)
{
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-grant-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto run = [&dir](const char* utc, bool autoplay) {
        std::vector<std::string> args = {"--headless", "--seconds", "3", "--utc", utc, "--data-dir", dir.string()};
        if (autoplay) args.push_back("--autoplay");
        return RunWith(args);
    };
    const auto dump = [&dir] {
        engine::Paths::SetDataDir(dir);
        std::ostringstream out, err;
        EXPECT_EQ(Nimbo::RunSaveDump(out, err), 0) << err.str();
        engine::Paths::ResetDataDir();
        return nlohmann::json::parse(out.str());
    };
    const auto owned = [](const nlohmann::json& save) {
        std::size_t n = 0;
        for (const auto& d : save["unlockableContentDataList"]) n += d["unlockedContentList"].size();
        return n;
    };
    ASSERT_EQ(run("1800000000", false), 0);
    const auto first = dump();
    // Each quit happens with a popup that grants still on screen (a close
    // run in the teardown used to abort the process).
    EXPECT_EQ(run("1800200000", false), 0) << "the daily gift";
    const auto gifted = dump();
    EXPECT_TRUE(gifted["pendingDailyGift"]["contentType"] >= 0 || gifted["pendingDailyGift"]["soft"] > 0);
    EXPECT_EQ(run("1800211000", false), 0) << "the gift again, then time away";
    // The bot claims what is on screen; the gift lands once.
    ASSERT_EQ(run("1800211100", true), 0);
    const auto claimed = dump();
    EXPECT_EQ(claimed["pendingDailyGift"]["contentType"], -1);
    EXPECT_EQ(claimed["pendingDailyGift"]["soft"], 0);
    const std::uint64_t gift = gifted["pendingDailyGift"]["soft"];
    const std::size_t items = gift > 0 ? 0 : 1;
    EXPECT_EQ(owned(claimed), owned(first) + items);
    EXPECT_EQ(claimed["lastDailyGiftDate"], 1800200000);
    std::filesystem::remove_all(dir);
}
