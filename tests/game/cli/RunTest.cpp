#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "game/cli/CommandLine.h"
#include "game/cli/Run.h"
#include "engine/core/DataDirLock.h"
#include "engine/core/Log.h"
#include "game/save/GameDatas.h"
#include "engine/core/Paths.h"
#include "engine/platform/ScreenInfo.h"
#include "support/BuildSkips.h"

#include <nlohmann/json.hpp>

namespace {

int RunWith(const std::vector<std::string>& args)
{
    const auto parsed = Nimbo::ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    const int code = Nimbo::Run(parsed.options);
    engine::Paths::ResetDataDir();
    return code;
}

} // namespace

// Checked before anything starts: one line and exit 2, not an error per file.
TEST(CliRun, AnUnwritableDataDirectoryOrReportStopsTheRunAtOnce)
{
    SKIP_WITHOUT_POSIX_FILES();
    const auto ok = std::filesystem::temp_directory_path() / ("shardfall-run-" + std::to_string(::getpid()));
    for (const char* dir : {"/dev/null", "/proc/self", "/proc/self/sub"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunWith({"--headless", "--frames", "1", "--data-dir", dir}), 2) << dir;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    for (const char* flag : {"--report", "--screenshot"})
        for (const char* target : {"/proc/version", "/proc/self/sub/r.json"}) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(RunWith({"--headless", "--frames", "1", "--data-dir", ok.c_str(), flag, target}), 2) << target;
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find(flag), std::string::npos) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        }
    std::filesystem::remove_all(ok);
}

// A second game on the same directory would save over the first one's progress.
TEST(CliRun, ASecondGameOnOneDataDirectoryIsRefused)
{
    SKIP_WITHOUT_POSIX_FILES();
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-run-lock-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::optional<engine::DataDirLock> first;
    std::string error;
    ASSERT_EQ(engine::DataDirLock::Acquire(dir, first, error), engine::DataDirLock::Outcome::Held) << error;

    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWith({"--headless", "--frames", "1", "--data-dir", dir.c_str()}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is in use by another shardfall process (pid " + std::to_string(::getpid()) + ")"), std::string::npos)
        << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "product.sav")) << "the refused game wrote a save";

    first.reset();
    EXPECT_EQ(RunWith({"--headless", "--frames", "1", "--data-dir", dir.c_str()}), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "product.sav"));
    std::filesystem::remove_all(dir);
}

// --size is the screen the whole run lays out on (the screenshot's GL context
// is left out here: the driver leaks one buffer per context it tears down).
TEST(CliRun, SizeIsTheScreenOfTheRun)
{
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-size-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_EQ(RunWith({"--headless", "--frames", "2", "--size", "300x650", "--data-dir", dir.string()}), 0);
    EXPECT_EQ(engine::platform::Screen::width(), 300);
    EXPECT_EQ(engine::platform::Screen::height(), 650);
    engine::platform::Screen::SetSize(540, 960);
    std::filesystem::remove_all(dir);
}

// Without an absolute home the data would land wherever the game was started.
TEST(CliRun, NoAbsoluteHomeNeedsADataDirectory)
{
    SKIP_WITHOUT_POSIX_FILES();
    const auto cwd = std::filesystem::temp_directory_path() / ("shardfall-cwd-" + std::to_string(::getpid()));
    std::filesystem::create_directories(cwd);
    const auto startedIn = std::filesystem::current_path();
    std::filesystem::current_path(cwd);
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto home = keep("HOME");
    const auto xdg = keep("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_HOME");
    for (const char* value : {static_cast<const char*>(nullptr), "relative", ""}) {
        if (value) ::setenv("HOME", value, 1);
        else ::unsetenv("HOME");
        for (const std::vector<std::string>& args :
            {std::vector<std::string>{"--headless", "--frames", "1"}, std::vector<std::string>{"save", "dump"}}) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(RunWith(args), 2) << args[0];
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find("--data-dir"), std::string::npos) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(cwd));
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWith({"--headless", "--frames", "1", "--data-dir", (cwd / "given").string()}), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::exists(cwd / "given" / "product.sav"));
    if (home) ::setenv("HOME", home->c_str(), 1);
    if (xdg) ::setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    std::filesystem::current_path(startedIn);
    std::filesystem::remove_all(cwd);
}

namespace {
// A bot session under a file size limit (0: none), as on a full disk or a
// read-only remount. Exits with the run's code times ten plus the number of
// error lines that name the save file.
[[noreturn, maybe_unused]] void PlayUnderAFileSizeLimit(const std::filesystem::path& dir, rlim_t bytes)
{
    ::alarm(30);
    std::signal(SIGXFSZ, SIG_IGN);
    if (bytes > 0) {
        const rlimit limit{bytes, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    engine::LogCapture log;
    const int code = RunWith({"--headless", "--autoplay", "--seconds", "20", "--data-dir", dir.string()});
    int named = 0;
    for (const auto& r : log.records())
        if (r.level == engine::LogLevel::Error && r.message.find("product.sav") != std::string::npos) ++named;
    std::filesystem::remove_all(dir);
    std::exit(code * 10 + named);
}
} // namespace

// Progress that could not be saved fails the quit, and the save's failures
// are one line, not one per attempt.
TEST(CliRun, AQuitThatCouldNotSaveTheProgressExitsNonZero)
{
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-unsaved-" + std::to_string(::getpid()));
    SKIP_WITHOUT_DEATH_TESTS();
#if SHARDFALL_HAS_DEATH_TESTS
    EXPECT_EXIT(PlayUnderAFileSizeLimit(dir / "roomy", 0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(PlayUnderAFileSizeLimit(dir / "full", 1024), ::testing::ExitedWithCode(11), "");
#endif
    std::filesystem::remove_all(dir);
}

// Whole runs, as the command line starts them, that end with a popup that
// grants still on screen: the daily gift a day later, the money earned while
// away three hours later. Each quit returns 0, and the gift left on screen is
// granted once, on the claim of the next launch.
TEST(CliRun, AQuitWithAGrantingPopupOnScreenExitsCleanlyAndGrantsOnce)
{
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-grant-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto report = dir / "report.json";
    const auto run = [&dir, &report](const char* utc, bool autoplay) {
        std::vector<std::string> args = {"--headless", "--seconds", "3", "--utc", utc, "--data-dir", dir.string()};
        if (autoplay) args.insert(args.end(), {"--autoplay", "--report", report.string()});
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
    // The bot may spend a money gift in the shop at once.
    std::ifstream in(report);
    const auto played = nlohmann::json::parse(in);
    const std::size_t bought = played["shopItemsBought"]["count"];
    EXPECT_EQ(owned(claimed), owned(first) + items + bought);
    EXPECT_EQ(played["minutes"][0]["other"], gift) << "the money gift lands once";
    EXPECT_EQ(claimed["lastDailyGiftDate"], 1800200000);
    std::filesystem::remove_all(dir);
}
