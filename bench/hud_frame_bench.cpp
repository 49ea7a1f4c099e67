// The whole frame of the busy HUD: the real game booted and started from the
// main panel, twelve turrets of mixed levels firing at game speed 2 with the
// fire-rate boost, money flying to the money bar, a power always in flight and
// every HUD counter running. One frame is the simulation step (gameplay and
// UI, the UI's batch recorded) plus building the render frame (offscreen GL).
// It runs twice: without rendering, then with it. On the software rasteriser
// the GL frame also slows the next step (caches and cores taken by llvmpipe),
// which the first run shows apart. Goals: median <= 1 ms, 99th percentile
// <= 2.5 ms, UI draw calls <= 8. The last two lines print the figures, with
// heap allocations per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContextReset.h"
#include "engine/core/Core.h"
#include "engine/gfx/GL.h"
#include "engine/gfx/Graphics.h"
#include "engine/platform/EglContext.h"
#include "engine/platform/Harness.h"
#include "engine/uikit/UiSystem.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameManager.h"
#include "game/app/Scenes.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/save/GameDatas.h"
#include "game/ui/FlyingCurrency.h"
#include "support/AllocationCounter.h"

namespace {

using namespace Nimbo;
using Clock = std::chrono::steady_clock;

struct Figures {
    double median = 0.0, p99 = 0.0, max = 0.0;
    double stepMedian = 0.0, buildMedian = 0.0, stepP99 = 0.0, buildP99 = 0.0;
    int bursts = 0;
    double allocationsPerFrame = 0.0;
    int uiDrawCalls = 0;
    int sceneDrawCalls = 0;
    int turrets = 0;
    bool rendered = false;
    std::string error;
};

// Without GL first (the simulation and UI alone), then with the render frame.
Figures g_simulationOnly;
Figures g_figures;
// The 2,000-fragment design with 2,000-odd life points a fragment: it stays
// whole while the turrets fire (a burst is a level transition, measured by the
// gameplay benchmark), and it is no boss.
constexpr int kPlanetIndex = 94;

double At(std::vector<double> v, double q)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * q))];
}

std::unique_ptr<engine::platform::EglContext> g_gl;

bool EnsureGl()
{
    if (engine::gfx::Graphics::isInitialized()) return true;
    std::string error;
    g_gl = engine::platform::EglContext::Create(&error);
    return g_gl && engine::gfx::Graphics::Initialize(540, 960, true, &error);
}

