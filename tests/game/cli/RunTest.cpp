#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "game/cli/CommandLine.h"
#include "game/cli/Run.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ScreenInfo.h"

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

// A second game on the same directory would save over the first one's progress.
TEST(CliRun, ASecondGameOnOneDataDirectoryIsRefused)
{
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
