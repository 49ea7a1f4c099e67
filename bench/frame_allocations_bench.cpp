// Heap allocations of the busy gameplay frame in steady state, counted at the
// allocator (every operator new and malloc form): the game booted and started
// from the main panel, twelve turrets of mixed levels firing at game speed 2
// with the fire-rate boost, a power every second and money flying twice a
// second. No GL here, so only the game's own allocations count (the HUD frame
// benchmark renders too, and counts the driver's). Goal: 0 per frame in steady
// play. A planet bursting and the next one being built (from the burst until
// two seconds after the new planet is current) is a level change, not steady
// play: those frames are counted apart. The last lines print allocations per
// frame (median, mean, 99th percentile, max) of the steady frames and of all.
// With ALLOCATION_SITES set, the call stacks of the measured allocations are
// written to stderr.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/runtime/Harness.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameManager.h"
#include "game/app/Scenes.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/gameplay/Turret.h"
#include "game/save/GameDatas.h"
#include "game/ui/FlyingCurrency.h"
#include "support/AllocationCounter.h"
#include "support/AllocationSites.h"
#include "support/Quantiles.h"
#include "support/SeasonedPlay.h"

namespace {

using namespace Nimbo;

struct Spread {
    double median = 0.0, mean = 0.0, p99 = 0.0, max = 0.0;
    size_t frames = 0;
};
struct Figures {
    Spread steady, all;
    int planetChanges = 0;
    int turrets = 0, shotsBuilt = 0, shotsBuiltBeforeMeasuring = 0;
    std::string error;
};
Figures g_figures;

Spread Of(std::vector<long> v)
{
    Spread s;
    s.frames = v.size();
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    long total = 0;
    for (long n : v) total += n;
    s.median = benchsupport::QuantileOfSorted(v, 0.5);
    s.p99 = benchsupport::QuantileOfSorted(v, 0.99);
    s.max = static_cast<double>(v.back());
    s.mean = static_cast<double>(total) / static_cast<double>(v.size());
    return s;
}

void RunScenario()
{
    g_figures = {};
    Content::RegisterGameContent();
    engine::LogCapture quiet;
    engine::platform::Harness harness;
    g_figures.error = benchsupport::BootIntoPlay(harness, 9);
    if (!g_figures.error.empty()) return;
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
    // Shots built by the pools of the turrets' shot templates: flat once warm.
    const auto shotsBuilt = [&tiles] {
        std::vector<const void*> seen;
        int built = 0;
        for (const MergeTile* tile : tiles) {
            const Turret* turret = tile->currentObject ? tile->currentObject->GetComponent<Turret>() : nullptr;
            if (!turret || std::find(seen.begin(), seen.end(), turret->m_projectile.id()) != seen.end()) continue;
            seen.push_back(turret->m_projectile.id());
            built += engine::PoolOf(turret->m_projectile).builtCount();
        }
        return built;
    };
    for (const MergeTile* tile : tiles) g_figures.turrets += tile->currentObject && tile->currentObject->GetComponent<Turret>();
    // Warm-up: every pool and buffer reaches its working size (what grows
    // later is a new high-water mark: more of something at once than ever).
    for (int i = 0; i < 60 * 10; ++i) busyFrame(i);
    g_figures.shotsBuiltBeforeMeasuring = shotsBuilt();
    constexpr int kFrames = 60 * 20;
    constexpr int kAfterNewPlanet = 120;
    std::vector<long> perFrame(kFrames, 0);
    std::vector<bool> changing(kFrames, false);
    const Planet* shown = gm->level()->currentPlanet.get();
    int lastChange = -kAfterNewPlanet - 1;
    const bool sites = benchsupport::AllocationSites::Wanted();
    for (int i = 0; i < kFrames; ++i) {
        // Call sites are kept for steady frames only.
        const int mark = benchsupport::AllocationSites::Mark();
        if (sites) benchsupport::AllocationSites::Start();
        const long before = benchsupport::Allocations();
        busyFrame(i);
        perFrame[static_cast<size_t>(i)] = benchsupport::Allocations() - before;
        benchsupport::AllocationSites::Stop();
        const Planet* now = gm->level()->currentPlanet.get();
        if (now && now != shown) ++g_figures.planetChanges;
        if (!now || now->isDestroyed || now != shown) lastChange = i;
        shown = now;
        changing[static_cast<size_t>(i)] = i - lastChange <= kAfterNewPlanet;
        if (changing[static_cast<size_t>(i)]) benchsupport::AllocationSites::DropSince(mark);
    }
    if (sites) benchsupport::AllocationSites::Print();
    g_figures.shotsBuilt = shotsBuilt();
    std::vector<long> steady;
    for (int i = 0; i < kFrames; ++i)
        if (!changing[static_cast<size_t>(i)]) steady.push_back(perFrame[static_cast<size_t>(i)]);
    g_figures.steady = Of(steady);
    g_figures.all = Of(perFrame);
}

void BM_FrameAllocations(benchmark::State& state)
{
    for (auto _ : state) RunScenario();
    if (!g_figures.error.empty()) {
        state.SkipWithError(g_figures.error.c_str());
        return;
    }
    state.counters["allocs_per_frame_median"] = g_figures.steady.median;
    state.counters["allocs_per_frame_mean"] = g_figures.steady.mean;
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
    std::printf("Busy gameplay frame without GL (12 turrets, speed 2, boost, a power each second, money flying)\n");
    std::printf("  all %zu frames (%d planet changes): allocations per frame median %.0f, mean %.1f, p99 %.0f, max %.0f\n",
        f.all.frames, f.planetChanges, f.all.median, f.all.mean, f.all.p99, f.all.max);
    std::printf("  steady %zu frames (level changes left out): allocations per frame median %.0f, mean %.2f, p99 %.0f, "
                "max %.0f (goal 0)\n",
        f.steady.frames, f.steady.median, f.steady.mean, f.steady.p99, f.steady.max);
    std::printf("  shot instances built for %d turrets: %d after the warm-up, %d at the end\n", f.turrets,
        f.shotsBuiltBeforeMeasuring, f.shotsBuilt);
    return 0;
}