void RunScenario(Figures& out, bool render)
{
    out = {};
    engine::ContextReset::RunAll();
    Content::RegisterGameContent();
    out.rendered = render && EnsureGl();
    engine::LogCapture quiet;
    engine::platform::Harness harness;
    // A player past the first-time steps, with money to spare.
    auto authored = GameDatas::onLoadComplete.Subscribe([] {
        GameDatas& d = ApplicationManager::datas();
        d.nbrOfMergeObjectSpawned(12);
        for (const char* step : {"BUY STEP FTUE", "MERGE STEP FTUE", "TAP STEP FTUE", "POWER STEP FTUE"})
            d.savedDatas().taskSavesDictionary.Add(step, 1);
        d.CurrentPlanetIndex(kPlanetIndex);
    });
    harness.Boot(Scenes::kInitScene);
    // The UI's batch is recorded every frame, with or without GL.
    engine::ui::UiSystem::Get().SetDrawingForced(true);
    if (!harness.StepUntil([&] { return harness.IsTappable("StartBtn"); }, 30.0) || !harness.Tap("StartBtn") ||
        !harness.StepUntil([] { return GameManager::Instance()->gameState() == GameManager::GameState::InGame; }, 5.0)) {
        out.error = "the main panel's start button never started play";
        return;
    }
    GameManager* gm = GameManager::Instance();
    Level* level = gm->level();
    const int levels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto& tiles = gm->mergeArea->SpawnTiles();
    for (size_t i = 0; i < tiles.size() && i < std::size(levels); ++i) tiles[i]->SpawnNewObject(levels[i]);
    out.turrets = gm->mergeArea->GetCurrentAmountOfMergeObjectOnArea();
    level->ActivateFireRateMultForDuration(1e6f);
    level->ActivateAutoClickForDuration(1e6f); // holds the game speed at 2
    harness.StepSeconds(3.0);

    std::vector<double> frame, step, build;
    const int frames = 60 * 10;
    SpecialProjectileManager* specials = SpecialProjectileManager::Instance();
    auto* flying = UI::UIToUIFlyingElementPool::Instance();
    const glm::vec2 middle(270.f, 480.f);
    const long allocationsBefore = benchsupport::Allocations();
    for (int i = 0; i < frames; ++i) {
        // A power every second (each flies about one), money bursts from the playfield twice a second.
        if (i % 60 == 0) (i / 60) % 2 ? specials->LaunchMeteorite() : specials->LaunchLightning();
        if (flying && i % 30 == 0) flying->SpawnCurrencyOnce(25, middle, {});
        const auto t0 = Clock::now();
        harness.Step();
        const auto t1 = Clock::now();
        double buildMs = 0.0;
        if (out.rendered) {
            engine::gfx::Graphics::RenderFrame();
            // The software rasteriser's threads finish here, not during the next step.
            glFinish();
            buildMs = engine::gfx::Graphics::stats().buildMilliseconds;
        }
        const double stepMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        step.push_back(stepMs);
        build.push_back(buildMs);
        frame.push_back(stepMs + buildMs);
        out.uiDrawCalls = std::max(out.uiDrawCalls, engine::ui::UiSystem::Get().batch().drawCallCount());
        if (out.rendered)
            out.sceneDrawCalls = std::max(out.sceneDrawCalls, engine::gfx::Graphics::stats().sceneDrawCalls);
    }
    // The GL frames allocate in the driver too; they are counted with the rest.
    out.allocationsPerFrame = static_cast<double>(benchsupport::Allocations() - allocationsBefore) / frames;
    out.median = At(frame, 0.5);
    out.p99 = At(frame, 0.99);
    out.max = At(frame, 1.0);
    out.stepMedian = At(step, 0.5);
    out.buildMedian = At(build, 0.5);
    out.stepP99 = At(step, 0.99);
    out.buildP99 = At(build, 0.99);
    out.bursts = ApplicationManager::datas().CurrentPlanetIndex() - kPlanetIndex;
}

void Report(benchmark::State& state, const Figures& f)
{
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    state.counters["frame_median_ms"] = f.median;
    state.counters["frame_p99_ms"] = f.p99;
    state.counters["ui_draw_calls"] = f.uiDrawCalls;
    state.counters["allocs_per_frame"] = f.allocationsPerFrame;
}

void BM_HudFrameWithoutRendering(benchmark::State& state)
{
    for (auto _ : state) RunScenario(g_simulationOnly, false);
    Report(state, g_simulationOnly);
}
BENCHMARK(BM_HudFrameWithoutRendering)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HudFrame(benchmark::State& state)
{
    for (auto _ : state) RunScenario(g_figures, true);
    Report(state, g_figures);
}
BENCHMARK(BM_HudFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void Print(const char* title, const Figures& f)
{
    std::printf("%s (%d turrets, speed 2, boost, power in flight, money flying%s): median %.3f ms (goal <= 1), "
                "p99 %.3f ms (goal <= 2.5), max %.3f ms; simulation %.3f ms + render build %.3f ms at the median; "
                "p99 simulation %.3f ms, render build %.3f ms; UI draw calls %d (goal <= 8), scene draw calls %d; "
                "%.1f allocations per frame; planets burst during the run: %d\n",
        title, f.turrets, f.rendered ? "" : "; render build not measured", f.median, f.p99, f.max, f.stepMedian,
        f.buildMedian, f.stepP99, f.buildP99, f.uiDrawCalls, f.sceneDrawCalls, f.allocationsPerFrame, f.bursts);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_figures.error.empty() || !g_simulationOnly.error.empty()) return 1;
    Print("HUD frame, simulation and UI only", g_simulationOnly);
    Print("HUD frame", g_figures);
    engine::gfx::Graphics::Shutdown();
    g_gl.reset();
    return 0;
}
