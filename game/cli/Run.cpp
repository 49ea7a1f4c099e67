#include "game/cli/Run.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <cstdio>
#include <iostream>

#include "engine/core/Core.h"
#include "engine/gfx/Graphics.h"
#include "engine/core/DataDirLock.h"
#include "engine/runtime/EglContext.h"
#include "engine/runtime/MainLoop.h"
#include "engine/core/Paths.h"
#include "engine/platform/StartupTimeline.h"
#include "engine/platform/ScreenInfo.h"
#include "engine/runtime/Systems.h"
#include "engine/sdk/Reachability.h"
#include "game/app/Scenes.h"
#include "game/autoplay/Autoplay.h"
#include "game/cli/RunReport.h"
#include "game/content/GameContent.h"
#include "game/render/RenderQuality.h"
#include "game/save/GameDatas.h"

namespace Nimbo {
namespace {
constexpr float kHeadlessFps = 60.f; // the fixed step of headless runs

// The bot joins after the scene so its first look finds the game there.
std::unique_ptr<Nimbo::Autoplay::Bot> Boot(engine::Engine& engine, const Options& o)
{
    engine::Random::InitState(o.seed.value_or(1));
    Nimbo::RenderQuality::startLevel = o.quality;
    Nimbo::Content::RegisterGameContent();
    Nimbo::Scene::AddMainSceneHook([](Nimbo::Scene::MainSceneParts&) { engine::platform::StartupTimeline::Mark("mainScene"); });
    engine.LoadSceneImmediate(Nimbo::Scene::kInitScene);
    engine::platform::StartupTimeline::Mark("initScene");
    if (!o.autoplay) return nullptr;
    return std::make_unique<Nimbo::Autoplay::Bot>(engine, o.seed.value_or(1), o.player.value_or(Nimbo::Autoplay::Player::Bot));
}

// Renders the final frame offscreen; false (with a message) when there is no GL.
bool WriteOffscreenScreenshot(const std::string& path)
{
    if (!engine::gfx::Graphics::isInitialized()) return false;
    engine::gfx::Graphics::RenderFrame();
    if (!engine::gfx::Graphics::WriteScreenshot(path)) {
        std::fprintf(stderr, "shardfall: could not write the screenshot to %s\n", path.c_str());
        return false;
    }
    return true;
}

using Started = std::chrono::steady_clock::time_point;

// The engine's context owns the network state, so this follows its creation.
void ApplyOffline(const Options& o)
{
    if (o.offline) engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable);
}

int RunHeadless(const Options& o, Started started)
{
    engine::FakeClock clock(o.utc ? engine::FakeClock::UtcFromUnixSeconds(*o.utc) : engine::SystemClock().UtcNow());
    engine::Clock::Set(&clock);
    std::unique_ptr<engine::platform::EglContext> gl;
    engine::platform::Screen::SetSize(o.size.width, o.size.height);
    if (!o.screenshot.empty()) {
        std::string error;
        gl = engine::platform::EglContext::Create(&error);
        if (!gl || !engine::gfx::Graphics::Initialize(o.size.width, o.size.height, true, &error))
            std::fprintf(stderr, "shardfall: no offscreen rendering (%s); the screenshot is skipped\n", error.c_str());
    }
    int code = 0;
    {
        engine::Engine engine(&clock);
        ApplyOffline(o);
        engine::platform::InstallHeadlessSystems(engine);
        std::optional<RunReport> report;
        if (!o.report.empty()) report.emplace(engine::Paths::DataDir(), started);
        const auto bot = Boot(engine, o);
        if (report && bot) report->SetVideoAppetite([&bot] { return bot->WouldWatchVideo(); });
        const long frames = engine::platform::RunHeadless(
            engine, clock, {o.frames, o.seconds, o.speed}, kHeadlessFps, [&] { if (report) report->FrameDone(); });
        if (!o.screenshot.empty() && !WriteOffscreenScreenshot(o.screenshot)) code = 1;
        if (report && !report->Write(o.report, static_cast<double>(frames) / kHeadlessFps)) code = 2;
    }
    engine::platform::ShutdownSystems();
    engine::gfx::Graphics::Shutdown();
    engine::Clock::Set(nullptr);
    return code;
}

// What a windowed run keeps while it goes. In the browser each frame is a
// call from the page after this function's stack is gone, so it is on the heap.
struct WindowedRun {
    explicit WindowedRun(const Options& o) : options(o) {}
    Options options;
    engine::Engine engine;
    std::unique_ptr<Nimbo::Autoplay::Bot> bot;
    std::optional<RunReport> report;
    bool shotFailed = false;
    bool reportFailed = false;
};

int RunWindowed(const Options& o, Started started)
{
    // The workers cut and synthesise while the window and the renderer are made.
    Nimbo::Content::StartIndependentWork();
    auto run = std::make_unique<WindowedRun>(o);
    WindowedRun* r = run.get();
    if (!o.report.empty()) r->report.emplace(engine::Paths::DataDir(), started);
    ApplyOffline(o);
    engine::platform::WindowedOptions w;
    w.width = o.size.width;
    w.height = o.size.height;
    w.screenshotDirectory = engine::Paths::DataDir().string();
    w.onFramePresented = [r] {
        if (!r->report) return;
        r->report->FrameDone();
        r->report->FramePresented();
    };
    // Devices open only once there is a window: without one the run ends at once.
    w.onWindowReady = [r] {
        engine::platform::InstallSystems(r->engine, {.headless = false});
        engine::platform::StartupTimeline::Mark("audioDevice");
        r->bot = Boot(r->engine, r->options);
        if (r->report && r->bot) r->report->SetVideoAppetite([r] { return !r->bot || r->bot->WouldWatchVideo(); });
    };
    w.beforeClose = [r] {
        r->bot.reset();
        const Options& opt = r->options;
        r->shotFailed = !opt.screenshot.empty() && !engine::gfx::Graphics::WriteScreenshot(opt.screenshot);
        r->reportFailed = r->report && !r->report->Write(opt.report, engine::Time::unscaledTimeAsDouble());
        r->report.reset();
        engine::platform::ShutdownSystems();
        engine::gfx::Graphics::Shutdown();
    };
    std::string error;
    const bool opened = engine::platform::RunWindowed(r->engine, {o.frames, o.seconds}, w, &error);
    if (!opened) {
        std::fprintf(stderr, "shardfall: %s; run it with --headless (see --help)\n", error.c_str());
        return 2;
    }
    return r->shotFailed || r->reportFailed ? 1 : 0;
}
} // namespace

