// How the gameplay step grows with the planet's fragments and the turrets:
// each planet design (480 to 2,000 fragments) against 12, 32 and 64 turrets of
// mixed levels firing at game speed 2 with the fire-rate boost. The last
// lines print the median and 99th-percentile step for each pair.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "support/GameplayScene.h"
#include "engine/core/ContextReset.h"
#include "engine/core/Core.h"
#include "engine/platform/Harness.h"
#include "game/app/ApplicationManager.h"
#include "game/app/MLSGameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/save/GameDatas.h"

namespace {

using namespace Nimbo;

struct Row {
    int fragments = 0, turrets = 0;
    double median = 0.0, p99 = 0.0;
};
std::vector<Row> g_rows;

double At(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * q))];
}

void RunPair(int design, int turrets)
{
    engine::ContextReset::RunAll();
    engine::LogCapture quiet;
    engine::platform::Harness harness;
    MLSGameManager* gm = nullptr;
    engine::Engine::RegisterScene("ScalingBench", [&gm] { gm = benchsupport::BuildGameplayScene(); });
    // Late planets of each design: tough fragments, so the planet stays whole.
    auto planet = GameDatas::onLoadComplete.Subscribe([design] { ApplicationManager::datas().CurrentPlanetIndex(95 + design); });
    harness.Boot("ScalingBench");
    auto current = [&] { return gm->level() ? gm->level()->currentPlanet.get() : nullptr; };
    if (!harness.StepUntil([&] { return current() != nullptr; }, 10.0)) return;
    Row row;
    row.fragments = current()->totalFragmentAmount + 1;
    gm->StartGame();
    gm->level()->ActivateFireRateMultForDuration(1e6f);
    gm->level()->ActivateAutoClickForDuration(1e6f);
    MergeArea* area = gm->mergeArea;
    std::vector<MergeTile*> tiles = area->SpawnTiles();
    for (int i = static_cast<int>(tiles.size()); i < turrets; ++i) {
        engine::Node* extra = engine::Node::Create("ExtraTile", area->m_tilesParent);
        extra->SetLocalPosition({-4.6f + 1.55f * static_cast<float>(i % 7), 0.f, -6.f - 1.6f * static_cast<float>(i / 7)});
        tiles.push_back(extra->AddComponent<MergeTile>());
    }
    harness.Step();
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SpawnNewObject(1 + static_cast<int>(i % 6));
    row.turrets = static_cast<int>(tiles.size());
    harness.StepSeconds(2.0);
    std::vector<double> steps;
    for (int i = 0; i < 600; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        harness.Step();
        steps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    row.median = At(steps, 0.5);
    row.p99 = At(steps, 0.99);
    g_rows.push_back(row);
}

void BM_Scaling(benchmark::State& state)
{
    for (auto _ : state) {
        g_rows.clear();
        for (int design = 0; design < 5; ++design)
            for (int turrets : {12, 32, 64}) RunPair(design, turrets);
    }
}
BENCHMARK(BM_Scaling)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::sort(g_rows.begin(), g_rows.end(), [](const Row& a, const Row& b) {
        return a.fragments != b.fragments ? a.fragments < b.fragments : a.turrets < b.turrets;
    });
    for (const Row& r : g_rows)
        std::printf("%5d fragments, %2d turrets: step median %.3f ms, p99 %.3f ms\n", r.fragments, r.turrets, r.median, r.p99);
    return 0;
}
