// The frame a pause is delivered in, on the main thread: the real game in
// play on a data directory on the disk (twelve turrets, reminders planned),
// paused, then resumed and played on for half a second, many times over.
// The pause refreshes the reminders and leaves the save under its name; what
// reaches the disk after that is the background writer's. Goal: <= 0.5 ms.
// The last line prints the median, the 90th percentile and the worst pause
// frame, and the resumed frame beside them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/core/AsyncFileWriter.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/runtime/Harness.h"
#include "game/content/GameContent.h"
#include "support/Quantiles.h"
#include "support/SeasonedPlay.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPauses = 200;

struct Figures {
    std::vector<double> pause, resume;
    std::string error;
};
Figures g_figures;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void Measure(Figures& out)
{
    out = {};
    // On the disk, as a phone's data directory is, not in a memory file system.
    const std::filesystem::path dir =
        std::filesystem::current_path() / ("pause-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        Nimbo::Content::RegisterGameContent();
        engine::LogCapture quiet;
        engine::platform::Harness::Options options;
        options.dataDir = dir;
        engine::platform::Harness harness(options);
        out.error = benchsupport::BootIntoPlay(harness, 2);
        if (out.error.empty()) {
            harness.StepSeconds(3);
            for (int i = 0; i < kPauses; ++i) {
                // The engine's own frames: the harness would wait for the writer after each.
                harness.engine().SetApplicationPaused(true);
                const auto t0 = Clock::now();
                harness.clock().Advance(harness.step());
                harness.engine().Step(harness.step());
                const auto t1 = Clock::now();
                harness.engine().SetApplicationPaused(false);
                harness.clock().Advance(harness.step());
                harness.engine().Step(harness.step());
                const auto t2 = Clock::now();
                out.pause.push_back(Ms(t0, t1));
                out.resume.push_back(Ms(t1, t2));
                harness.StepSeconds(0.5);
            }
        }
        engine::AsyncFileWriter::Shared().Flush();
    }
    std::filesystem::remove_all(dir);
}

void BM_PauseFrame(benchmark::State& state)
{
    for (auto _ : state) Measure(g_figures);
    if (!g_figures.error.empty()) {
        state.SkipWithError(g_figures.error.c_str());
        return;
    }
    state.counters["pause_median_ms"] = benchsupport::Quantile(g_figures.pause, 0.5);
    state.counters["pause_max_ms"] = benchsupport::Quantile(g_figures.pause, 1.0);
}
BENCHMARK(BM_PauseFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_figures.error.empty()) return 1;
    const auto& p = g_figures.pause;
    const auto& r = g_figures.resume;
    std::printf("pause frame on the main thread (%zu pauses): median %.3f ms, p90 %.3f ms, max %.3f ms (goal <= 0.5); "
                "resumed frame median %.3f ms, max %.3f ms\n",
                p.size(), benchsupport::Quantile(p, 0.5), benchsupport::Quantile(p, 0.9), benchsupport::Quantile(p, 1.0),
                benchsupport::Quantile(r, 0.5), benchsupport::Quantile(r, 1.0));
    return 0;
}