int Run(const Options& o)
{
    const Started started = std::chrono::steady_clock::now();
    engine::platform::StartupTimeline::Begin(started);
    engine::platform::InstallQuitSignals();
    std::string error;
    if (!o.dataDir.empty()) {
        engine::Paths::SetDataDir(o.dataDir);
    } else if (!engine::Paths::EnvironmentDataDir(&error)) {
        // The current directory is no home for a player's progress.
        std::fprintf(stderr, "shardfall: no data directory: %s; give one with --data-dir DIR\n", error.c_str());
        return 2;
    }
    if (o.command == Options::Command::SaveDump) return Nimbo::RunSaveDump(std::cout, std::cerr);
    // Checked once here: a game that cannot keep its files would lose the
    // player's progress at the first save, with a line per file and frame.
    const std::filesystem::path dataDir = engine::Paths::DataDir();
    if (!engine::Paths::CheckWritable(dataDir, error)) {
        std::fprintf(stderr, "shardfall: the data directory %s cannot be written (%s)\n", dataDir.c_str(), error.c_str());
        return 2;
    }
    std::optional<engine::DataDirLock> lock;
    switch (engine::DataDirLock::Acquire(dataDir, lock, error)) {
    case engine::DataDirLock::Outcome::Held: break;
    case engine::DataDirLock::Outcome::InUse:
        std::fprintf(stderr, "shardfall: the data directory %s is in use by %s\n", dataDir.c_str(), error.c_str());
        return 2;
    case engine::DataDirLock::Outcome::Unsupported:
        std::fprintf(stderr, "shardfall: warning: the data directory %s cannot be locked (%s); run one game on it at a time\n",
            dataDir.c_str(), error.c_str());
        break;
    }
    if (!o.report.empty() && !RunReport::CheckWritable(o.report, error)) {
        std::fprintf(stderr, "shardfall: --report %s cannot be written (%s)\n", o.report.c_str(), error.c_str());
        return 2;
    }
    if (!o.screenshot.empty() && !RunReport::CheckWritable(o.screenshot, error)) {
        std::fprintf(
            stderr, "shardfall: --screenshot %s cannot be written (%s)\n", o.screenshot.c_str(), error.c_str());
        return 2;
    }
    const int code = o.headless ? RunHeadless(o, started) : RunWindowed(o, started);
    // The save's failure was logged when it happened; a script or a launcher
    // must still learn that this session's progress is lost.
    return code == 0 && !Nimbo::GameDatas::lastSaveError().empty() ? 1 : code;
}

} // namespace Nimbo
