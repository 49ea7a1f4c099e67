// The whole frame of the busy HUD: the real game booted and started from the
// main panel, twelve turrets of mixed levels firing at game speed 2 with the
// fire-rate boost, money flying to the money bar, a power launched every
// second and every HUD counter running, on the heaviest design (700
// fragments). Two phases of each run: "firing" (the planet's own tough
// fragments: the turrets chip at them, the powers knock fragments off) and
// "knocking off" (the fragments left get the life of an early planet, so the
// turrets' hits knock them off too, as in early play). Then, from a fresh
// boot, "changes": a late-game board (twelve turrets at levels 14 to 20) bursts
// planet after planet (each planet's fragments softened once it is in play),
// through a boss and the level change after it, rendered: the worst frame of
// a burst sequence, a new planet, a level load or a boss start is reported
// against the 99th percentile of the steady frames between them (goal: at
// most 2 ms above it).
//
// A frame is the simulation step (gameplay and UI, the UI's batch recorded)
// plus building the render frame: our code's time on the main thread in
// Graphics::RenderFrame, which traverses the renderables, batches them, fills
// the object tables, culls the views and issues every GL call. The time spent
// inside those GL calls is metered at each GL entry point and reported apart:
// on Mesa's llvmpipe the calling thread does the rasteriser's vertex
// processing, binning and buffer copies there, work a GPU driver does not
// put on it. The rest of the rasteriser's work runs on its threads and is
// waited for by glFinish after the frame, also reported apart. Heap
// allocations are split the same way.
//
// Each run boots afresh; the median is the median of the runs' medians, the
// 99th percentile is over every frame of every run. Goals: median <= 1 ms,
// 99th percentile <= 2.5 ms, UI draw calls <= 8; our code allocates nothing
// while building the render frame. The last lines print the figures.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/gfx/Graphics.h"
#include "engine/runtime/EglContext.h"
#include "engine/runtime/Harness.h"
#include "engine/uikit/UiSystem.h"
#include "game/session/Session.h"
#include "game/app/GameManager.h"
#include "game/app/Scenes.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "engine/runtime/InputDriver.h"
#include "game/save/GameDatas.h"
#include "game/ui/FlyingCurrency.h"
#include "support/AllocationCounter.h"
#include "support/GlDriverMeter.h"
#include "support/Quantiles.h"
#include "support/SeasonedPlay.h"

