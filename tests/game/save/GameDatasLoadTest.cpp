#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/serialization/Nrbf.h"
#include "game/save/PlayerPrefKey.h"
#include "tests/game/save/SaveFixture.h"

using Nimbo::GameDatas;
using Nimbo::SaveFileStatus;

namespace {

using GameDatasLoadTest_save = SaveTest;

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
        static_cast<std::streamsize>(bytes.size()));
}

void WriteSaveWithPlanet(const std::filesystem::path& file, int planet)
{
    Nimbo::SavedDatas d;
    d.currentPlanetIndex = planet;
    WriteBytes(file, Nimbo::EncodeSave(d));
}

} // namespace

TEST_F(GameDatasLoadTest_save, FirstStartWritesThePrimaryBeforeLoadCompletes)
{
    bool primaryAtComplete = false;
    auto sub = GameDatas::onLoadComplete.Subscribe(
        [&] { primaryAtComplete = ReadPrimary().status == SaveFileStatus::Ok; });
    engine::LogCapture log;
    datas.LoadDatas();
    EXPECT_TRUE(primaryAtComplete);
    EXPECT_FALSE(std::filesystem::exists(GameDatas::BackupFilePath()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    ASSERT_EQ(datas.unlockableContentDataArray().size(), 3u);
    for (const auto& c : datas.unlockableContentDataArray()) {
        EXPECT_EQ(c.currentUnlockableContentID, 0);
        EXPECT_EQ(c.unlockedContentList, std::vector<std::int32_t>{0});
    }
    EXPECT_TRUE(datas.playerPrefDatas().soundActive);

    datas.Initialize();
    EXPECT_EQ(datas.currencyDictionary().Count(), 2u);
    EXPECT_EQ(datas.GetCurrencyValue("Soft"), 0u);
    EXPECT_TRUE(datas.currencyDictionary().ContainsKey("Gem"));
}

TEST_F(GameDatasLoadTest_save, GoodPrimaryBecomesTheBackup)
{
    WriteSaveWithPlanet(GameDatas::SaveFilePath(), 9);
    datas.LoadDatas();
    EXPECT_EQ(datas.CurrentPlanetIndex(), 9);
    const auto backup = Nimbo::ReadSaveFile(GameDatas::BackupFilePath());
    ASSERT_EQ(backup.status, SaveFileStatus::Ok);
    EXPECT_EQ(backup.datas.currentPlanetIndex, 9);
}

TEST_F(GameDatasLoadTest_save, DamagedPrimaryFallsBackToBackupWithOneError)
{
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        {0x00, 0x01},
        engine::nrbf::WriteClassRoot([] {
            engine::nrbf::ClassRecord r;
            r.className = "Nimbo.SavedDatas";
            r.Add("currentPlanetIndex", std::int32_t{3});
            return r;
        }()), // root not a string
        engine::nrbf::WriteStringRoot("{\"currentPlanetIndex\":"),
        engine::nrbf::WriteStringRoot("{\"currentPlanetIndex\":-1.5}"),
        engine::nrbf::WriteStringRoot("{\"taskSavesDictionary\":{\"keys\":[\"a\",\"a\"],\"values\":[1,1]}}"),
        engine::nrbf::WriteStringRoot("{\"currencyDictionary\":{\"keys\":[\"Soft\"],\"values\":[1,2]}}"),
        [] {
            auto b = engine::nrbf::WriteStringRoot("{}");
            b.push_back(0);
            return b;
        }(),
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        WriteBytes(GameDatas::SaveFilePath(), damaged[i]);
        WriteSaveWithPlanet(GameDatas::BackupFilePath(), 5);
        engine::LogCapture log;
        GameDatas d;
        d.Bind(&assets, &config);
        d.LoadDatas();
        EXPECT_EQ(d.CurrentPlanetIndex(), 5) << "case " << i;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "case " << i;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "product.sav")) << "case " << i;
        // The primary is rewritten at once from what the backup held.
        EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 5) << "case " << i;
    }
}

