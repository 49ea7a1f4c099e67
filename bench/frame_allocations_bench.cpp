// Heap allocations of the busy gameplay frame in steady state, counted at the
// allocator (every operator new and malloc form): the game booted and started
// from the main panel, twelve turrets of mixed levels firing at game speed 2
// with the fire-rate boost, a power every second and money flying twice a
// second. No GL here, so only the game's own allocations count (the HUD frame
// benchmark renders too, and counts the driver's). Goal: 0 per frame. The last
// line prints allocations per frame (median, mean, 99th percentile, max).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/Harness.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameManager.h"
#include "game/app/GameStatics.h"
#include "game/app/Scenes.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/save/GameDatas.h"
#include "game/ui/FlyingCurrency.h"
#include "support/AllocationCounter.h"
#include "support/AllocationSites.h"

namespace {

using namespace Nimbo;

struct Figures {
    double median = 0.0, mean = 0.0, p99 = 0.0, max = 0.0;
    std::string error;
};
Figures g_figures;

double At(std::vector<long> v, double q)
{
    std::sort(v.begin(), v.end());
    return static_cast<double>(v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * q))]);
}

void RunScenario()
{
    g_figures = {};
    ResetGameStatics();
    Content::RegisterGameContent();
    engine::LogCapture quiet;
    engine::platform::Harness harness;
    auto authored = GameDatas::onLoadComplete.Subscribe([] {
        GameDatas& d = ApplicationManager::datas();
        d.nbrOfMergeObjectSpawned(12);
        for (const char* step : {"BUY STEP FTUE", "MERGE STEP FTUE", "TAP STEP FTUE", "POWER STEP FTUE"})
            d.savedDatas().taskSavesDictionary.Add(step, 1);
        d.CurrentPlanetIndex(9);
    });
    harness.Boot(Scenes::kInitScene);
    if (!harness.StepUntil([&] { return harness.IsTappable("StartBtn"); }, 30.0) || !harness.Tap("StartBtn") ||
        !harness.StepUntil([] { return GameManager::Instance()->gameState() == GameManager::GameState::InGame; }, 5.0)) {
        g_figures.error = "the main panel's start button never started play";
        return;
    }
    GameManager* gm = GameManager::Instance();
    const auto& tiles = gm->mergeArea->SpawnTiles();
    for (size_t i = 0; i < tiles.size() && i < 12; ++i) tiles[i]->SpawnNewObject(static_cast<int>(i) + 1);
    gm->level()->ActivateFireRateMultForDuration(1e6f);
    gm->level()->ActivateAutoClickForDuration(1e6f);
    SpecialProjectileManager* specials = SpecialProjectileManager::Instance();
    auto* flying = UI::UIToUIFlyingElementPool::Instance();
    const auto busyFrame = [&](int i) {
        if (i % 60 == 0) (i / 60) % 2 ? specials->LaunchMeteorite() : specials->LaunchLightning();
        if (flying && i % 30 == 0) flying->SpawnCurrencyOnce(25, {270.f, 480.f}, {});
        harness.Step();
    };
    // Warm-up: every pool and buffer reaches its working size.
    for (int i = 0; i < 60 * 10; ++i) busyFrame(i);
    std::vector<long> perFrame;
    perFrame.reserve(60 * 20);
    long total = 0;
    const bool sites = benchsupport::AllocationSites::Wanted();
    if (sites) benchsupport::AllocationSites::Start();
    for (int i = 0; i < 60 * 20; ++i) {
        const long before = benchsupport::Allocations();
        busyFrame(i);
        perFrame.push_back(benchsupport::Allocations() - before);
        total += perFrame.back();
    }
    if (sites) benchsupport::AllocationSites::Print();
    g_figures.median = At(perFrame, 0.5);
    g_figures.p99 = At(perFrame, 0.99);
    g_figures.max = At(perFrame, 1.0);
    g_figures.mean = static_cast<double>(total) / static_cast<double>(perFrame.size());
}

void BM_FrameAllocations(benchmark::State& state)
{
    for (auto _ : state) RunScenario();
    if (!g_figures.error.empty()) {
        state.SkipWithError(g_figures.error.c_str());
        return;
    }
    state.counters["allocs_per_frame_median"] = g_figures.median;
    state.counters["allocs_per_frame_mean"] = g_figures.mean;
}
BENCHMARK(BM_FrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& f = g_figures;
    if (!f.error.empty()) return 1;
    std::printf("Busy gameplay frame without GL (12 turrets, speed 2, boost, a power each second, money flying): "
                "allocations per frame median %.0f, mean %.1f, p99 %.0f, max %.0f (goal 0)\n",
        f.median, f.mean, f.p99, f.max);
    return 0;
}
