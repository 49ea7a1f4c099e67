#include "engine/runtime/MainLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace engine::platform {
namespace {
std::atomic<bool> g_quitSignal{false};
extern "C" void OnQuitSignal(int) { g_quitSignal.store(true); }
} // namespace

void InstallQuitSignals()
{
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    // A closed terminal is a quit like any other: the game saves on its way out.
    std::signal(SIGHUP, OnQuitSignal);
    // Past the file-size limit a write then fails with EFBIG, which the
    // writers report, instead of the process dying without a word.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool QuitSignalled() { return g_quitSignal.load(); }

long RunHeadless(Engine& engine, FakeClock& clock, const LoopLimits& limits, float fps,
    const std::function<void()>& onFrame)
{
    const float dt = 1.f / fps;
    long frames = 0;
    double elapsed = 0.0;
    const auto wallStart = std::chrono::steady_clock::now();
    while (!engine.quitRequested()) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && elapsed + 1e-9 >= *limits.seconds) break;
        if (QuitSignalled()) break;
        clock.Advance(dt);
        engine.Step(dt);
        elapsed += dt;
        ++frames;
        if (onFrame) onFrame();
        if (limits.speed)
            std::this_thread::sleep_until(wallStart +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(elapsed / *limits.speed)));
    }
    engine.Quit();
    return frames;
}

} // namespace engine::platform
