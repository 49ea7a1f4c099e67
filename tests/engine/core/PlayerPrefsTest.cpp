/*
 * Checks the preference store against its file: typed values, what survives a damaged file, the
 * copies kept aside, and how failed and background saves behave. The store is shared by the whole
 * process and follows the data directory. Most tests write prefs.json themselves, switch
 * directories to drop what is in memory, and then read a key, which loads the file. Log captures
 * are therefore made before the file is written and checked after the first read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/AsyncFileWriter.h"
#include "engine/core/DataDirFixture.h"
#include "engine/core/PlayerPrefs.h"

namespace PlayerPrefs = engine::PlayerPrefs;

namespace {

class CorePlayerPrefs : public TempDataDir {
protected:
    // Leaves the store unloaded: the next access reads the new text, so errors and damaged copies
    // appear only then.
    void WritePrefs(const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the store can read it.
        std::ofstream(dir() / "prefs.json", std::ios::binary) << text;
        // Another directory first, so the store reloads from the file.
        engine::Paths::SetDataDir(dir() / "elsewhere");
        // The access makes the store take up the other directory. Without it the switch there and
        // back could go unnoticed and the old values would stay.
        PlayerPrefs::HasKey("x");
        engine::Paths::SetDataDir(dir());
    }

    // Sorted by name, which is also by age: the names hold the time from year down to second, and
    // a bare name sorts before the same name with "-2" added.
    std::vector<std::filesystem::path> DamagedCopies() const
    {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dir()))
            if (entry.path().filename().string().starts_with("prefs.json.damaged-")) copies.push_back(entry.path());
        std::sort(copies.begin(), copies.end());
        return copies;
    }

    // Loops over cases call this first, since a copy left by one case would be counted in the
    // next.
    void ClearDamagedCopies() const
    {
        for (const auto& copy : DamagedCopies()) std::filesystem::remove(copy);
    }

    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace

TEST_F(CorePlayerPrefs, ValuesSurviveAReload)
{
    PlayerPrefs::SetInt("volumeOn", 1);
    PlayerPrefs::SetFloat("sfx", 0.3f);
    PlayerPrefs::SetString("name", "Zo\xC3\xAB");
    ASSERT_TRUE(PlayerPrefs::Save());

    // The argument is worked out before the call, so the saved text is read in full before
    // WritePrefs truncates the same file. The values below then come from the file, not from
    // memory.
    WritePrefs([&] {
        std::ifstream in(dir() / "prefs.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    EXPECT_EQ(PlayerPrefs::GetInt("volumeOn"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("sfx"), 0.3f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zo\xC3\xAB");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
}

TEST_F(CorePlayerPrefs, AKeyHoldsOneType)
{
    PlayerPrefs::SetInt("k", 5);
    // Reading with the wrong type gives the default; the int 5 is not turned into 5.0.
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.f), -1.f);
    PlayerPrefs::SetFloat("k", 2.5f);
    // Setting a float replaced the int under the same key, so the int is gone.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 2.5f);
    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));

    engine::LogCapture log;
    PlayerPrefs::SetFloat("f", 1.f);
    // A NaN is refused with a warning, and the value set before it stays.
    PlayerPrefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// One damaged entry costs only itself: the others load, one line names it, and
// the file as it was is kept aside before the next save rewrites it.
TEST_F(CorePlayerPrefs, DamagedEntriesAreSkippedAloneWithOneLine)
{
    // Each text has a sound "good" and a faulty "a". A repeated key loses both its values, and so
    // does a key found in two sections. 1e39 is past the largest float, about 3.4e38, and
    // 2147483648 is one past the largest int. The last text has two faults but must still give one
    // line.
    const char* damaged[] = {
        R"({"ints":{"good":1,"a":1,"a":2}})",
        R"({"ints":{"good":1,"a":"1"}})",
        R"({"ints":{"good":1},"floats":{"a":NaN}})",
        R"({"ints":{"good":1},"floats":{"a":-Infinity}})",
        R"({"ints":{"good":1},"floats":{"a":1e39}})",
        R"({"ints":{"good":1,"a":2147483648}})",
        R"({"ints":{"good":1,"a":1.5}})",
        R"({"ints":{"good":1,"a":[1]}})",
        R"({"ints":{"good":1},"floats":{"a":true}})",
        R"({"ints":{"good":1},"strings":{"a":3}})",
        R"({"ints":{"good":1,"a":1},"strings":{"a":"x"}})",
        R"({"ints":{"good":1},"floats":[],"strings":{"a":{"b":"c"}}})",
    };
    for (const char* text : damaged) {
        ClearDamagedCopies();
        engine::LogCapture log;
        WritePrefs(text);
        // This read loads the file, so the log and the copy are checked after it.
        EXPECT_EQ(PlayerPrefs::GetInt("good"), 1) << text;
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains("prefs.json")) << text;
        const auto copies = DamagedCopies();
        // Fatal, because the lines below index the first copy.
        ASSERT_EQ(copies.size(), 1u) << text;
        EXPECT_TRUE(log.Contains(copies[0].filename().string())) << text;
        EXPECT_EQ(Read(copies[0]), text);
    }
    ClearDamagedCopies();
    engine::LogCapture log;
    // The lowest int, a whole number as a float, and NaN as quoted text all load, while a string
    // among the floats does not. The bare NaN in an unknown section costs the entries beside it
    // nothing.
    WritePrefs(R"({"ints":{"a":-2147483648},"floats":{"b":2,"c":"NaN"},"strings":{"s":"NaN"},"future":{"x":[NaN]}})");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("b"), 2.f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "NaN");
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// A file that is not a whole JSON object keeps only the entries that were
// complete before the fault; the file is kept aside, never just overwritten.
TEST_F(CorePlayerPrefs, AnUnreadableFileIsKeptAsideBeforeTheNextSave)
{
    struct Case {
        const char* text;
        bool goodKept;
    };
    // An entry counts as complete once a comma or closing brace follows it. In the fourth text the
    // file ends right after the 1, which could be the start of a longer number such as 12, so
    // "good" is dropped. An array at the root keeps nothing, and an empty file counts as
    // unreadable too.
    const Case cases[] = {
        {R"({"ints":{"good":1,"a":12)", true},
        {R"({"ints":{"good":1},"floats":{"a":0.)", true},
        {"{\"ints\":{\"good\":1},\"strings\":{\"a\":\"\xFF\"}}", true},
        {R"({"ints":{"good":1)", false},
        {"not json", false},
        {R"([{"ints":{"good":1}}])", false},
        {"", false},
    };
    for (const auto& c : cases) {
        ClearDamagedCopies();
        engine::LogCapture log;
        WritePrefs(c.text);
        EXPECT_EQ(PlayerPrefs::HasKey("good"), c.goodKept) << c.text;
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << c.text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.text;
        EXPECT_TRUE(log.Contains("unreadable")) << c.text;
        // Saving rewrites prefs.json, so from here on the old text can only be found in the copy.
        ASSERT_TRUE(PlayerPrefs::Save());
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u) << c.text;
        EXPECT_TRUE(log.Contains(copies[0].filename().string())) << c.text;
        EXPECT_EQ(Read(copies[0]), c.text);
    }
}

TEST_F(CorePlayerPrefs, TheNewestThreeDamagedCopiesAreKept)
{
    engine::FakeClock clock(engine::FakeClock::UtcFromUnixSeconds(1767225600));
    engine::Clock::Set(&clock);
    // Used as a scope guard: the deleter frees nothing and only puts the default clock back, even
    // when an ASSERT returns early. Declared after the clock, it runs before the clock is
    // destroyed.
    const std::unique_ptr<void, void (*)(void*)> restore(&clock, [](void*) { engine::Clock::Set(nullptr); });
    // Five copies are made at hours 0 to 4. Three are kept, so the oldest left is from hour 2 and
    // the newest holds x4.
    for (int i = 0; i < 5; ++i) {
        engine::LogCapture log;
        WritePrefs(R"({"ints":{"a":"x)" + std::to_string(i) + "\"}}");
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        clock.Advance(3600);
    }
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].filename(), "prefs.json.damaged-20260101T020000Z");
    EXPECT_EQ(Read(copies[2]), R"({"ints":{"a":"x4"}})");

    // Two in the same second keep both.
    engine::LogCapture log;
    WritePrefs(R"({"ints":{"a":"y"}})");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    WritePrefs(R"({"ints":{"a":"z"}})");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // The clock now stands at hour 5. The copies of y and z push out hours 2 and 3, leaving hour 4
    // and the two from hour 5.
    copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[1].filename(), "prefs.json.damaged-20260101T050000Z");
    EXPECT_EQ(copies[2].filename(), "prefs.json.damaged-20260101T050000Z-2");
    EXPECT_EQ(Read(copies[2]), R"({"ints":{"a":"z"}})");
}

// A file that cannot be written is reported once, not on every save, and
// again only after a save that worked.
TEST_F(CorePlayerPrefs, ASaveThatKeepsFailingIsReportedOnce)
{
    std::ofstream(dir() / "blocker") << "x";
    // The parent is a plain file, so this directory cannot be made and each save fails.
    engine::Paths::SetDataDir(dir() / "blocker" / "data");
    PlayerPrefs::SetInt("a", 1);
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    std::filesystem::remove(dir() / "blocker");
    EXPECT_TRUE(PlayerPrefs::Save());
    // The save that worked made a directory of this name, so it takes remove_all to clear it.
    std::filesystem::remove_all(dir() / "blocker");
    std::ofstream(dir() / "blocker") << "x";
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// The save asks for the store every few seconds: the same text is written
// once, a change at once, and a write that failed is tried again.
TEST_F(CorePlayerPrefs, BackgroundSavesWriteOnlyWhatChanged)
{
    const auto file = PlayerPrefs::FilePath();
    auto saveAndLand = [] {
        PlayerPrefs::SaveInBackground();
        // Waits for the background write, so the checks that follow see its result on disk.
        engine::AsyncFileWriter::Shared().Flush();
    };
    PlayerPrefs::SetInt("a", 1);
    saveAndLand();
    ASSERT_TRUE(std::filesystem::exists(file));
    // Removed without the store knowing: if the file came back, the store would have written
    // unchanged text.
    std::filesystem::remove(file);
    saveAndLand();
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";
    PlayerPrefs::SetInt("a", 2);
    saveAndLand();
    EXPECT_TRUE(std::filesystem::exists(file));

    std::filesystem::remove(file);
    // A directory under the file's own name makes the write fail.
    std::filesystem::create_directory(file);
    PlayerPrefs::SetInt("a", 3);
    engine::LogCapture log;
    saveAndLand();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    std::filesystem::remove(file);
    // No value was set since the failure, so this write shows that failed text does not count as
    // saved.
    saveAndLand();
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "the failed text is written once it can be";
}