TEST_F(GameDatasLoadTest_save, BothUnreadableStartFromDefaults)
{
    WriteBytes(GameDatas::SaveFilePath(), {1, 2, 3});
    WriteBytes(GameDatas::BackupFilePath(), engine::nrbf::WriteStringRoot("not json"));
    engine::LogCapture log;
    datas.LoadDatas();
    EXPECT_EQ(datas.CurrentPlanetIndex(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "product.bak"));
    EXPECT_FALSE(std::filesystem::exists(GameDatas::BackupFilePath()));
    EXPECT_EQ(ReadPrimary().status, SaveFileStatus::Ok);
    EXPECT_EQ(datas.unlockableContentDataArray().size(), 3u);
}

TEST_F(GameDatasLoadTest_save, NoPrimaryIgnoresTheBackup)
{
    WriteSaveWithPlanet(GameDatas::BackupFilePath(), 5);
    datas.LoadDatas();
    EXPECT_EQ(datas.CurrentPlanetIndex(), 0);
}

TEST_F(GameDatasLoadTest_save, OlderSavesAreNormalised)
{
    // Written before the task progress and the claim counts existed.
    WriteBytes(GameDatas::SaveFilePath(),
        engine::nrbf::WriteStringRoot(R"({"sessionCount":4,"unlockableContentDataList":[)"
                                      R"({"currentUnlockableContentID":2,"unlockedContentList":[0,2,3]}]})"));
    datas.LoadDatas();
    EXPECT_EQ(datas.savedDatas().taskSavesDictionary.Count(), 0u);
    auto& list = datas.unlockableContentDataArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].currentUnlockableContentID, 2);
    EXPECT_EQ(list[0].unlockedContentList, std::vector<std::int32_t>{0});
    EXPECT_EQ(list[0].rvCountDictionary.Count(), 0u);

    // The old-player rule: sessions counted but no version stored.
    datas.Initialize();
    EXPECT_TRUE(datas.haveCompleteTutorial());
}

TEST_F(GameDatasLoadTest_save, SaveWritesNothingUntilInitialised)
{
    datas.LoadDatas();
    datas.CurrentPlanetIndex(42);
    datas.playerPrefDatas().sfxVolume = 0.25f;
    datas.playerPrefDatas().soundActive = false;
    datas.SaveDatas();
    EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 0);

    datas.Initialize();
    datas.SaveDatas();
    EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 42);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Nimbo::PlayerPrefKey::SoundActive, -1), 0);

    auto next = Restart();
    EXPECT_EQ(next->CurrentPlanetIndex(), 42);
    EXPECT_EQ(next->playerPrefDatas().sfxVolume, 0.25f);
    EXPECT_FALSE(next->playerPrefDatas().soundActive);
}

TEST_F(GameDatasLoadTest_save, KilledSaveLeavesAReadablePrimary)
{
    datas.LoadDatas();
    datas.Initialize();
    for (int i = 0; i < 20000; ++i) datas.OnMilestoneSet("task-" + std::to_string(i), i);
    datas.SaveDatas();

    for (int round = 0; round < 8; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i) {
                datas.CurrentPlanetIndex(i);
                datas.SaveDatas();
            }
        }
        ::usleep(static_cast<useconds_t>(3000 + round * 2000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const auto read = ReadPrimary();
        ASSERT_EQ(read.status, SaveFileStatus::Ok) << "round " << round << ": " << read.error;
        EXPECT_EQ(read.datas.taskSavesDictionary.Count(), 20000u);
    }
    engine::LogCapture log;
    auto next = Restart();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameDatasLoadTest_save, OversizedSaveKeepsThePreviousFile)
{
    datas.LoadDatas();
    datas.Initialize();
    datas.CurrentPlanetIndex(3);
    datas.SaveDatas();
    datas.playerName(std::string((16u << 20) + 1, 'n'));
    engine::LogCapture log;
    datas.SaveDatas();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("16 MiB"));
    EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 3);
}