namespace {

using namespace Nimbo;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 4;
constexpr int kFramesPerPhase = 60 * 8;
// The heaviest design with 2,000-odd life points a fragment: it stays whole
// while the turrets fire, and it is no boss.
constexpr int kPlanetIndex = 94;
// The changes phase starts two planets before a boss of a late world.
constexpr int kChangesPlanetIndex = 93;
constexpr int kChangesFrames = 60 * 75;
// A frame this close after a new planet, a level load or a boss start is one of the change.
constexpr int kChangeTailFrames = 60;
// The knocking-off phase gives the fragments left the life of the second
// planet: each turret hit then knocks a fragment off, as the powers do in
// both phases. On the designs of today (700 fragments at most) that bursts
// planets within the phase; the figures say how many.
constexpr int kEarlyPlanetIndex = 1;

struct Frame {
    double step = 0.0, build = 0.0, submit = 0.0, finish = 0.0;
    long stepAllocations = 0, buildAllocations = 0, driverAllocations = 0;
    long glCalls = 0;
    // The goal's figure: simulation, UI and our part of the render frame.
    double total() const { return step + build; }
};

struct Phase {
    std::vector<Frame> frames;
    int knockedOff = 0;
    int bursts = 0;
};

struct Run {
    Phase firing, knocking;
};

// The late-game board bursting planets: each frame, and whether it belongs
// to a planet change (burst sequence, new planet, level load, boss start).
struct Changes {
    std::vector<Frame> frames;
    std::vector<const char*> change; // what the frame belongs to; null for a steady one
    std::vector<int> since;          // frames since that began
    int planets = 0, levels = 0, bosses = 0;
    std::string error;
};
Changes g_changes;

struct Figures {
    bool rendered = false;
    int turrets = 0;
    int uiDrawCalls = 0;
    int framesOverUiGoal = 0; // measured frames with more than 8 UI draw calls
    int measuredFrames = 0;
    int sceneDrawCalls = 0;
    std::vector<Run> runs;
    std::string error;
};

Figures g_simulationOnly;
Figures g_figures;

std::unique_ptr<engine::platform::EglContext> g_gl;

bool EnsureGl()
{
    if (engine::gfx::Graphics::isInitialized()) return true;
    std::string error;
    g_gl = engine::platform::EglContext::Create(&error);
    return g_gl && engine::gfx::Graphics::Initialize(540, 960, true, &error);
}

int Attached(Level* level)
{
    Planet* p = level->currentPlanet.get();
    return p ? static_cast<int>(p->m_inactiveFragments.size()) : 0;
}

// One run from a fresh boot; false (and `error`) when play never starts.
bool RunOnce(Figures& out, Run& run)
{
    Content::RegisterGameContent();
    engine::LogCapture quiet;
    engine::platform::Harness harness;
    // The UI's batch is recorded every frame, with or without GL.
    out.error = benchsupport::BootIntoPlay(harness, kPlanetIndex, [] { engine::ui::UiSystem::Get().SetDrawingForced(true); });
    if (!out.error.empty()) return false;
    GameManager* gm = GameManager::Instance();
    Level* level = gm->level();
    const int levels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto& tiles = gm->mergeArea->SpawnTiles();
    for (size_t i = 0; i < tiles.size() && i < std::size(levels); ++i) tiles[i]->SpawnNewObject(levels[i]);
    out.turrets = gm->mergeArea->GetCurrentAmountOfMergeObjectOnArea();
    level->ActivateFireRateMultForDuration(1e6f);
    level->ActivateAutoClickForDuration(1e6f); // holds the game speed at 2

    SpecialProjectileManager* specials = SpecialProjectileManager::Instance();
    auto* flying = UI::UIToUIFlyingElementPool::Instance();
    const glm::vec2 middle(270.f, 480.f);
    auto frame = [&](int i, std::vector<Frame>* frames) {
        // A power every second (each flies about one), money bursts from the playfield twice a second.
        if (i % 60 == 0) (i / 60) % 2 ? specials->LaunchMeteorite() : specials->LaunchLightning();
        if (flying && i % 30 == 0) flying->SpawnCurrencyOnce(25, middle, {});
        Frame f;
        const long a0 = benchsupport::Allocations();
        const auto t0 = Clock::now();
        harness.Step();
        const auto t1 = Clock::now();
        const long a1 = benchsupport::Allocations();
        f.step = std::chrono::duration<double, std::milli>(t1 - t0).count();
        f.stepAllocations = a1 - a0;
        if (out.rendered) {
            const benchsupport::gl::Meter before = benchsupport::gl::g_meter;
            engine::gfx::Graphics::RenderFrame();
            const auto t2 = Clock::now();
            const benchsupport::gl::Meter& after = benchsupport::gl::g_meter;
            f.submit = after.milliseconds - before.milliseconds;
            f.build = std::chrono::duration<double, std::milli>(t2 - t1).count() - f.submit;
            f.driverAllocations = after.allocations - before.allocations;
            f.glCalls = after.calls - before.calls;
            f.buildAllocations = benchsupport::Allocations() - a1 - f.driverAllocations;
            // The software rasteriser's threads finish here, not during the next step.
            glFinish();
            f.finish = std::chrono::duration<double, std::milli>(Clock::now() - t2).count();
            out.sceneDrawCalls = std::max(out.sceneDrawCalls, engine::gfx::Graphics::stats().sceneDrawCalls);
        }
        const int uiCalls = engine::ui::UiSystem::Get().batch().drawCallCount();
        if (!frames) return;
        out.uiDrawCalls = std::max(out.uiDrawCalls, uiCalls);
        out.framesOverUiGoal += uiCalls > 8;
        ++out.measuredFrames;
        frames->push_back(f);
    };
    auto phase = [&](Phase& into) {
        const int planetBefore = Session::datas().CurrentPlanetIndex();
        into.frames.reserve(kFramesPerPhase);
        // Counted frame by frame on the planet in play until its burst; the
        // next planet's fragments count afresh.
        Planet* counted = level->currentPlanet.get();
        int attached = Attached(level);
        for (int i = 0; i < kFramesPerPhase; ++i) {
            frame(i, &into.frames);
            Planet* now = level->currentPlanet.get();
            // The burst's own knock-off of everything left is no hit's.
            if (now == counted && now && !now->isDestroyed) into.knockedOff += attached - Attached(level);
            counted = now;
            attached = Attached(level);
        }
        into.bursts = Session::datas().CurrentPlanetIndex() - planetBefore;
    };
    // Settling in: batches, buffers and the driver's caches reach their size.
    for (int i = 0; i < 60 * 3; ++i) frame(i, nullptr);
    phase(run.firing);
    if (Planet* p = level->currentPlanet.get())
        for (PlanetPart* part : p->m_inactiveFragments)
            part->m_lifePoint = std::min(part->m_lifePoint, PlanetPart::LifePointsForPlanet(kEarlyPlanetIndex));
    phase(run.knocking);
    return true;
}

// From a fresh boot: twelve late turrets burst planets for kChangesFrames,
// through the win panel and START again after a boss.
void RunChanges(Changes& out)
{
    out = {};
    Content::RegisterGameContent();
    engine::LogCapture quiet;
    engine::platform::Harness harness;
    out.error = benchsupport::BootIntoPlay(harness, kChangesPlanetIndex, [] { engine::ui::UiSystem::Get().SetDrawingForced(true); });
    if (!out.error.empty()) return;
    GameManager* gm = GameManager::Instance();
    const int levels[] = {14, 15, 16, 17, 18, 19, 20, 14, 15, 16, 17, 18};
    const auto& tiles = gm->mergeArea->SpawnTiles();
    for (size_t i = 0; i < tiles.size() && i < std::size(levels); ++i) tiles[i]->SpawnNewObject(levels[i]);

    int tail = 0; // frames left that still belong to the last change
    const char* last = nullptr;
    auto change = [&](int& count, const char* what) {
        ++count;
        tail = kChangeTailFrames;
        last = what;
    };
    auto spawned = Level::onNewPlanetSpawned.Subscribe([&] { change(out.planets, "a new planet"); });
    auto loaded = GameFlow::onLevelLoaded.Subscribe([&] { change(out.levels, "a level load"); });
    auto boss = GameFlow::OnStateEnter.Subscribe([&](GameFlow::GameState state) {
        if (state == GameFlow::GameState::InFinisher) change(out.bosses, "a boss start");
    });
    Planet* softened = nullptr;
    auto frame = [&](bool measured) {
        Level* level = gm->level();
        Planet* planet = level ? level->currentPlanet.get() : nullptr;
        // Each planet in play bursts soon, as a late board bursts an early world's.
        if (planet && planet != softened) {
            softened = planet;
            for (PlanetPart* part : planet->m_inactiveFragments)
                part->m_lifePoint = std::min(part->m_lifePoint, PlanetPart::LifePointsForPlanet(kEarlyPlanetIndex));
        }
        const bool bursting = planet && planet->isDestroyed;
        Frame f;
        const auto t0 = Clock::now();
        harness.Step();
        const auto t1 = Clock::now();
        f.step = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const benchsupport::gl::Meter before = benchsupport::gl::g_meter;
        engine::gfx::Graphics::RenderFrame();
        const auto t2 = Clock::now();
        f.submit = benchsupport::gl::g_meter.milliseconds - before.milliseconds;
        f.build = std::chrono::duration<double, std::milli>(t2 - t1).count() - f.submit;
        glFinish();
        if (!measured) return;
        out.frames.push_back(f);
        out.change.push_back(tail > 0 ? last : bursting ? "a burst sequence" : !level ? "a level change" : nullptr);
        out.since.push_back(tail > 0 ? kChangeTailFrames - tail : -1);
        if (tail > 0) --tail;
    };
    for (int i = 0; i < 60; ++i) frame(false);
    out.planets = out.levels = out.bosses = 0;
    for (int i = 0; i < kChangesFrames; ++i) {
        frame(true);
        // The win panel after a boss, then START on the next level's main panel.
        if (engine::platform::InputDriver::FindActive(harness.engine(), "WinPanel")) {
            for (const char* button : {"NormalCollectBtn", "NoThanksBtn"})
                if (harness.Tap(button)) break;
        } else if (gm->gameState() == GameFlow::GameState::InMenu && harness.IsTappable("StartBtn")) {
            harness.Tap("StartBtn");
        }
    }
}

void RunScenario(Figures& out, bool render)
{
    out = {};
    out.rendered = render && EnsureGl();
    for (int r = 0; r < kRuns; ++r) {
        Run run;
        if (!RunOnce(out, run)) return;
        out.runs.push_back(std::move(run));
    }
}

// Figures over the runs for one selection of phases.
struct Summary {
    double median = 0.0, p99 = 0.0, max = 0.0;
    double runMedianLow = 0.0, runMedianHigh = 0.0;
    double step = 0.0, build = 0.0, submit = 0.0, finish = 0.0; // medians
    double stepP99 = 0.0, buildP99 = 0.0, submitP99 = 0.0;
    double stepAllocations = 0.0, buildAllocations = 0.0, driverAllocations = 0.0, glCalls = 0.0; // per frame
    long buildAllocationsMax = 0;
    int knockedOff = 0, bursts = 0;
};

template <class Pick>
Summary Summarise(const Figures& f, Pick pick)
{
    Summary s;
    std::vector<double> total, step, build, submit, finish, runMedians;
    long stepA = 0, buildA = 0, driverA = 0, calls = 0;
    for (const Run& run : f.runs) {
        std::vector<double> runTotal;
        for (const Phase* phase : pick(run)) {
            for (const Frame& fr : phase->frames) {
                total.push_back(fr.total());
                runTotal.push_back(fr.total());
                step.push_back(fr.step);
                build.push_back(fr.build);
                submit.push_back(fr.submit);
                finish.push_back(fr.finish);
                stepA += fr.stepAllocations;
                buildA += fr.buildAllocations;
                driverA += fr.driverAllocations;
                calls += fr.glCalls;
                s.buildAllocationsMax = std::max(s.buildAllocationsMax, fr.buildAllocations);
            }
            s.knockedOff += phase->knockedOff;
            s.bursts += phase->bursts;
        }
        runMedians.push_back(benchsupport::Quantile(runTotal, 0.5));
    }
    s.median = benchsupport::Quantile(runMedians, 0.5);
    s.runMedianLow = benchsupport::Quantile(runMedians, 0.0);
    s.runMedianHigh = benchsupport::Quantile(runMedians, 1.0);
    s.p99 = benchsupport::Quantile(total, 0.99);
    s.max = benchsupport::Quantile(total, 1.0);
    s.step = benchsupport::Quantile(step, 0.5);
    s.build = benchsupport::Quantile(build, 0.5);
    s.submit = benchsupport::Quantile(submit, 0.5);
    s.finish = benchsupport::Quantile(finish, 0.5);
    s.stepP99 = benchsupport::Quantile(step, 0.99);
    s.buildP99 = benchsupport::Quantile(build, 0.99);
    s.submitP99 = benchsupport::Quantile(submit, 0.99);
    const double n = std::max<double>(1.0, static_cast<double>(total.size()));
    s.stepAllocations = static_cast<double>(stepA) / n;
    s.buildAllocations = static_cast<double>(buildA) / n;
    s.driverAllocations = static_cast<double>(driverA) / n;
    s.glCalls = static_cast<double>(calls) / n;
    return s;
}

using Phases = std::vector<const Phase*>;
Summary All(const Figures& f)
{
    return Summarise(f, [](const Run& r) { return Phases{&r.firing, &r.knocking}; });
}

void Report(benchmark::State& state, const Figures& f)
{
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    const Summary s = All(f);
    state.counters["frame_median_ms"] = s.median;
    state.counters["frame_p99_ms"] = s.p99;
    state.counters["ui_draw_calls"] = f.uiDrawCalls;
    state.counters["our_allocs_per_frame"] = s.stepAllocations + s.buildAllocations;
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

void BM_HudFrameChanges(benchmark::State& state)
{
    if (!EnsureGl()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    for (auto _ : state) RunChanges(g_changes);
    if (!g_changes.error.empty()) state.SkipWithError(g_changes.error.c_str());
}
BENCHMARK(BM_HudFrameChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintChanges(const Changes& c)
{
    if (c.frames.empty()) return;
    std::vector<double> steady, changing;
    const Frame* worst = nullptr;
    const char* worstOf = "";
    int worstSince = -1;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        const Frame& f = c.frames[i];
        (c.change[i] ? changing : steady).push_back(f.total());
        if (c.change[i] && (!worst || f.total() > worst->total())) {
            worst = &f;
            worstOf = c.change[i];
            worstSince = c.since[i];
        }
    }
    const double p99 = benchsupport::Quantile(steady, 0.99);
    const double max = worst ? worst->total() : 0.0;
    std::map<std::string, double> worstByKind;
    for (size_t i = 0; i < c.frames.size(); ++i)
        if (c.change[i]) worstByKind[c.change[i]] = std::max(worstByKind[c.change[i]], c.frames[i].total());
    std::printf("HUD frame, planet changes (late board, 12 turrets at levels 14-20, rendered; %d new planets, %d level loads, "
                "%d boss starts in %zu frames):\n"
                "  steady frames between them: median %.3f ms, p99 %.3f ms | change frames: median %.3f ms, p99 %.3f ms\n"
                "  worst change frame %.3f ms (simulation+UI %.3f + render build %.3f; in %s, frame %d of it), %.3f ms above the steady p99 (goal <= 2)\n",
                c.planets, c.levels, c.bosses, c.frames.size(), benchsupport::Quantile(steady, 0.5), p99,
                benchsupport::Quantile(changing, 0.5), benchsupport::Quantile(changing, 0.99), max, worst ? worst->step : 0.0,
                worst ? worst->build : 0.0, worstOf, worstSince, max - p99);
    std::printf("  worst frame of each:");
    for (const auto& [kind, ms] : worstByKind) std::printf(" %s %.3f ms;", kind.c_str(), ms);
    std::printf("\n");
}

void PrintPhase(const char* name, const Summary& s, bool rendered)
{
    std::printf("  %-12s median %.3f ms, p99 %.3f ms, max %.3f ms | median simulation+UI %.3f", name, s.median, s.p99, s.max, s.step);
    if (rendered) std::printf(" + render build %.3f", s.build);
    std::printf(" ms; p99 simulation+UI %.3f", s.stepP99);
    if (rendered) std::printf(", render build %.3f", s.buildP99);
    std::printf(" ms | %d fragments knocked off, %d planets burst\n", s.knockedOff, s.bursts);
}

void Print(const char* title, const Figures& f)
{
    const Summary s = All(f);
    const Summary firing = Summarise(f, [](const Run& r) { return Phases{&r.firing}; });
    const Summary knocking = Summarise(f, [](const Run& r) { return Phases{&r.knocking}; });
    std::printf("%s (%d turrets, speed 2, boost, powers, money flying; %zu runs of %d + %d frames%s):\n"
                "  frame median %.3f ms (goal <= 1; runs %.3f-%.3f), p99 %.3f ms (goal <= 2.5), max %.3f ms; "
                "UI draw calls up to %d (goal <= 8; %d of %d frames above), scene draw calls %d\n",
                title, f.turrets, f.runs.size(), kFramesPerPhase, kFramesPerPhase, f.rendered ? "" : "; no rendering",
                s.median, s.runMedianLow, s.runMedianHigh, s.p99, s.max, f.uiDrawCalls, f.framesOverUiGoal, f.measuredFrames,
                f.sceneDrawCalls);
    PrintPhase("firing", firing, f.rendered);
    PrintPhase("knocking off", knocking, f.rendered);
    std::printf("  allocations per frame: simulation+UI %.1f", s.stepAllocations);
    if (f.rendered)
        std::printf(", render build %.2f (most in one frame %ld); inside GL calls %.1f", s.buildAllocations,
                    s.buildAllocationsMax, s.driverAllocations);
    std::printf("\n");
    if (f.rendered)
        std::printf("  software rasteriser, not in the frame: inside the %.0f GL calls a frame median %.3f ms (p99 %.3f), "
                    "then glFinish median %.3f ms\n",
                    s.glCalls, s.submit, s.submitP99, s.finish);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_figures.error.empty() || !g_simulationOnly.error.empty()) return 1;
    // Warm caches between steps make this the smaller figure: the in-game
    // step is the rendered run's "simulation+UI".
    if (!g_simulationOnly.runs.empty())
        Print("HUD frame, simulation and UI only (no rendering, warm caches: understates the in-game step)", g_simulationOnly);
    if (!g_figures.runs.empty()) Print("HUD frame (its simulation+UI is the in-game step)", g_figures);
    PrintChanges(g_changes);
    engine::gfx::Graphics::Shutdown();
    g_gl.reset();
    return 0;
}
