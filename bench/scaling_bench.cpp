// How the frame grows with the planet's fragments and the turrets: the five
// first designs (200 to 700 fragments) against 12, 32 and 64 turrets of
// mixed levels (1 to 11, the faster-firing ones a late grid holds) firing at
// game speed 2 with the fire-rate boost. Each frame is the simulation step
// and, when offscreen GL is there, building the render frame: our code's
// time in RenderFrame, GL calls metered apart (the software rasteriser's
// vertex work runs inside them). The last lines print, for each pair, the
// median and 99th-percentile step and render build, the shots fired, the
// fragments knocked off while measured (their life is an early planet's then,
// so hits knock them off) and whether the planet burst.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/GameplayScene.h"
#include "engine/core/Core.h"
#include "engine/gfx/Graphics.h"
#include "engine/runtime/EglContext.h"
#include "engine/runtime/Harness.h"
#include "game/session/Session.h"
#include "game/app/MLSGameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/Turret.h"
#include "game/save/GameDatas.h"
#include "support/AllocationCounter.h"
#include "support/GlDriverMeter.h"
#include "support/Quantiles.h"

namespace {

using namespace Nimbo;

struct Row {
    int fragments = 0, turrets = 0;
    double median = 0.0, p99 = 0.0;
    double buildMedian = 0.0, buildP99 = 0.0, frameMedian = 0.0, frameP99 = 0.0;
    int shots = 0, knockedOff = 0, bursts = 0;
};
// The life of the fragments while measured: the second planet's.
constexpr int kSoftPlanetIndex = 1;
// Rendered on the software rasteriser, a frame of 64 turrets takes tens of ms.
constexpr int kMeasuredFrames = 240;

std::unique_ptr<engine::platform::EglContext> g_gl;
bool g_rendered = false;

void EnsureGl()
{
    if (engine::gfx::Graphics::isInitialized()) return;
    std::string error;
    g_gl = engine::platform::EglContext::Create(&error);
    g_rendered = g_gl && engine::gfx::Graphics::Initialize(540, 960, true, &error);
}

// Our code's time building the render frame (GL calls metered apart).
double RenderBuildMs()
{
    if (!g_rendered) return 0.0;
    const double inside = benchsupport::gl::g_meter.milliseconds;
    const auto t0 = std::chrono::steady_clock::now();
    engine::gfx::Graphics::RenderFrame();
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double ours = wall - (benchsupport::gl::g_meter.milliseconds - inside);
    glFinish();
    return ours;
}
std::vector<Row> g_rows;

void RunPair(int design, int turrets)
{
    engine::LogCapture quiet;
    engine::platform::Harness harness;
    MLSGameManager* gm = nullptr;
    engine::Engine::RegisterScene("ScalingBench", [&gm] { gm = benchsupport::BuildGameplayScene(); });
    // Late planets of each first design (ten designs repeat): tough fragments, so the planet stays whole.
    auto planet = GameDatas::onLoadComplete.Subscribe([design] { Session::datas().CurrentPlanetIndex(90 + design); });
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
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SpawnNewObject(1 + static_cast<int>(i % 11));
    row.turrets = static_cast<int>(tiles.size());
    for (int i = 0; i < 90; ++i) {
        harness.Step();
        RenderBuildMs();
    }
    int shots = 0;
    auto counted = Turret::onShotFired.Subscribe([&shots] { ++shots; });
    int bursts = 0;
    auto burst = Planet::onPlanetBurst.Subscribe([&bursts] { ++bursts; });
    // The tough fragments of a late planet never come off: the measured ones
    // get an early planet's life, so the turrets' hits knock them off too.
    for (PlanetPart* part : current()->m_inactiveFragments)
        part->m_lifePoint = std::min(part->m_lifePoint, PlanetPart::LifePointsForPlanet(kSoftPlanetIndex));
    Planet* measured = current();
    int attached = static_cast<int>(measured->m_inactiveFragments.size());
    std::vector<double> steps, builds, frames;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        harness.Step();
        steps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        builds.push_back(RenderBuildMs());
        frames.push_back(steps.back() + builds.back());
        // Counted frame by frame, on the planet measured, until it bursts.
        if (bursts == 0 && current() == measured) {
            const int now = static_cast<int>(measured->m_inactiveFragments.size());
            row.knockedOff += attached - now;
            attached = now;
        }
    }
    row.shots = shots;
    row.bursts = bursts;
    row.median = benchsupport::Quantile(steps, 0.5);
    row.p99 = benchsupport::Quantile(steps, 0.99);
    row.buildMedian = benchsupport::Quantile(builds, 0.5);
    row.buildP99 = benchsupport::Quantile(builds, 0.99);
    row.frameMedian = benchsupport::Quantile(frames, 0.5);
    row.frameP99 = benchsupport::Quantile(frames, 0.99);
    g_rows.push_back(row);
    std::fprintf(stderr, "%d fragments, %d turrets measured\n", row.fragments, row.turrets);
}

void BM_Scaling(benchmark::State& state)
{
    EnsureGl();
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
        std::printf("%5d fragments, %2d turrets: step median %.3f ms, p99 %.3f ms | render build median %.3f ms, p99 %.3f ms%s | "
                    "frame median %.3f ms, p99 %.3f ms | %d shots, %d knocked off, %d burst\n",
                    r.fragments, r.turrets, r.median, r.p99, r.buildMedian, r.buildP99, g_rendered ? "" : " (no GL)",
                    r.frameMedian, r.frameP99, r.shots, r.knockedOff, r.bursts);
    engine::gfx::Graphics::Shutdown();
    g_gl.reset();
    return 0;
}
