// The gameplay scenario on the heavy scene: a planet of the heaviest design
// (Amethyst, 700 fragments; each line says how many) spinning, 16 turrets of mixed levels firing at game speed 2 with the
// fire-rate boost, then all four powers at once, then the burst of every
// fragment. Each frame is one full simulation step, timed alone. It runs
// twice: in game, with the frame rendered (offscreen GL, untimed) between the
// steps as the game does, which leaves the step the caches the rasteriser
// emptied; and as the simulation alone, no rendering, warm caches, which
// understates the step a player's frame has. Goals on one core, in game:
// median <= 0.5 ms and 99th percentile <= 1.5 ms per frame, in every phase.
// The frames that replace a planet are reported on their own. The last lines
// print the figures of each run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "support/GameplayScene.h"
#include "support/Quantiles.h"
#include "engine/core/Core.h"
#include "engine/gfx/GL.h"
#include "engine/gfx/Graphics.h"
#include "engine/runtime/EglContext.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Harness.h"
#include "game/session/Session.h"
#include "game/app/MLSGameManager.h"
#include "game/config/GameAssets.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/save/GameDatas.h"

namespace {

using namespace Nimbo;

struct Figures {
    double median = 0.0;
    double p99 = 0.0;
    double max = 0.0;
    size_t frames = 0;
};

Figures Summarise(std::vector<double> ms)
{
    Figures f;
    if (ms.empty()) return f;
    std::sort(ms.begin(), ms.end());
    f.frames = ms.size();
    f.median = benchsupport::QuantileOfSorted(ms, 0.5);
    f.p99 = benchsupport::QuantileOfSorted(ms, 0.99);
    f.max = ms.back();
    return f;
}

struct Scenario {
    Figures firing, powers, burst, all;
    int fragments = 0;
    int turrets = 0;
    int knockedOffByTurrets = 0;
    int knockedOffBeforeBurst = 0;
    double swapMs = 0.0;
    double spawnMaxMs = 0.0; // the slowest frame growing a planet of each design
};

Scenario g_inGame, g_alone;
bool g_rendered = false;
constexpr int kEarlyPlanetIndex = 1;

std::unique_ptr<engine::platform::EglContext> g_gl;

bool EnsureGl()
{
    if (engine::gfx::Graphics::isInitialized()) return true;
    std::string error;
    g_gl = engine::platform::EglContext::Create(&error);
    return g_gl && engine::gfx::Graphics::Initialize(540, 960, true, &error);
}

Planet* CurrentPlanet(MLSGameManager* gm) { return gm->level() ? gm->level()->currentPlanet.get() : nullptr; }

void RunScenario(Scenario& g_result, bool render)
{
    g_result = {};
    engine::LogCapture quiet;
    engine::platform::Harness harness;
    MLSGameManager* gm = nullptr;
    engine::Engine::RegisterScene("GameplayBench", [&gm] { gm = benchsupport::BuildGameplayScene(); });
    // The heaviest design is the fifth of ten; planet 95 (index 94) uses it.
    // Once the turrets fire, its fragments get the life of the second planet, so
    // each hit knocks a fragment off as in early play.
    auto atFifthPlanet = GameDatas::onLoadComplete.Subscribe([] { Session::datas().CurrentPlanetIndex(94); });
    harness.Boot("GameplayBench");
    if (!harness.StepUntil([&] { return CurrentPlanet(gm) != nullptr; }, 10.0)) return;
    Planet* planet = CurrentPlanet(gm);
    g_result.fragments = planet->totalFragmentAmount + 1;

    gm->StartGame();
    Level* level = gm->level();
    level->ActivateFireRateMultForDuration(1e6f);
    level->ActivateAutoClickForDuration(1e6f); // holds the game speed at 2

    // Sixteen turrets of mixed levels, each shot knocking a fragment off (the
    // ones that blow holes would strip the planet before the burst): the
    // grid's twelve tiles and four more beside it.
    const int levels[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 11};
    MergeArea* area = gm->mergeArea;
    std::vector<MergeTile*> tiles = area->SpawnTiles();
    for (int i = 0; i < 4; ++i) {
        engine::Node* extra = engine::Node::Create("ExtraTile", area->m_tilesParent);
        extra->SetLocalPosition({-4.6f + 3.07f * static_cast<float>(i), 0.f, -6.f});
        tiles.push_back(extra->AddComponent<MergeTile>());
    }
    harness.Step();
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SpawnNewObject(levels[i]);
    g_result.turrets = static_cast<int>(tiles.size());
    harness.StepSeconds(2.0);
    for (PlanetPart* part : planet->m_inactiveFragments) part->m_lifePoint = PlanetPart::LifePointsForPlanet(kEarlyPlanetIndex);

    using Clock = std::chrono::steady_clock;
    std::vector<double> all;
    // The frame as the game draws it, after the timed step.
    auto draw = [render] {
        if (!render) return;
        engine::gfx::Graphics::RenderFrame();
        glFinish();
    };
    auto measure = [&](int frames, std::vector<double>& out) {
        for (int i = 0; i < frames; ++i) {
            const auto t0 = Clock::now();
            harness.Step();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            draw();
            out.push_back(ms);
            all.push_back(ms);
        }
    };

    std::vector<double> firing, powers, burst;
    measure(60 * 15, firing);
    g_result.knockedOffByTurrets = g_result.fragments - static_cast<int>(planet->m_inactiveFragments.size());

    SpecialProjectileManager* specials = SpecialProjectileManager::Instance();
    specials->LaunchMeteorite();
    specials->LaunchNuke();
    specials->LaunchMeteoriteRain();
    specials->LaunchLightning();
    measure(60 * 4, powers);

    g_result.knockedOffBeforeBurst = g_result.fragments - static_cast<int>(planet->m_inactiveFragments.size());
    planet->StartCoroutine(planet->PlayPlanetDestroyedCR());
    // Up to the frame the next planet replaces this one: the burst at 1.75 s of
    // game time, then every fragment flying while the revealed object shows.
    // The replacement itself (every fragment out, the next planet in) is a
    // level transition, reported on its own.
    const int index = Session::datas().CurrentPlanetIndex();
    std::vector<double> swap;
    for (int i = 0; i < 60 * 10; ++i) {
        std::vector<double>& into = burst;
        const auto t0 = Clock::now();
        harness.Step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        draw();
        if (Session::datas().CurrentPlanetIndex() != index) {
            swap.push_back(ms);
            break;
        }
        into.push_back(ms);
        all.push_back(ms);
    }
    g_result.swapMs = swap.empty() ? 0.0 : swap.front();

    // Then a planet of each design in turn replaces the one grown before it.
    const int designs = static_cast<int>(Session::assets().planets.size());
    for (int d = 0; d < designs; ++d) {
        harness.StepSeconds(1.0);
        Session::datas().CurrentPlanetIndex(index + 1 + d);
        const auto t0 = Clock::now();
        level->SpawnNewPlanet();
        harness.Step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        draw();
        g_result.spawnMaxMs = std::max(g_result.spawnMaxMs, ms);
    }

    g_result.firing = Summarise(firing);
    g_result.powers = Summarise(powers);
    g_result.burst = Summarise(burst);
    g_result.all = Summarise(all);
}

void BM_GameplayScenario(benchmark::State& state)
{
    g_rendered = EnsureGl();
    for (auto _ : state) {
        RunScenario(g_alone, false);
        RunScenario(g_inGame, g_rendered);
    }
    const Scenario& g_result = g_inGame;
    state.counters["fragments"] = g_result.fragments;
    state.counters["turrets"] = g_result.turrets;
    state.counters["firing_median_ms"] = g_result.firing.median;
    state.counters["firing_p99_ms"] = g_result.firing.p99;
    state.counters["powers_median_ms"] = g_result.powers.median;
    state.counters["powers_p99_ms"] = g_result.powers.p99;
    state.counters["burst_median_ms"] = g_result.burst.median;
    state.counters["burst_p99_ms"] = g_result.burst.p99;
    state.counters["burst_max_ms"] = g_result.burst.max;
}
BENCHMARK(BM_GameplayScenario)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto print = [](const char* title, const Scenario& r, bool judged) {
        const bool met = r.all.median <= 0.5 && r.firing.p99 <= 1.5 && r.powers.p99 <= 1.5 && r.burst.p99 <= 1.5 &&
                         r.burst.median <= 0.5 && r.powers.median <= 0.5;
        std::printf("%s (%d fragments, %d turrets, %d knocked off by the turrets, %d before the burst): "
                    "firing median %.3f ms p99 %.3f ms | powers median %.3f ms p99 %.3f ms | "
                    "burst median %.3f ms p99 %.3f ms max %.3f ms | all median %.3f ms p99 %.3f ms | "
                    "planet swap %.1f ms, spawn of each design max %.1f ms (goal median <= 0.5, p99 <= 1.5: %s)\n",
                    title, r.fragments, r.turrets, r.knockedOffByTurrets, r.knockedOffBeforeBurst, r.firing.median, r.firing.p99,
                    r.powers.median, r.powers.p99, r.burst.median, r.burst.p99, r.burst.max, r.all.median, r.all.p99, r.swapMs,
                    r.spawnMaxMs, !judged ? "not judged" : met ? "met" : "NOT met");
    };
    print("gameplay scenario, simulation alone (warm caches, no rendering: understates the in-game step)", g_alone, false);
    print(g_rendered ? "gameplay scenario in game (the step, rendered between steps)" : "gameplay scenario (no GL: not rendered)",
          g_inGame, true);
    engine::gfx::Graphics::Shutdown();
    g_gl.reset();
    return 0;
}
