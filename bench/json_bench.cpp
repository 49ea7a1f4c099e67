// Reading files at the 16 MiB bound the loaders allow: the strict parser on
// an array of empty objects (the worst shape for per-object work) and on a
// save body with one merge record per tile, and the preference reader on a
// file whose unknown section holds the same empty objects. Sizes rise by 4x
// so the times show whether reading stays linear.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "engine/core/PrefsFile.h"
#include "engine/serialization/Json.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

std::string EmptyObjects(std::size_t bytes)
{
    std::string text = "[{}";
    while (text.size() + 4 < bytes) text += ",{}";
    text += "]";
    return text;
}

std::string GridRecords(std::size_t bytes)
{
    std::string text = R"({"currentPlanetIndex":3,"mergeObjectDataList":[)";
    for (int i = 0; text.size() + 64 < bytes; ++i) {
        if (i > 0) text += ',';
        text += R"({"index":)" + std::to_string(i) + R"(,"currentObjectLevel":)" + std::to_string(i % 9) + "}";
    }
    text += "]}";
    return text;
}

template <std::string (*Make)(std::size_t)>
void BM_ParseStrict(benchmark::State& state)
{
    const std::string text = Make(static_cast<std::size_t>(state.range(0)) * kMiB);
    for (auto _ : state) {
        std::string error;
        auto doc = engine::ParseJsonStrict(text, error);
        if (!doc) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}
BENCHMARK_TEMPLATE(BM_ParseStrict, EmptyObjects)->RangeMultiplier(4)->Range(1, 16)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_TEMPLATE(BM_ParseStrict, GridRecords)->RangeMultiplier(4)->Range(1, 16)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The floor: nlohmann's own parse of the same text, with no checks at all.
template <std::string (*Make)(std::size_t)>
void BM_ParseUnchecked(benchmark::State& state)
{
    const std::string text = Make(static_cast<std::size_t>(state.range(0)) * kMiB);
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_TEMPLATE(BM_ParseUnchecked, EmptyObjects)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ReadPrefs(benchmark::State& state)
{
    const std::string text = R"({"ints":{"a":1},"future":)" + EmptyObjects(static_cast<std::size_t>(state.range(0)) * kMiB) + "}";
    for (auto _ : state) {
        auto read = engine::PrefsFile::Read(text);
        if (!read.unreadable.empty() || read.values.size() != 1) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadPrefs)->RangeMultiplier(4)->Range(1, 16)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
