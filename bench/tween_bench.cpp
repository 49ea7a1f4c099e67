// Per-tween update cost of the tween manager (goal <= 50 ns per running tween
// per frame) for float, vec3, punch and node tweens, per-sequence cost (two
// tweens and a callback each), and the heap allocations per steady-state
// frame (goal 0), including frames that create and kill tweens.

#include <benchmark/benchmark.h>

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Core.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "support/AllocationCounter.h"

using benchsupport::Allocations;
using namespace engine::tween;

namespace {

// The managers are stepped by this fixed amount, so the work in a frame does not depend on how
// fast the machine runs.
constexpr float kFrame = 1.0f / 60.0f;

// Runs frames after a short warm-up and reports the per-tween and allocation counters.
void RunFrames(benchmark::State& state, int tweens, const char* perItem = "ns_per_tween")
{
    TweenManager& manager = TweenManager::Get();
    // These frames run before the timed loop, so what the first updates set up counts towards
    // neither the time nor the allocations.
    for (int i = 0; i < 3; ++i) manager.UpdateGameTime(kFrame);
    long allocations = 0;
    for (auto _ : state) {
        const long before = Allocations();
        manager.UpdateGameTime(kFrame);
        allocations += Allocations() - before;
    }
    // A rate that is then inverted gives seconds per item: 1000 tweens over 50000 iterations in
    // 1.5 s are 50 million updates, so 30 ns each.
    state.counters[perItem] = benchmark::Counter(static_cast<double>(tweens) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // Must happen before the caller returns, because the tweens hold pointers into the caller's
    // local values.
    manager.KillAll();
}

void BM_FloatTweens(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    // Sized once and never resized, since each getter and setter keeps a raw pointer to its
    // element.
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        // Durations run from 0.5 to 0.999 s (tween 750 gets 0.75 s), which spreads the loop ends
        // over many frames. Endless loops keep the number of running tweens equal to count, which
        // the per-tween figure divides by.
        To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 500))
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, count);
    benchmark::DoNotOptimize(values.data());
}

void BM_Vec3Tweens(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<glm::vec3> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        glm::vec3* v = &values[static_cast<size_t>(i)];
        To([v] { return *v; }, [v](const glm::vec3& x) { *v = x; }, glm::vec3(1, 2, 3), 0.7f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, count);
    benchmark::DoNotOptimize(values.data());
}

void BM_PunchVec3(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<glm::vec3> values(static_cast<size_t>(count), glm::vec3(1));
    for (int i = 0; i < count; ++i) {
        glm::vec3* v = &values[static_cast<size_t>(i)];
        Punch([v] { return *v; }, [v](const glm::vec3& x) { *v = x; }, glm::vec3(0.2f), 0.5f, 10, 1.0f).SetLoops(-1);
    }
    RunFrames(state, count);
    benchmark::DoNotOptimize(values.data());
}

void BM_NodeScaleTweens(benchmark::State& state)
{
    // Declared before the engine that uses it, so it is destroyed after it.
    engine::FakeClock clock;
    engine::Engine engine(&clock);
    const auto count = static_cast<int>(state.range(0));
    engine::Node* root = engine::Node::Create("root");
    for (int i = 0; i < count; ++i) ScaleTo(*engine::Node::Create("n", root), 1.5f, 0.4f).SetLoops(-1, LoopType::Yoyo);
    // Kills the tweens while the engine and the scaled nodes still exist.
    RunFrames(state, count);
}

void BM_Sequences(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count));
    long ticks = 0;
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        auto get = [v] { return *v; };
        auto set = [v](float x) { *v = x; };
        // The value goes from 0 to 2 and back to 0, so each loop starts where the last one ended.
        // One loop lasts 0.6 s, or 36 frames, and the callback writes to the local ticks, which
        // outlives the sequences because RunFrames kills them.
        const Sequence seq =
            Sequence::Create().Append(To(get, set, 2.0f, 0.3f)).Append(To(get, set, 0.0f, 0.3f)).AppendCallback([&ticks] {
                ++ticks;
            });
        seq.SetLoops(-1);
    }
    RunFrames(state, count, "ns_per_sequence");
    benchmark::DoNotOptimize(ticks);
}

// 100 tweens created and 100 killed every frame on top of 1000 running ones.
void BM_CreateKillChurn(benchmark::State& state)
{
    TweenManager& manager = TweenManager::Get();
    std::vector<float> values(1100);
    // Only the address matters: it marks the short-lived tweens so that one Kill finds them all.
    int owner = 0;
    for (int i = 0; i < 1000; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    // Each call kills the tweens made by the call before, makes 100 new ones on elements 1000 to
    // 1099 and updates them once. They last 1 s, so they are killed long before they could finish.
    auto churn = [&] {
        manager.Kill(&owner);
        for (int i = 1000; i < 1100; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f).SetTarget(&owner);
        }
        manager.UpdateGameTime(kFrame);
    };
    // The first call has nothing to kill, so the steady pattern of killing and creating starts
    // with the second.
    for (int i = 0; i < 3; ++i) churn();
    long allocations = 0;
    for (auto _ : state) {
        const long before = Allocations();
        churn();
        allocations += Allocations() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    manager.KillAll();
}

} // namespace

BENCHMARK(BM_FloatTweens)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Vec3Tweens)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PunchVec3)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NodeScaleTweens)->Arg(1000);
BENCHMARK(BM_Sequences)->Arg(1000);
BENCHMARK(BM_CreateKillChurn);
BENCHMARK_MAIN();
