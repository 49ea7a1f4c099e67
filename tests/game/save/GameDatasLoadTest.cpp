/*
 * Runs the save system against real files: tests put chosen bytes in the places of the primary and
 * the backup, start a GameDatas, and check what was loaded, what was logged and what is on disk
 * afterwards. A load takes the primary if it can, then the backup, then defaults. A damaged file
 * is moved aside under a .damaged- name before a new primary is written. SaveDatas has no effect
 * before Initialize, and its writing happens in the background, so FlushSaves comes before steps
 * that need the disk to be settled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/PlayerPrefs.h"
#include "engine/serialization/Nrbf.h"
#include "game/save/PlayerPrefKey.h"
#include "tests/game/save/SaveFixture.h"
#include "support/BuildSkips.h"

using Nimbo::GameDatas;
using Nimbo::SaveFileStatus;

namespace {

using SaveGameDatasLoad = SaveTest;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// load can open it. An empty vector leaves an empty file, which is one of the damage cases.
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
        static_cast<std::streamsize>(bytes.size()));
}

// Goes through the game's own encoder, so the file is a valid save in which only the planet
// differs from the defaults. Different planets in primary and backup then tell which one was
// loaded.
void WriteSaveWithPlanet(const std::filesystem::path& file, int planet)
{
    Nimbo::SavedDatas d;
    d.currentPlanetIndex = planet;
    WriteBytes(file, Nimbo::EncodeSave(d));
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The copies that were moved aside from file, oldest first.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& file)
{
    std::vector<std::filesystem::path> copies;
    // For product.sav this matches names that begin with product.sav.damaged-, so copies of
    // product.bak in the same folder are not counted.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
            copies.push_back(entry.path());
    // The directory is listed in no set order, so the names are sorted to make the result
    // repeatable.
    std::sort(copies.begin(), copies.end());
    return copies;
}

void RemoveDamagedCopies(const std::filesystem::path& file)
{
    // A copy can be a directory with content, which a plain remove would refuse. The list is
    // complete before the first deletion, so the folder is not changed while it is being read.
    for (const auto& copy : DamagedCopies(file)) std::filesystem::remove_all(copy);
}

} // namespace

TEST_F(SaveGameDatasLoad, FirstStartWritesThePrimaryBeforeLoadCompletes)
{
    bool primaryAtComplete = false;
    // The check runs inside the callback and so sees the disk at the moment the load reports
    // completion, not after LoadDatas has returned.
    auto sub = GameDatas::onLoadComplete.Subscribe(
        [&] { primaryAtComplete = ReadPrimary().status == SaveFileStatus::Ok; });
    engine::LogCapture log;
    datas.LoadDatas();
    EXPECT_TRUE(primaryAtComplete);
    EXPECT_FALSE(std::filesystem::exists(GameDatas::BackupFilePath()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    ASSERT_EQ(datas.unlockableContentDataArray().size(), 3u);
    // With no save to read, each of the three types starts with item 0 both unlocked and equipped.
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

TEST_F(SaveGameDatasLoad, GoodPrimaryBecomesTheBackup)
{
    // The test writes no backup itself, so a 9 found there later must have been copied from the
    // primary.
    WriteSaveWithPlanet(GameDatas::SaveFilePath(), 9);
    datas.LoadDatas();
    EXPECT_EQ(datas.CurrentPlanetIndex(), 9);
    GameDatas::FlushSaves(); // the backup is written in the background
    const auto backup = Nimbo::ReadSaveFile(GameDatas::BackupFilePath());
    ASSERT_EQ(backup.status, SaveFileStatus::Ok);
    EXPECT_EQ(backup.datas.currentPlanetIndex, 9);
}

TEST_F(SaveGameDatasLoad, DamagedPrimaryFallsBackToBackupWithOneError)
{
    // The damage goes from the outside in: an empty file, two stray bytes, a record where a string
    // belongs, JSON that breaks off, a negative fraction for a planet index, a repeated dictionary
    // key, two values for one key, and one byte after a complete save.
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
        // Copies from the case before would spoil the count of exactly one below.
        RemoveDamagedCopies(GameDatas::SaveFilePath());
        WriteBytes(GameDatas::SaveFilePath(), damaged[i]);
        WriteSaveWithPlanet(GameDatas::BackupFilePath(), 5);
        engine::LogCapture log;
        // A new object for every case, so that no planet loaded earlier can pass for the result of
        // this load.
        GameDatas d;
        d.Bind(&assets, &config);
        d.LoadDatas();
        EXPECT_EQ(d.CurrentPlanetIndex(), 5) << "case " << i;
        // Damage, new location and fallback share a single error line, which the checks below pick
        // apart.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "case " << i;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "product.sav")) << "case " << i;
        // The primary is rewritten at once from what the backup held.
        EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 5) << "case " << i;
        // The damaged file is kept, byte for byte, and the line says where.
        const auto copies = DamagedCopies(GameDatas::SaveFilePath());
        ASSERT_EQ(copies.size(), 1u) << "case " << i;
        EXPECT_EQ(ReadBytes(copies[0]), damaged[i]) << "case " << i;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "moved to " + copies[0].string())) << "case " << i;
    }
}

TEST_F(SaveGameDatasLoad, MostlyIntactPrimaryIsKeptAside)
{
    // A real save with one fault each: none of these may cost the file.
    const std::string good = [] {
        Nimbo::SavedDatas d;
        d.currentPlanetIndex = 40;
        d.currencyDictionary.Add("Soft", 123456);
        return Nimbo::ToJson(d);
    }();
    // Swaps the first match only. The check names the text that was not found, for example after a
    // change in ToJson's output; replace would then throw because of the npos position.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Each text is a complete save with one thing wrong. The file is refused as a whole and not
    // read in part, so none of its 40 planets or 123456 Soft may show up.
    const std::vector<std::string> texts = {
        replaced("\"keyCount\":0", "\"keyCount\":0,\"keyCount\":1"),                          // repeated key
        replaced("\"vibrationActive\":true", "\"vibrationActive\":1"),                        // one wrong type
        good + "}",                                                                          // trailing bytes
        replaced("\"levelGiftProgression\":0", "\"levelGiftProgression\":NaN"),               // NaN
        replaced("\"values\":[123456]", "\"values\":[123456,7]"),                              // lists differ
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        RemoveDamagedCopies(GameDatas::SaveFilePath());
        const auto bytes = engine::nrbf::WriteStringRoot(texts[i]);
        WriteBytes(GameDatas::SaveFilePath(), bytes);
        // The primary says 40 and the backup 38, so the planet shows which of them was used.
        WriteSaveWithPlanet(GameDatas::BackupFilePath(), 38);
        engine::LogCapture log;
        auto d = Restart();
        EXPECT_EQ(d->CurrentPlanetIndex(), 38) << "case " << i;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "loaded the backup")) << "case " << i;
        const auto copies = DamagedCopies(GameDatas::SaveFilePath());
        ASSERT_EQ(copies.size(), 1u) << "case " << i;
        EXPECT_EQ(ReadBytes(copies[0]), bytes) << "case " << i;
    }
}

TEST_F(SaveGameDatasLoad, BothDamagedAreKeptAsideAndDefaultsLoad)
{
    const std::vector<std::uint8_t> primary = {1, 2, 3};
    // The container is valid here and only the text inside is not JSON, so this file is turned
    // down at a later stage than the three raw bytes.
    const auto backup = engine::nrbf::WriteStringRoot("not json");
    WriteBytes(GameDatas::SaveFilePath(), primary);
    WriteBytes(GameDatas::BackupFilePath(), backup);
    engine::LogCapture log;
    datas.LoadDatas();
    EXPECT_EQ(datas.CurrentPlanetIndex(), 0);
    // One line covers both files, although each of them is moved aside.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "product.bak"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "starting from defaults"));
    // The damaged backup has left its place and this load puts no new one there; the defaults go
    // to the primary alone.
    EXPECT_FALSE(std::filesystem::exists(GameDatas::BackupFilePath()));
    EXPECT_EQ(ReadPrimary().status, SaveFileStatus::Ok);
    EXPECT_EQ(datas.unlockableContentDataArray().size(), 3u);

    const auto primaryCopies = DamagedCopies(GameDatas::SaveFilePath());
    const auto backupCopies = DamagedCopies(GameDatas::BackupFilePath());
    ASSERT_EQ(primaryCopies.size(), 1u);
    ASSERT_EQ(backupCopies.size(), 1u);
    EXPECT_EQ(ReadBytes(primaryCopies[0]), primary);
    EXPECT_EQ(ReadBytes(backupCopies[0]), backup);
}

TEST_F(SaveGameDatasLoad, MissingPrimaryLoadsTheBackup)
{
    // Nothing in the primary's place (a link to nothing is a link: see below).
    const std::vector<std::function<void()>> absences = {
        [] {},
    };
    for (std::size_t i = 0; i < absences.size(); ++i) {
        std::filesystem::remove(GameDatas::SaveFilePath());
        WriteSaveWithPlanet(GameDatas::BackupFilePath(), 5);
        absences[i]();
        engine::LogCapture log;
        auto first = Restart();
        EXPECT_EQ(first->CurrentPlanetIndex(), 5) << "case " << i;
        // A missing primary is less serious than a damaged one: one warning, no error and nothing
        // to move aside.
        EXPECT_EQ(log.records().size(), 1u) << "case " << i;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "loaded the backup")) << "case " << i;
        // If defaults had been written here, the next start would copy them over the backup and
        // planet 5 would be lost for good.
        EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 5) << "case " << i;

        // The next start copies the primary over the backup: still the progress.
        auto second = Restart();
        EXPECT_EQ(second->CurrentPlanetIndex(), 5) << "case " << i;
        EXPECT_EQ(Nimbo::ReadSaveFile(GameDatas::BackupFilePath()).datas.currentPlanetIndex, 5) << "case " << i;
    }
}

TEST_F(SaveGameDatasLoad, PrimaryThatCannotBeReadIsNeverDestroyed)
{
    SKIP_WITHOUT_POSIX_FILES();
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // None of these can be read as a save. Opening a fifo in the ordinary blocking way would wait
    // for a writer that never comes, so a load that did this would hang the test. The last file is
    // one byte over the size limit.
    const std::vector<Case> cases = {
        {"directory",
            [](const std::filesystem::path& p) {
                std::filesystem::create_directory(p);
                std::ofstream(p / "inside") << "x";
            }},
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"oversized",
            [](const std::filesystem::path& p) {
                std::ofstream(p, std::ios::binary) << std::string(Nimbo::kMaxSaveFileBytes + 1, 'x');
            }},
    };
    for (const auto& c : cases) {
        RemoveDamagedCopies(GameDatas::SaveFilePath());
        // The previous case left a new primary here, and the place must be free before the next
        // obstacle can be made.
        std::filesystem::remove_all(GameDatas::SaveFilePath());
        c.make(GameDatas::SaveFilePath());
        // symlink_status describes the entry itself without opening it, which matters for the
        // fifo. The kind is remembered to compare with the copy.
        const auto kind = std::filesystem::symlink_status(GameDatas::SaveFilePath()).type();
        WriteSaveWithPlanet(GameDatas::BackupFilePath(), 5);
        const auto backup = ReadBytes(GameDatas::BackupFilePath());

        engine::LogCapture log;
        auto d = Restart();
        EXPECT_EQ(d->CurrentPlanetIndex(), 5) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read")) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "loaded the backup")) << c.name;
        // The backup is the only good save at this point, so its bytes must come through this
        // start unchanged.
        EXPECT_EQ(ReadBytes(GameDatas::BackupFilePath()), backup) << c.name;

        // Moved aside as it was, before the new primary took its place.
        const auto copies = DamagedCopies(GameDatas::SaveFilePath());
        ASSERT_EQ(copies.size(), 1u) << c.name;
        // A directory must still be a directory and a fifo still a fifo, which shows that the
        // entry was renamed and not read and copied.
        EXPECT_EQ(std::filesystem::symlink_status(copies[0]).type(), kind) << c.name;
        // Here the move has a warning of its own, apart from the error about reading.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "moved to " + copies[0].string())) << c.name;
        EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 5) << c.name;
    }
}

TEST_F(SaveGameDatasLoad, NoFileDescriptorsLeftTouchesNoFile)
{
    SKIP_WITHOUT_POSIX_FILES();
    WriteSaveWithPlanet(GameDatas::SaveFilePath(), 9);
    WriteSaveWithPlanet(GameDatas::BackupFilePath(), 8);
    const auto primary = ReadBytes(GameDatas::SaveFilePath());
    const auto backup = ReadBytes(GameDatas::BackupFilePath());

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    // With a soft limit of 0 every new open fails, while descriptors that are already open keep
    // working. The hard limit stays as it was, so the process may raise the soft one again
    // afterwards.
    none.rlim_cur = 0;
    engine::LogCapture log;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    datas.LoadDatas();
    ::setrlimit(RLIMIT_NOFILE, &saved);

    // The old limit is back by now, so the checks can open files again.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
    // The shortage lies with the process and not with the files. Moving them aside or writing
    // defaults would cost the player two good saves.
    EXPECT_EQ(ReadBytes(GameDatas::SaveFilePath()), primary);
    EXPECT_EQ(ReadBytes(GameDatas::BackupFilePath()), backup);
    EXPECT_TRUE(DamagedCopies(GameDatas::SaveFilePath()).empty());

    // With descriptors available again, the untouched primary loads as usual and gives its 9.
    auto next = Restart();
    EXPECT_EQ(next->CurrentPlanetIndex(), 9);
}

TEST_F(SaveGameDatasLoad, OlderSavesAreNormalised)
{
    // Written before the task progress and the claim counts existed.
    WriteBytes(GameDatas::SaveFilePath(),
        engine::nrbf::WriteStringRoot(R"({"sessionCount":4,"unlockableContentDataList":[)"
                                      R"({"currentUnlockableContentID":2,"unlockedContentList":[0,2,3]}]})"));
    datas.LoadDatas();
    EXPECT_EQ(datas.savedDatas().taskSavesDictionary.Count(), 0u);
    auto& list = datas.unlockableContentDataArray();
    // The save holds one record and the game has three types, so the list is filled up to three.
    ASSERT_EQ(list.size(), 3u);
    // Without claim counts in the record, the equipped item 2 is kept but the unlocked list 0, 2,
    // 3 goes back to just 0.
    EXPECT_EQ(list[0].currentUnlockableContentID, 2);
    EXPECT_EQ(list[0].unlockedContentList, std::vector<std::int32_t>{0});
    EXPECT_EQ(list[0].rvCountDictionary.Count(), 0u);

    // The old-player rule: sessions counted but no version stored.
    datas.Initialize();
    EXPECT_TRUE(datas.haveCompleteTutorial());
}

// A save from the build before the goals: every member reads as written, the
// goals start from nothing, and the next save (and its dump) holds them.
TEST_F(SaveGameDatasLoad, ASaveFromBeforeTheGoalsLoadsUnchanged)
{
    Nimbo::SavedDatas old;
    old.currentPlanetIndex = 9;
    old.nbrOfMergeObjectSpawned = 140;
    old.currencyDictionary.Add("Soft", 1234);
    old.mergeObjectDataList = {{0, 3}, {1, 2}};
    // Starts from a current save and takes out one member, so everything else is exactly what
    // ToJson writes.
    auto doc = nlohmann::ordered_json::parse(Nimbo::ToJson(old));
    doc.erase("goals");
    WriteBytes(GameDatas::SaveFilePath(), engine::nrbf::WriteStringRoot(doc.dump()));
    datas.LoadDatas();
    const Nimbo::SavedDatas& d = datas.savedDatas();
    EXPECT_EQ(d.currentPlanetIndex, 9);
    EXPECT_EQ(d.nbrOfMergeObjectSpawned, 140);
    EXPECT_EQ(datas.GetCurrencyValue("Soft"), 1234u);
    EXPECT_EQ(d.mergeObjectDataList.size(), 2u);
    // A missing member must read as empty goals and not as damage, which would have sent the load
    // to the backup.
    EXPECT_EQ(d.goals.counters.Count(), 0u);
    EXPECT_TRUE(d.goals.missions.empty());
    EXPECT_TRUE(d.goals.achievementsClaimed.empty());

    datas.Initialize();
    datas.SaveDatas();
    GameDatas::FlushSaves();
    std::ostringstream out, err;
    // The dump returns 0 on success; its error text is added to the failure message.
    ASSERT_EQ(Nimbo::RunSaveDump(out, err), 0) << err.str();
    const auto dumped = nlohmann::ordered_json::parse(out.str());
    ASSERT_TRUE(dumped.contains("goals"));
    // Empty missions are written as an empty array and not left out.
    EXPECT_EQ(dumped["goals"]["missions"], nlohmann::ordered_json::array());
    EXPECT_EQ(dumped["currentPlanetIndex"], 9);
}

TEST_F(SaveGameDatasLoad, SaveWritesNothingUntilInitialised)
{
    // A first load has already written a primary with planet 0, and that is the file the checks
    // below read.
    datas.LoadDatas();
    datas.CurrentPlanetIndex(42);
    datas.playerPrefDatas().sfxVolume = 0.25f;
    datas.playerPrefDatas().soundActive = false;
    datas.SaveDatas();
    // The 42 is only in memory so far: a save before Initialize must leave the file alone, so the
    // disk still says 0.
    EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 0);

    datas.Initialize();
    datas.SaveDatas();
    EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 42);
    // The fallback of -1 separates a stored false, which reads as 0, from a key that was never
    // written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Nimbo::PlayerPrefKey::SoundActive, -1), 0);

    auto next = Restart();
    EXPECT_EQ(next->CurrentPlanetIndex(), 42);
    EXPECT_EQ(next->playerPrefDatas().sfxVolume, 0.25f);
    EXPECT_FALSE(next->playerPrefDatas().soundActive);
}

TEST_F(SaveGameDatasLoad, KilledSaveLeavesAReadablePrimary)
{
    SKIP_WITHOUT_POSIX_FILES();
    datas.LoadDatas();
    datas.Initialize();
    // The many entries make the save large, so that writing it takes long enough for a kill to
    // land in the middle.
    for (int i = 0; i < 20000; ++i) datas.OnMilestoneSet("task-" + std::to_string(i), i);
    datas.SaveDatas();
    // No write in flight across fork(): the child starts its own writer.
    GameDatas::FlushSaves();

    // The child saves in a loop, its writer thread writing and fsyncing while
    // the main thread encodes the next save; the kill lands at a random moment.
    std::mt19937 random(20261225);
    for (int round = 0; round < 8; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The loop has no exit, so the child never returns into the test framework and ends
            // only by the signal.
            for (int i = 0;; ++i) {
                datas.CurrentPlanetIndex(i);
                datas.SaveDatas();
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + random() % 15000));
        ::kill(pid, SIGKILL);
        // Waiting for the child makes sure that it is gone, with its writer thread, before the
        // file is read.
        int status = 0;
        ::waitpid(pid, &status, 0);
        const auto read = ReadPrimary();
        // Whichever save was interrupted, the primary must be a complete one: the old or the new,
        // never a mixture. The planet is not checked, as it depends on when the kill came.
        ASSERT_EQ(read.status, SaveFileStatus::Ok) << "round " << round << ": " << read.error;
        EXPECT_EQ(read.datas.taskSavesDictionary.Count(), 20000u);
    }
    engine::LogCapture log;
    auto next = Restart();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SaveGameDatasLoad, ManySavesInARowEndWithTheNewest)
{
    datas.LoadDatas();
    datas.Initialize();
    for (int i = 0; i < 20000; ++i) datas.OnMilestoneSet("task-" + std::to_string(i), i);
    engine::LogCapture log;
    // The saves follow each other faster than such large files may be written. If an older one
    // could finish after a newer one, the file would end below 200.
    for (int i = 1; i <= 200; ++i) {
        datas.CurrentPlanetIndex(i);
        datas.SaveDatas();
    }
    EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 200);
    EXPECT_EQ(Restart()->CurrentPlanetIndex(), 200);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SaveGameDatasLoad, WriteFailureIsLoggedOnceItComesBack)
{
    datas.LoadDatas();
    datas.Initialize();
    // Earlier writes must be through before the place is blocked, or a late one could put the file
    // back or add an error of its own.
    GameDatas::FlushSaves();
    std::filesystem::remove(GameDatas::SaveFilePath());
    // A directory with something in it cannot be replaced by a file, so the write is bound to
    // fail.
    std::filesystem::create_directories(GameDatas::SaveFilePath() / "in-the-way");
    engine::LogCapture log;
    datas.SaveDatas();
    // The failure happens on the writer's side, and the flush brings it back before the log is
    // counted.
    GameDatas::FlushSaves();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be written"));
}

TEST_F(SaveGameDatasLoad, OversizedSaveKeepsThePreviousFile)
{
    datas.LoadDatas();
    datas.Initialize();
    datas.CurrentPlanetIndex(3);
    datas.SaveDatas();
    // 16u << 20 is 16777216 bytes, so the name alone is one byte over 16 MiB before the rest of
    // the save is added.
    datas.playerName(std::string((16u << 20) + 1, 'n'));
    engine::LogCapture log;
    datas.SaveDatas();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("16 MiB"));
    // The save was refused before the file was touched, so the planet from the save before is
    // still there.
    EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 3);
}

TEST_F(SaveGameDatasLoad, EquippedItemOutsideItsTypeLoadsAsItemZero)
{
    // Each type has four items.
    WriteBytes(GameDatas::SaveFilePath(),
        engine::nrbf::WriteStringRoot(R"({"unlockableContentDataList":[)"
                                      R"({"currentUnlockableContentID":99999,"rvCountDictionary":{"keys":[],"values":[]}},)"
                                      R"({"currentUnlockableContentID":-1,"rvCountDictionary":{"keys":[],"values":[]}},)"
                                      R"({"currentUnlockableContentID":3,"rvCountDictionary":{"keys":[],"values":[]}}]})"));
    engine::LogCapture log;
    datas.LoadDatas();
    const auto& list = datas.unlockableContentDataArray();
    ASSERT_EQ(list.size(), 3u);
    // Valid numbers are 0 to 3: 99999 is too high and -1 too low, so both become 0, while 3 is the
    // last valid item and stays.
    EXPECT_EQ(list[0].currentUnlockableContentID, 0);
    EXPECT_EQ(list[1].currentUnlockableContentID, 0);
    EXPECT_EQ(list[2].currentUnlockableContentID, 3);
    // One warning for each item that was put back, and none for the third type.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "equipped item 99999"));
    EXPECT_EQ(datas.GetCurrentUnlockableContent(Nimbo::UnlockableContentType::CHARACTER_SKIN),
        datas.GetUnlockableContent(Nimbo::UnlockableContentType::CHARACTER_SKIN, 0));
}

TEST_F(SaveGameDatasLoad, BackupThatCannotBeReadIsKeptAside)
{
    // No primary, and a backup the next start would otherwise overwrite.
    std::filesystem::create_directory(GameDatas::BackupFilePath());
    // The file inside lets the test see later that the directory was moved with its content.
    std::ofstream(GameDatas::BackupFilePath() / "inside") << "x";
    engine::LogCapture log;
    datas.LoadDatas();
    EXPECT_EQ(datas.CurrentPlanetIndex(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
    // The unreadable backup must not stop the game from starting with defaults and a good primary.
    EXPECT_EQ(ReadPrimary().status, SaveFileStatus::Ok);
    const auto copies = DamagedCopies(GameDatas::BackupFilePath());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(copies[0] / "inside"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "moved to " + copies[0].string()));

    // The second start copies the new primary to the backup's place. That backup is good, so the
    // number of copies stays at one.
    auto next = Restart();
    EXPECT_EQ(Nimbo::ReadSaveFile(GameDatas::BackupFilePath()).status, SaveFileStatus::Ok);
    EXPECT_EQ(DamagedCopies(GameDatas::BackupFilePath()).size(), 1u);
}

// A link is never followed, whatever it points at: the game's files stay in
// the data directory. The link is moved aside at once, with one line.
TEST_F(SaveGameDatasLoad, ALinkInTheSavesPlaceIsNotFollowed)
{
    const auto outside = dir() / "elsewhere";
    std::filesystem::create_directories(outside);
    struct Case {
        const char* name;
        std::filesystem::path target;
    };
    // The second target is a valid save with planet 9: following the link would load 9 and not the
    // backup's 5.
    const Case cases[] = {
        {"to nothing", outside / "gone"},
        {"to a save", outside / "other.sav"},
        {"to /proc/self/mem", "/proc/self/mem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveDamagedCopies(GameDatas::SaveFilePath());
        std::filesystem::remove(GameDatas::SaveFilePath());
        WriteSaveWithPlanet(outside / "other.sav", 9);
        // The target's bytes are kept because a write through the link would change this file
        // while the primary seemed to be fine.
        const auto target = ReadBytes(outside / "other.sav");
        std::filesystem::create_symlink(c.target, GameDatas::SaveFilePath());
        WriteSaveWithPlanet(GameDatas::BackupFilePath(), 5);

        engine::LogCapture log;
        auto d = Restart();
        EXPECT_EQ(d->CurrentPlanetIndex(), 5);
        ASSERT_EQ(log.records().size(), 1u);
        const auto copies = DamagedCopies(GameDatas::SaveFilePath());
        ASSERT_EQ(copies.size(), 1u);
        // symlink_status looks at the link and not at its target, so it also works for the link
        // that leads nowhere. The link itself must have been moved, still pointing where it did.
        EXPECT_EQ(std::filesystem::symlink_status(copies[0]).type(), std::filesystem::file_type::symlink);
        EXPECT_EQ(std::filesystem::read_symlink(copies[0]), c.target);
        for (const std::string& part :
            {std::string("symbolic link, not followed"), "moved to " + copies[0].string(), std::string("loaded the backup")})
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, part)) << part << "\n" << log.records()[0].message;

        // The new primary is a regular file that took the link's place.
        EXPECT_EQ(std::filesystem::symlink_status(GameDatas::SaveFilePath()).type(), std::filesystem::file_type::regular);
        EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, 5);
        EXPECT_EQ(ReadBytes(outside / "other.sav"), target) << "written through the link";
    }
}

// A primary that decodes as "{}" is not a new game while the backup holds one.
TEST_F(SaveGameDatasLoad, AnEmptyPrimaryGivesWayToABackupThatHoldsAGame)
{
    struct Case {
        const char* primary;
        std::optional<std::string> backup; // nullopt: none
        int planet;
        bool line;
    };
    // Spaces and line breaks do not make a record less empty. With no backup, or one that is just
    // as empty, there is nothing to prefer and no line is logged. The last primary names a member,
    // even if its value is the default, so it counts as a game and wins over planet 5.
    const Case cases[] = {
        {"{}", R"({"currentPlanetIndex":5})", 5, true},
        {" \n{ \t}\n", R"({"currentPlanetIndex":5})", 5, true},
        {"{}", std::nullopt, 0, false},
        {"{}", "{}", 0, false},
        {R"({"sessionCount":0})", R"({"currentPlanetIndex":5})", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.primary) + " beside " + c.backup.value_or("no backup"));
        RemoveDamagedCopies(GameDatas::SaveFilePath());
        const auto primary = engine::nrbf::WriteStringRoot(c.primary);
        WriteBytes(GameDatas::SaveFilePath(), primary);
        std::filesystem::remove(GameDatas::BackupFilePath());
        if (c.backup) WriteBytes(GameDatas::BackupFilePath(), engine::nrbf::WriteStringRoot(*c.backup));

        engine::LogCapture log;
        auto d = Restart();
        EXPECT_EQ(d->CurrentPlanetIndex(), c.planet);
        EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, c.planet);
        // When the primary wins, it also replaces the backup: in the last case the backup goes
        // from 5 to 0.
        EXPECT_EQ(Nimbo::ReadSaveFile(GameDatas::BackupFilePath()).datas.currentPlanetIndex, c.planet);
        EXPECT_EQ(log.records().size(), c.line ? 1u : 0u);
        // Only a primary that gave way is moved aside, so the other cases end here.
        if (!c.line) continue;
        const auto copies = DamagedCopies(GameDatas::SaveFilePath());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), primary);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds an empty record; loaded the backup"));
    }
}

// A save from a newer build keeps what that build stored, here and in the
// records inside it, and its version, through a load and a save of this one.
TEST_F(SaveGameDatasLoad, ASaveFromANewerBuildKeepsItsMembersAndVersion)
{
    // Members of this text such as pendingGrants, favourite, rarity and planetState are the ones a
    // newer build added, both at the top level and inside list records.
    const std::string newer = R"({"currentPlanetIndex":4,"appVersion":"9.1.0","pendingGrants":[{"kind":"Soft","amount":250}],)"
                              R"("unlockableContentDataList":[{"currentUnlockableContentID":0,"favourite":true}],)"
                              R"("mergeObjectDataList":[{"index":2,"currentObjectLevel":3,"rarity":"gold"}],)"
                              R"("planetState":{"fragmentsLeft":12,"spin":-0.5}})";
    WriteBytes(GameDatas::SaveFilePath(), engine::nrbf::WriteStringRoot(newer));
    struct Case {
        const char* running;
        const char* stored; // the version the save keeps
        bool line;
    };
    // The file is written once and passes from case to case. 1.0.0 is older than the stored 9.1.0,
    // so the version stays and a warning follows. 9.1 counts as equal to 9.1.0 and is stored in
    // its own form. 10.0.0 is higher than 9.1, although it would sort before it as text.
    const Case cases[] = {{"1.0.0", "9.1.0", true}, {"9.1", "9.1", false}, {"10.0.0", "10.0.0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.running);
        engine::LogCapture log;
        auto d = Restart();
        d->Initialize();
        // The stamp compares the running version with the loaded one, so it has to come after the
        // load and before the save.
        d->StampAppVersion(c.running);
        d->CurrentPlanetIndex(6);
        d->SaveDatas();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.line ? 1 : 0);
        if (c.line) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "newer than this build's 1.0.0"));
        }
        GameDatas::ResetStatics();

        // The raw text is parsed because the extra members have to be looked up by name in the
        // JSON.
        auto stored = nlohmann::json::parse(ReadPrimary().json);
        EXPECT_EQ(stored["currentPlanetIndex"], 6);
        EXPECT_EQ(stored["appVersion"], c.stored);
        EXPECT_EQ(stored["pendingGrants"], nlohmann::json::parse(R"([{"kind":"Soft","amount":250}])"));
        EXPECT_EQ(stored["planetState"], nlohmann::json::parse(R"({"fragmentsLeft":12,"spin":-0.5})"));
        EXPECT_EQ(stored["unlockableContentDataList"][0]["favourite"], true);
        EXPECT_EQ(stored["mergeObjectDataList"][0]["rarity"], "gold");
        // A known member in the same record must survive next to the extra one.
        EXPECT_EQ(stored["mergeObjectDataList"][0]["currentObjectLevel"], 3);
    }
}
