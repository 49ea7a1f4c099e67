/*
 * Checks that a hang-up signal ends the headless loop in the ordinary way and that a write beyond
 * the file size limit comes back as an error. The child functions do the whole check themselves.
 * They report it as exit code 0 or 1, which the parent test compares.
 */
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
#include "support/BuildSkips.h"

// Each case runs in a child process: the handlers and the quit flag are
// process-wide and would end every later loop of this binary.
namespace {

[[noreturn, maybe_unused]] void HangUpOnTheThirdFrame()
{
    engine::platform::InstallQuitSignals();
    engine::FakeClock clock;
    engine::Engine engine(&clock);
    long seen = 0;
    engine::platform::LoopLimits limits;
    limits.frames = 1000;
    const long frames = engine::platform::RunHeadless(engine, clock, limits, 60.f, [&] {
        // The signal arrives inside the third frame's callback, and the loop must return 3 instead
        // of going on to its limit of 1000.
        if (++seen == 3) std::raise(SIGHUP);
    });
    std::exit(frames == 3 && engine.quitRequested() ? 0 : 1);
}

[[noreturn, maybe_unused]] void WritePastTheFileSizeLimit(const std::filesystem::path& file)
{
    engine::platform::InstallQuitSignals();
    // Sixteen bytes are allowed and 1000 are written. Going past the limit raises SIGXFSZ, which
    // by default ends the process, so the child reaches its exit call only if that signal does not
    // kill it.
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool written = engine::WriteFileAtomically(file, std::string(1000, 'x'), &error);
    std::exit(!written && error.find("too large") != std::string::npos ? 0 : 1);
}

} // namespace

TEST(RuntimeQuitSignals, AClosedTerminalEndsTheLoopThroughTheNormalQuit)
{
    SKIP_WITHOUT_DEATH_TESTS();
#if SHARDFALL_HAS_DEATH_TESTS
    EXPECT_EXIT(HangUpOnTheThirdFrame(), ::testing::ExitedWithCode(0), "");
#endif
}

TEST(RuntimeQuitSignals, AWritePastTheFileSizeLimitFailsAsAnError)
{
    const auto file = std::filesystem::temp_directory_path() / ("shardfall-fsize-" + std::to_string(::getpid()));
    SKIP_WITHOUT_DEATH_TESTS();
#if SHARDFALL_HAS_DEATH_TESTS
    EXPECT_EXIT(WritePastTheFileSizeLimit(file), ::testing::ExitedWithCode(0), "");
#endif
    // The failed write must leave nothing under the target name, not even the bytes that fitted.
    EXPECT_FALSE(std::filesystem::exists(file));
}
