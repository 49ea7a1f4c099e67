// Save plus load of a typical save (12 merge tiles, 3 content types, 20 task
// keys): in memory (envelope and JSON both ways), and through the file as the
// game did it before the background writer (atomic write with fsync, then a
// bounded read), and the main thread's share of a save before and after it,
// alone and as the game makes it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/AsyncFileWriter.h"
#include "engine/core/Paths.h"
#include "game/save/GameDatas.h"
#include "game/save/SaveFile.h"

namespace {

Nimbo::SavedDatas TypicalSave()
{
    Nimbo::SavedDatas d;
    d.currentPlanetIndex = 37;
    d.sessionCount = 12;
    d.appVersion = "1.0.0";
    d.localNotifications.Add("comeback_24h", 2);
    d.upgradeLevelsDictionary.Add("Damage", 8);
    d.upgradeLevelsDictionary.Add("Speed", 5);
    d.upgradeLevelsDictionary.Add("Income", 11);
    for (int t = 0; t < 3; ++t) {
        Nimbo::SavedDatas::UnlockableContentData c;
        c.currentUnlockableContentID = t;
        c.unlockedContentList = {0, 1, 3, 4};
        c.rvCountDictionary.Add(6, 2);
        d.unlockableContentDataList.push_back(c);
    }
    d.currencyDictionary.Add("Soft", 123456789);
    d.currencyDictionary.Add("Hard", 42);
    for (int i = 0; i < 12; ++i) d.mergeObjectDataList.push_back({i, i % 5});
    d.nbrOfMergeObjectSpawned = 54;
    d.playerName = "Player";
    d.levelGiftProgression = 0.75f;
    for (int i = 0; i < 20; ++i) d.taskSavesDictionary.Add("tutorial_step_" + std::to_string(i), i % 3 - 1);
    return d;
}

void BM_SaveLoadInMemory(benchmark::State& state)
{
    Nimbo::SavedDatas d = TypicalSave();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = Nimbo::EncodeSave(d);
        auto read = Nimbo::DecodeSave(encoded);
        if (read.status != Nimbo::SaveFileStatus::Ok) state.SkipWithError(read.error.c_str());
        bytes = encoded.size();
        benchmark::DoNotOptimize(read.datas.currentPlanetIndex);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveLoadInMemory)->Unit(benchmark::kMicrosecond);

void BM_SaveLoadThroughFile(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-save-bench-" + std::to_string(::getpid()));
    const auto file = dir / "product.sav";
    Nimbo::SavedDatas d = TypicalSave();
    for (auto _ : state) {
        std::string error;
        if (!Nimbo::WriteSaveFile(file, d, &error)) state.SkipWithError(error.c_str());
        auto read = Nimbo::ReadSaveFile(file);
        if (read.status != Nimbo::SaveFileStatus::Ok) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.datas.currentPlanetIndex);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveLoadThroughFile)->Unit(benchmark::kMicrosecond);

// The main thread's share of one save, before and after the background
// writer: the whole write with its fsync, against encoding the bytes and
// handing them over. The handed-over write is waited for outside the timing.
void BM_SaveMainThreadShare(benchmark::State& state)
{
    const bool background = state.range(0) != 0;
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-save-share-" + std::to_string(::getpid()));
    const auto file = dir / "product.sav";
    Nimbo::SavedDatas d = TypicalSave();
    engine::AsyncFileWriter writer;
    for (auto _ : state) {
        std::string error;
        if (!background) {
            if (!Nimbo::WriteSaveFile(file, d, &error)) state.SkipWithError(error.c_str());
            continue;
        }
        auto bytes = Nimbo::EncodeSaveFile(d, &error);
        if (!bytes) state.SkipWithError(error.c_str());
        else writer.Submit(file, std::move(*bytes));
        state.PauseTiming();
        writer.Flush();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    state.SetLabel(background ? "after: encode and hand to the writer" : "before: encode, write and fsync");
}
BENCHMARK(BM_SaveMainThreadShare)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same share for the game's own save, as play asks for it every few
// seconds: the record and the preference store encoded and handed over.
void BM_GameSaveMainThreadShare(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-game-save-" + std::to_string(::getpid()));
    engine::Paths::SetDataDir(dir);
    Nimbo::GameDatas datas;
    datas.savedDatas() = TypicalSave();
    datas.Initialize();
    for (auto _ : state) {
        datas.SaveDatas();
        state.PauseTiming();
        Nimbo::GameDatas::FlushSaves();
        state.ResumeTiming();
    }
    if (!Nimbo::GameDatas::lastSaveError().empty()) state.SkipWithError(Nimbo::GameDatas::lastSaveError().c_str());
    Nimbo::GameDatas::ResetStatics();
    engine::Paths::ResetDataDir();
    std::filesystem::remove_all(dir);
    state.SetLabel("GameDatas::SaveDatas: the record and the preferences");
}
BENCHMARK(BM_GameSaveMainThreadShare)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
