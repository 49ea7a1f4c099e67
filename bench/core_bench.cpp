// Per-item costs of the core runtime: resuming routines and dispatching events.
// The allocation counter shows that steady-state frames allocate nothing.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Core.h"
#include "support/AllocationCounter.h"

using benchsupport::Allocations;

namespace {
// Both benchmarks build their population first, read an allocation baseline, run the timed loop
// and divide the difference by the iterations. The component here gives one host two endless
// routines that differ only in what they await and share one tick count. Each pass has to suspend,
// or the step that resumed the routine would never return.
struct Spinner : engine::Component {
    long ticks = 0;
    engine::Routine Spin()
    {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    engine::Routine Timed()
    {
        for (;;) {
            ++ticks;
            co_await engine::WaitForSeconds(0.f);
        }
    }
};

void BM_RoutineResume(benchmark::State& state)
{
    engine::FakeClock clock;
    engine::Engine engine(&clock);
    const auto count = static_cast<int>(state.range(0));
    auto* host = engine::Node::Create("host")->AddComponent<Spinner>();
    // Even indices run Timed and odd ones Spin, so each kind of wait is half of the load.
    for (int i = 0; i < count; ++i) host->StartCoroutine(i % 2 ? host->Spin() : host->Timed());
    // This untimed frame keeps first-step work out of the allocation baseline.
    engine.Step(1.f / 60.f);
    const long before = Allocations();
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        engine.Step(1.f / 60.f);
    }
    // The inverted rate is time per resume: 1000 routines at 20 us a frame show as 20 ns. It
    // counts one resume per routine per step.
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(host->ticks);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000);

void BM_EventDispatch(benchmark::State& state)
{
    engine::Event<int> ev;
    const auto count = static_cast<int>(state.range(0));
    long sum = 0;
    std::vector<engine::Subscription> subs;
    // The vector grows before the baseline is read, so its own allocations aren't counted.
    for (int i = 0; i < count; ++i) subs.push_back(ev.Subscribe([&sum](int v) { sum += v; }));
    const long before = Allocations();
    for (auto _ : state) ev.Invoke(1);
    state.counters["ns_per_listener"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventDispatch)->Arg(1)->Arg(100)->Arg(1000);
} // namespace

BENCHMARK_MAIN();
