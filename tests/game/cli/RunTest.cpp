#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "game/cli/CommandLine.h"
#include "game/cli/Run.h"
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

// --size is the screen the whole run lays out and draws on: the screenshot has its pixels.
TEST(CliRun, SizeIsTheScreenOfTheRunAndOfItsScreenshot)
{
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-size-" + std::to_string(::getpid()));
    const std::string shot = (dir / "tall.png").string();
    std::filesystem::create_directories(dir);
    testing::internal::CaptureStderr();
    const int code = RunWith({"--headless", "--frames", "2", "--size", "300x650", "--data-dir", dir.string(), "--screenshot", shot});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine::platform::Screen::width(), 300);
    EXPECT_EQ(engine::platform::Screen::height(), 650);
    engine::platform::Screen::SetSize(540, 960);
    if (code == 1 && err.find("no offscreen rendering") != std::string::npos) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << err;
    }
    EXPECT_EQ(code, 0) << err;
    std::ifstream png(shot, std::ios::binary);
    unsigned char header[24] = {};
    ASSERT_TRUE(png.read(reinterpret_cast<char*>(header), sizeof header));
    auto be32 = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) | (std::uint32_t{header[at + 2]} << 8) |
            header[at + 3];
    };
    EXPECT_EQ(be32(16), 300u) << "the IHDR width";
    EXPECT_EQ(be32(20), 650u) << "the IHDR height";
    std::filesystem::remove_all(dir);
}
