#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/AtomicFile.h"
#include "engine/runtime/MainLoop.h"

// Each case runs in a child process: the handlers and the quit flag are
// process-wide and would end every later loop of this binary.
namespace {

[[noreturn]] void HangUpOnTheThirdFrame()
{
    engine::platform::InstallQuitSignals();
    engine::FakeClock clock;
    engine::Engine engine(&clock);
    long seen = 0;
    engine::platform::LoopLimits limits;
    limits.frames = 1000;
    const long frames = engine::platform::RunHeadless(engine, clock, limits, 60.f, [&] {
        if (++seen == 3) std::raise(SIGHUP);
    });
    std::exit(frames == 3 && engine.quitRequested() ? 0 : 1);
}

[[noreturn]] void WritePastTheFileSizeLimit(const std::filesystem::path& file)
{
    engine::platform::InstallQuitSignals();
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool written = engine::WriteFileAtomically(file, std::string(1000, 'x'), &error);
    std::exit(!written && error.find("too large") != std::string::npos ? 0 : 1);
}

} // namespace

TEST(RuntimeQuitSignals, AClosedTerminalEndsTheLoopThroughTheNormalQuit)
{
    EXPECT_EXIT(HangUpOnTheThirdFrame(), ::testing::ExitedWithCode(0), "");
}

TEST(RuntimeQuitSignals, AWritePastTheFileSizeLimitFailsAsAnError)
{
    const auto file = std::filesystem::temp_directory_path() / ("shardfall-fsize-" + std::to_string(::getpid()));
    EXPECT_EXIT(WritePastTheFileSizeLimit(file), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists(file));
}
