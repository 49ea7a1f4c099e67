/*
 * Checks the preference store through its file, prefs.json, in a temporary data directory: values
 * survive a reload, a key has one type at a time, and a damaged file is rejected as a whole.
 * Reloads are forced by switching the data directory away and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/DataDirFixture.h"
#include "engine/platform/PlayerPrefs.h"

namespace PlayerPrefs = engine::PlayerPrefs;

namespace {

class PlayerPrefsTest_platform : public TempDataDir {
protected:
    void WritePrefs(const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the reload.
        std::ofstream(dir() / "prefs.json", std::ios::binary) << text;
        // Another directory first, so the store reloads from the file.
        engine::Paths::SetDataDir(dir() / "elsewhere");
        // The lookup makes the store load the other directory; the result does not matter.
        PlayerPrefs::HasKey("x");
        engine::Paths::SetDataDir(dir());
    }
};

} // namespace

TEST_F(PlayerPrefsTest_platform, ValuesSurviveAReload)
{
    PlayerPrefs::SetInt("volumeOn", 1);
    PlayerPrefs::SetFloat("sfx", 0.3f);
    PlayerPrefs::SetString("name", "Zo\xC3\xAB");
    ASSERT_TRUE(PlayerPrefs::Save());

    // The lambda reads the saved text before WritePrefs is entered and truncates that same file.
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

TEST_F(PlayerPrefsTest_platform, AKeyHoldsOneType)
{
    PlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.f), -1.f);
    PlayerPrefs::SetFloat("k", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 2.5f);
    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));

    engine::LogCapture log;
    PlayerPrefs::SetFloat("f", 1.f);
    // NaN is refused with a warning and the earlier value stays.
    PlayerPrefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(PlayerPrefsTest_platform, DamagedFileStartsEmptyWithOneError)
{
    // Covers wrong shapes and types, a repeated key, 2^32 as an int, 1e300 as a float, one key in
    // two sections, and a byte that is not valid UTF-8.
    const char* damaged[] = {
        "not json",
        R"([1,2])",
        R"({"ints":{"a":1,"a":2}})",
        R"({"ints":{"a":1.5}})",
        R"({"ints":{"a":4294967296}})",
        R"({"ints":{"a":"1"}})",
        R"({"floats":{"a":1e300}})",
        R"({"floats":{"a":true}})",
        R"({"strings":{"a":3}})",
        R"({"ints":{"a":1},"strings":{"a":"x"}})",
        R"({"ints":[]})",
        "{\"strings\":{\"a\":\"\xFF\"}}",
    };
    for (const char* text : damaged) {
        engine::LogCapture log;
        WritePrefs(text);
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains("prefs.json")) << text;
    }
    engine::LogCapture log;
    // Must load without an error: the smallest int, a whole number as a float, and an unknown
    // section.
    WritePrefs(R"({"ints":{"a":-2147483648},"floats":{"b":2},"strings":{},"future":{}})");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("b"), 2.f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
