#include "cli/Run.h"

#include <filesystem>
#include <optional>
#include <string>

#include <cstdio>
#include <iostream>

#include "engine/core/Core.h"
#include "engine/gfx/Graphics.h"
#include "engine/platform/EglContext.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Systems.h"
#include "engine/sdk/Reachability.h"
#include "app/Scenes.h"
#include "cli/RunReport.h"
#include "content/GameContent.h"
#include "save/GameDatas.h"

namespace Shardfall {
namespace {
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr float kHeadlessFps = 60.f; // the fixed step of headless runs

void Boot(engine::Engine& engine, const Options& o)
{
    engine::Random::InitState(o.seed.value_or(1));
    Nimbo::Content::RegisterGameContent();
    engine.LoadSceneImmediate(Nimbo::Scenes::kInitScene);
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

int RunHeadless(const Options& o)
{
    engine::FakeClock clock(o.utc ? engine::FakeClock::UtcFromUnixSeconds(*o.utc) : engine::SystemClock().UtcNow());
    engine::Clock::Set(&clock);
    std::unique_ptr<engine::platform::EglContext> gl;
    if (!o.screenshot.empty()) {
        std::string error;
        gl = engine::platform::EglContext::Create(&error);
        if (!gl || !engine::gfx::Graphics::Initialize(kScreenWidth, kScreenHeight, true, &error))
            std::fprintf(stderr, "shardfall: no offscreen rendering (%s); the screenshot is skipped\n", error.c_str());
    }
    int code = 0;
    {
        engine::Engine engine(&clock);
        engine::platform::InstallSystems(engine, {.headless = true});
        std::optional<RunReport> report;
        if (!o.report.empty()) report.emplace(engine::Paths::DataDir());
        Boot(engine, o);
        const long frames = engine::platform::RunHeadless(
            engine, clock, {o.frames, o.seconds}, kHeadlessFps, [&] { if (report) report->FrameDone(); });
        if (!o.screenshot.empty() && !WriteOffscreenScreenshot(o.screenshot)) code = 1;
        if (report && !report->Write(o.report, static_cast<double>(frames) / kHeadlessFps)) code = 2;
    }
    engine::platform::ShutdownSystems();
    engine::gfx::Graphics::Shutdown();
    engine::Clock::Set(nullptr);
    return code;
}

int RunWindowed(const Options& o)
{
    engine::Engine engine;
    engine::platform::WindowedOptions w;
    w.screenshotDirectory = engine::Paths::DataDir().string();
    // Devices open only once there is a window: without one the run ends at once.
    w.onWindowReady = [&] {
        engine::platform::InstallSystems(engine, {.headless = false});
        Boot(engine, o);
    };
    bool shotFailed = false;
    w.beforeClose = [&] {
        shotFailed = !o.screenshot.empty() && !engine::gfx::Graphics::WriteScreenshot(o.screenshot);
        engine::platform::ShutdownSystems();
        engine::gfx::Graphics::Shutdown();
    };
    std::string error;
    const bool opened = engine::platform::RunWindowed(engine, {o.frames, o.seconds}, w, &error);
    if (!opened) {
        std::fprintf(stderr, "shardfall: %s; run it with --headless (see --help)\n", error.c_str());
        return 2;
    }
    return shotFailed ? 1 : 0;
}
} // namespace

int Run(const Options& o)
{
    engine::platform::InstallQuitSignals();
    if (!o.dataDir.empty()) engine::Paths::SetDataDir(o.dataDir);
    if (o.command == Options::Command::SaveDump) return Nimbo::RunSaveDump(std::cout, std::cerr);
    if (o.autoplay) {
        // The bot plays through the HUD's buttons; without them it would silently do nothing.
        std::fprintf(stderr, "shardfall: --autoplay needs the in-game HUD, which this build does not have yet\n");
        return 2;
    }
    // Checked once here: a game that cannot keep its files would lose the
    // player's progress at the first save, with a line per file and frame.
    std::string error;
    const std::filesystem::path dataDir = engine::Paths::DataDir();
    if (!engine::Paths::CheckWritable(dataDir, error)) {
        std::fprintf(stderr, "shardfall: the data directory %s cannot be written (%s)\n", dataDir.c_str(), error.c_str());
        return 2;
    }
    if (!o.report.empty() && !RunReport::CheckWritable(o.report, error)) {
        std::fprintf(stderr, "shardfall: --report %s cannot be written (%s)\n", o.report.c_str(), error.c_str());
        return 2;
    }
    if (o.offline) engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable);
    return o.headless ? RunHeadless(o) : RunWindowed(o);
}

} // namespace Shardfall
