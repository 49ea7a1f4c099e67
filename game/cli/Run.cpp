#include "cli/Run.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/platform/MainLoop.h"

namespace Shardfall {
namespace {
constexpr const char* kFirstScene = "InitScene";

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int RunHeadless(const Options& o)
{
    engine::FakeClock clock(o.utc ? engine::FakeClock::UtcFromUnixSeconds(*o.utc) : engine::SystemClock().UtcNow());
    engine::Clock::Set(&clock);
    int code = 0;
    {
        engine::Engine engine(&clock);
        engine::Random::InitState(o.seed.value_or(1));
        if (!engine::Engine::HasScene(kFirstScene)) engine::Engine::RegisterScene(kFirstScene, [] {});
        engine.LoadSceneImmediate(kFirstScene);
        engine::platform::LoopLimits limits{o.frames, o.seconds};
        engine::platform::RunHeadless(engine, clock, limits);
    }
    engine::Clock::Set(nullptr);
    return code;
}
} // namespace

int Run(const Options& o)
{
    engine::platform::InstallQuitSignals();
    if (o.headless) return RunHeadless(o);
    if (!HasDisplay()) {
        std::fprintf(stderr, "shardfall: no display found; run it with --headless (see --help)\n");
        return 2;
    }
    std::fprintf(stderr, "shardfall: the windowed game is not available in this build; run it with --headless\n");
    return 2;
}

} // namespace Shardfall
