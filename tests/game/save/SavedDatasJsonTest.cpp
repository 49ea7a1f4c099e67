/*
 * Writes SavedDatas records to JSON with ToJson, reads them back with SavedDatasFromJson, and pins
 * both the stored text and the values that return. Populated supplies a shared record full of
 * awkward values for the layout and round-trip tests, while the others start from a default record
 * or from literal JSON. Reading is lenient about missing and unknown members but strict about
 * wrong types, ranges and duplicates, which raise SerializationError. The extreme-value test goes
 * further and passes through EncodeSave and DecodeSave, so the file envelope is covered as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/serialization/BitCast.h"
#include "game/save/SaveFile.h"
#include "game/save/SavedDatas.h"

using Nimbo::SavedDatas;
using Nimbo::SavedDatasFromJson;
using Nimbo::SerializationError;

namespace {

// Builds the record that the layout and round-trip tests share. The values are chosen to differ
// from the defaults or to sit at a limit, because a member left at its default would look the same
// after a reader that skipped it.
SavedDatas Populated()
{
    SavedDatas d;
    d.currentPlanetIndex = 12;
    // 4000000000 is above 2147483647, so a path through a signed 32-bit integer could not carry
    // it.
    d.lastApplicationLaunchTime = 4000000000u;
    d.appVersion = "1.0.0";
    d.localNotifications.Add("comeback", 3);
    d.vibrationActive = false;
    d.inGameQuality = 1;
    d.upgradeLevelsDictionary.Add("Damage", 4);
    // Only entry 1 is filled in below; entry 0 stays as resize made it, so the text also shows
    // what a default entry looks like.
    d.unlockableContentDataList.resize(2);
    d.unlockableContentDataList[1].currentUnlockableContentID = 2;
    d.unlockableContentDataList[1].unlockedContentList = {0, 2};
    d.unlockableContentDataList[1].rvCountDictionary.Add(3, 1);
    d.freeRVSaves = {"shop"};
    // The largest unsigned 64-bit value. A double holds whole numbers exactly only up to 2^53, so
    // a reader or writer that passed through one would change the balance.
    d.currencyDictionary.Add("Soft", 18446744073709551615ull);
    d.unlockedSkinAccessories.Add("hat", Nimbo::SkinList{{"red", "blue"}});
    d.currentSkinAccessories.Add("hat", "red");
    d.mergeObjectDataList = {{0, 1}, {5, 3}};
    // Mixes a quote, a backslash, a newline and a control byte, which JSON must escape, with a
    // two-byte UTF-8 character.
    d.playerName = "Quote\" Back\\ \n\x01 \xC3\xA9";
    // 0.3 has no exact binary form, so the text needs enough digits to lead back to the same
    // float.
    d.levelGiftProgression = 0.3f;
    d.taskSavesDictionary.Add("buy", -1);
    d.pendingDailyGift = {2, 5, 0};
    d.loginCalendarDay = 6;
    d.loginCalendarDate = 4294967295u;
    d.pendingOfflineEarnings = {18446744073709551615ull, 4000000000u, 14400};
    d.planetProgress = {6, {3, 0, 41}, 0.5f};
    d.goals.counters.Add("merges", 18446744073709551615ull);
    d.goals.achievementsClaimed = {"merges-1", "bursts-2"};
    d.goals.missionDay = 20454;
    d.goals.missions = {{"merge", 3, 20, true}, {"turretLevel", 6, 7, false}};
    d.goals.rerollUsed = true;
    d.goals.lastPlayedDay = 20455;
    return d;
}

} // namespace

// Pins the complete member list and its order. Adding, renaming or moving a stored member fails
// here until the expected list is changed with it.
TEST(SaveSavedDatasJson, MembersInStoredOrder)
{
    SavedDatas d;
    const std::string text = Nimbo::ToJson(d);
    // ordered_json keeps members as they come in the text; the plain json type sorts its keys,
    // which would hide a change of order.
    const auto doc = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names;
    for (auto it = doc.begin(); it != doc.end(); ++it) names.push_back(it.key());
    const std::vector<std::string> expected = {"currentPlanetIndex", "currentHighestTurretLevel",
        "lastApplicationLaunchTime", "consecutiveDaysLaunches", "lastApplicationQuitTime", "firstApplicationLaunchTime",
        "sessionCount", "appVersion", "localNotifications", "vibrationActive", "isStackingVisible",
        "enableNotifications", "isFPSCounterVisible", "inGameQuality", "enableShadow", "enableOutline", "rateboxShown",
        "haveCompleteTutorial", "hasAlreadyUpgradeTrade", "hasAlreadySellLoot", "shopBtnVisible",
        "upgradeLevelsDictionary", "unlockableContentDataList", "freeRVSaves", "currencyDictionary",
        "unlockedSkinAccessories", "currentSkinAccessories", "highestTilePriceEncountered", "lowestTilePriceAvailable",
        "hasAvailablePriceCondition", "keyCount", "mergeObjectDataList", "nbrOfMergeObjectSpawned", "playerName",
        "fakeRVRetryUsed", "fakeRVclaimMultiplierUsed", "lastDailyGiftDate", "levelProgression",
        "postGameLevelDoneCount", "totalLevelDoneCount", "totalLevelStartedCount", "currentLevelAttemps",
        "levelGiftProgression", "taskSavesDictionary", "pendingDailyGift", "loginCalendarDay", "loginCalendarDate",
        "pendingOfflineEarnings", "planetProgress", "pendingLevelReward", "goals"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(text.substr(0, 60), R"({"currentPlanetIndex":0,"currentHighestTurretLevel":0,"lastA)");
    // This works on a default record only: the populated one has spaces inside playerName, which
    // would be found here although the layout is still compact.
    EXPECT_EQ(text.find(' '), std::string::npos) << "no indentation";
}

// Checks fragments of the text rather than the whole, so a change to an unrelated member does not
// fail it. Dictionaries are stored as two parallel arrays, where keys[i] belongs to values[i];
// this also lets integer keys stay numbers, which JSON object names cannot be.
TEST(SaveSavedDatasJson, DictionariesAndRecordsAsStored)
{
    SavedDatas d = Populated();
    const std::string text = Nimbo::ToJson(d);
    EXPECT_NE(text.find(R"("currencyDictionary":{"keys":["Soft"],"values":[18446744073709551615]})"), std::string::npos);
    // The first entry is the untouched one from resize: its unlocked list already holds 0, and its
    // empty dictionary is still written with both arrays.
    EXPECT_NE(text.find(R"("unlockableContentDataList":[{"currentUnlockableContentID":0,"unlockedContentList":[0],)"
                        R"("rvCountDictionary":{"keys":[],"values":[]}},{"currentUnlockableContentID":2,)"
                        R"("unlockedContentList":[0,2],"rvCountDictionary":{"keys":[3],"values":[1]}}])"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("unlockedSkinAccessories":{"keys":["hat"],"values":[{"skins":["red","blue"]}]})"),
        std::string::npos);
    EXPECT_NE(text.find(R"("mergeObjectDataList":[{"index":0,"currentObjectLevel":1},{"index":5,"currentObjectLevel":3}])"),
        std::string::npos);
}

// Writes, reads and writes again. The single checks after the text comparison name the member at
// fault and cover what equal text alone would not tell, such as the type or flag a value comes
// back with.
TEST(SaveSavedDatasJson, RoundTripKeepsEveryValue)
{
    SavedDatas original = Populated();
    const std::string text = Nimbo::ToJson(original);
    SavedDatas back = SavedDatasFromJson(text);
    // Covers the members that Populated changes in one go: if the reader dropped loginCalendarDay,
    // the second text would say 0 where the first says 6. A new member gets this cover only once
    // Populated gives it a value other than its default.
    EXPECT_EQ(Nimbo::ToJson(back), text);
    EXPECT_EQ(back.playerName, original.playerName);
    EXPECT_EQ(back.levelGiftProgression, 0.3f);
    EXPECT_EQ(*back.currencyDictionary.Find("Soft"), 18446744073709551615ull);
    EXPECT_EQ(back.unlockedSkinAccessories.Find("hat")->skins.size(), 2u);
    // The text held this dictionary, so the flag stays false. The flag tells an absent dictionary
    // from an empty one, which have the same contents.
    EXPECT_FALSE(back.unlockableContentDataList[1].rvCountDictionaryMissing);
    EXPECT_EQ(back.pendingDailyGift.contentIndex, 5);
    EXPECT_EQ(back.loginCalendarDay, 6);
    EXPECT_EQ(back.loginCalendarDate, 4294967295u);
    EXPECT_EQ(back.pendingOfflineEarnings.amount, 18446744073709551615ull);
    EXPECT_EQ(back.pendingOfflineEarnings.secondsAway, 4000000000u);
    EXPECT_EQ(back.planetProgress.fragmentsOff, (std::vector<std::int32_t>{3, 0, 41}));
    EXPECT_EQ(back.planetProgress.destruction, 0.5f);
    EXPECT_EQ(*back.goals.counters.Find("merges"), 18446744073709551615ull);
    EXPECT_EQ(back.goals.achievementsClaimed, (std::vector<std::string>{"merges-1", "bursts-2"}));
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(back.goals.missions.size(), 2u);
    EXPECT_EQ(back.goals.missions[1].kind, "turretLevel");
    EXPECT_EQ(back.goals.missions[1].start, 6u);
    EXPECT_TRUE(back.goals.missions[0].claimed);
    EXPECT_TRUE(back.goals.rerollUsed);
    EXPECT_EQ(back.goals.lastPlayedDay, 20455u);
}

// A save lacking members still loads, each absent one keeping the value of a fresh record, and a
// member the reader does not know is passed over with all its nested content. The same holds
// inside a list entry, which here gives only its ID.
TEST(SaveSavedDatasJson, MissingMembersKeepDefaultsUnknownOnesIgnored)
{
    SavedDatas d = SavedDatasFromJson(
        R"({"currentPlanetIndex":7,"somethingNew":{"deep":[1,2]},"unlockableContentDataList":[{"currentUnlockableContentID":1}]})");
    EXPECT_EQ(d.currentPlanetIndex, 7);
    EXPECT_TRUE(d.vibrationActive);
    EXPECT_EQ(d.inGameQuality, 2);
    EXPECT_EQ(d.taskSavesDictionary.Count(), 0u);
    ASSERT_EQ(d.unlockableContentDataList.size(), 1u);
    EXPECT_EQ(d.unlockableContentDataList[0].unlockedContentList, std::vector<std::int32_t>{0});
    // Raised for this entry because its object has no rvCountDictionary at all.
    EXPECT_TRUE(d.unlockableContentDataList[0].rvCountDictionaryMissing);
    EXPECT_FALSE(d.pendingDailyGift.any()) << "an older save owes nothing";
    EXPECT_EQ(d.loginCalendarDay, 0) << "an older save has credited no calendar day";
    EXPECT_EQ(d.loginCalendarDate, 0u);
    EXPECT_EQ(d.pendingOfflineEarnings.amount, 0u);
    EXPECT_EQ(d.planetProgress.planetIndex, -1) << "an older save resumes no planet";
    EXPECT_TRUE(d.planetProgress.fragmentsOff.empty());
    EXPECT_EQ(d.goals.counters.Count(), 0u) << "an older save has counted nothing";
    EXPECT_TRUE(d.goals.achievementsClaimed.empty());
    EXPECT_TRUE(d.goals.missions.empty());
    EXPECT_EQ(d.goals.missionDay, 0u);
}

// Each text must be refused as a whole, with a message that leads to the culprit. Nested members
// are named by their path, so the second element of freeRVSaves reads as freeRVSaves[1].
TEST(SaveSavedDatasJson, BadTextRaisesWithTheMember)
{
    struct Case {
        const char* json;
        // A part of the message, not all of it, so the wording around it may change.
        const char* reason;
    };
    // The numeric cases sit just past a limit: 2147483648 is one above the signed 32-bit maximum,
    // 4294967296 one above the unsigned one, and 18446744073709551616 one above the 64-bit one.
    // 1e39 fits a double but not a float, so it has to be caught when narrowing. A dictionary
    // without its values array counts as having 0 values, and so fails the length check against
    // its keys.
    const Case cases[] = {
        {"", "does not parse"},
        {"[1]", "root is not an object"},
        {R"({"currentPlanetIndex":"3"})", "currentPlanetIndex"},
        {R"({"currentPlanetIndex":3.5})", "currentPlanetIndex"},
        {R"({"currentPlanetIndex":2147483648})", "currentPlanetIndex"},
        {R"({"sessionCount":-1})", "sessionCount"},
        {R"({"sessionCount":4294967296})", "sessionCount"},
        {R"({"highestTilePriceEncountered":-5})", "highestTilePriceEncountered"},
        {R"({"highestTilePriceEncountered":18446744073709551616})", "highestTilePriceEncountered"},
        {R"({"levelGiftProgression":1e39})", "levelGiftProgression"},
        {R"({"levelGiftProgression":-3.4028236e38})", "levelGiftProgression"}, // rounds to -infinity
        {R"({"levelGiftProgression":NaN})", "does not parse"},
        {R"({"vibrationActive":1})", "vibrationActive"},
        {R"({"appVersion":null})", "appVersion"},
        {R"({"freeRVSaves":"shop"})", "freeRVSaves"},
        {R"({"freeRVSaves":["a",2]})", "freeRVSaves[1]"},
        {R"({"currencyDictionary":{"keys":["Soft","Soft"],"values":[1,2]}})", "same key"},
        {R"({"currencyDictionary":{"keys":["Soft"],"values":[]}})", "1 keys and 0 values"},
        {R"({"currencyDictionary":{"keys":["Soft"]}})", "1 keys and 0 values"},
        {R"({"currencyDictionary":[]})", "currencyDictionary"},
        {R"({"mergeObjectDataList":[{"index":true}]})", "mergeObjectDataList[0].index"},
        {R"({"pendingDailyGift":{"soft":-1}})", "pendingDailyGift.soft"},
        {R"({"pendingDailyGift":{"contentIndex":2147483648}})", "pendingDailyGift.contentIndex"},
        {R"({"loginCalendarDay":"3"})", "loginCalendarDay"},
        {R"({"loginCalendarDate":-1})", "loginCalendarDate"},
        {R"({"loginCalendarDate":4294967296})", "loginCalendarDate"},
        {R"({"pendingOfflineEarnings":[]})", "pendingOfflineEarnings"},
        {R"({"pendingOfflineEarnings":{"secondsAway":-1}})", "pendingOfflineEarnings.secondsAway"},
        {R"({"planetProgress":{"fragmentsOff":[1,"2"]}})", "planetProgress.fragmentsOff[1]"},
        {R"({"planetProgress":{"destruction":1e39}})", "planetProgress.destruction"},
        {R"({"unlockableContentDataList":[{"rvCountDictionary":{"keys":["x"],"values":[1]}}]})", "keys[0]"},
        {R"({"currentPlanetIndex":1,"currentPlanetIndex":2})", "repeated key"},
        {R"({"goals":[]})", "goals"},
        {R"({"goals":{"missionDay":-1}})", "goals.missionDay"},
        {R"({"goals":{"counters":{"keys":["merges"],"values":[-1]}}})", "goals.counters.values[0]"},
        {R"({"goals":{"missions":[{"kind":3}]}})", "goals.missions[0].kind"},
        {R"({"goals":{"missions":[{"claimed":"yes"}]}})", "goals.missions[0].claimed"},
    };
    for (const auto& c : cases) {
        // Only SerializationError is caught. Any other exception type leaves the loop and fails
        // the test, so callers can rely on catching this one type.
        try {
            SavedDatasFromJson(c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const SerializationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.json << " -> " << e.what();
        }
    }
}

// Sends each float through a whole encoded file, together with the integer limits, a long string
// and multi-byte text, so that one extreme value cannot disturb another.
TEST(SaveSavedDatasJson, ExtremeValuesReadBackUnchanged)
{
    // Covers the largest, smallest normal and subnormal floats, both zeros, and 16777217, which
    // already rounds to 16777216 as a float. The strtof values are rounded once, straight from
    // decimal to float; going through a double rounds twice and can land on a neighbouring float.
    const float floats[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(), -std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(), engine::BitCast<float>(0x00400001u), -0.f, 0.f, 0.1f, 16777217.f,
        1e10f, std::nextafter(1.f, 2.f), std::strtof("7.038531e-26", nullptr), std::strtof("-7.038531e-26", nullptr)};
    // 1048576 characters, to show that a long string is not cut.
    const std::string longText(1 << 20, 'x');
    const std::string nonAscii = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xEF\xBF\xBD\x7F";
    for (float f : floats) {
        SavedDatas d;
        d.levelGiftProgression = f;
        d.currentPlanetIndex = std::numeric_limits<std::int32_t>::min();
        d.totalLevelDoneCount = std::numeric_limits<std::int32_t>::max();
        d.sessionCount = std::numeric_limits<std::uint32_t>::max();
        d.highestTilePriceEncountered = std::numeric_limits<std::uint64_t>::max();
        d.currencyDictionary.Add(nonAscii, std::numeric_limits<std::uint64_t>::max());
        d.currencyDictionary.Add("", 0);
        d.unlockableContentDataList.resize(1);
        d.unlockableContentDataList[0].rvCountDictionary.Add(std::numeric_limits<std::int32_t>::min(), -1);
        d.playerName = longText;
        d.appVersion = nonAscii;

        // Through the whole file, envelope included.
        const Nimbo::SaveFileRead read = Nimbo::DecodeSave(Nimbo::EncodeSave(d));
        // The fields are worth comparing only after a successful read, so a failure ends the test
        // here with the reader's own error.
        ASSERT_EQ(read.status, Nimbo::SaveFileStatus::Ok) << f << ": " << read.error;
        const SavedDatas& back = read.datas;
        // Compares bits because 0.f == -0.f is true, so a plain comparison would miss a lost sign.
        EXPECT_EQ(engine::BitCast<std::uint32_t>(back.levelGiftProgression), engine::BitCast<std::uint32_t>(f)) << f;
        EXPECT_EQ(back.currentPlanetIndex, d.currentPlanetIndex);
        EXPECT_EQ(back.totalLevelDoneCount, d.totalLevelDoneCount);
        EXPECT_EQ(back.sessionCount, d.sessionCount);
        EXPECT_EQ(back.highestTilePriceEncountered, d.highestTilePriceEncountered);
        // Must come before the next line, which dereferences the same lookup.
        ASSERT_NE(back.currencyDictionary.Find(nonAscii), nullptr);
        EXPECT_EQ(*back.currencyDictionary.Find(nonAscii), std::numeric_limits<std::uint64_t>::max());
        EXPECT_TRUE(back.currencyDictionary.ContainsKey(""));
        EXPECT_EQ(*back.unlockableContentDataList[0].rvCountDictionary.Find(std::numeric_limits<std::int32_t>::min()), -1);
        EXPECT_EQ(back.playerName, longText);
        EXPECT_EQ(back.appVersion, nonAscii);
    }
}

// Invalid bytes are replaced by U+FFFD on writing instead of making the save fail. Replacement can
// make two different keys equal, and the reader refuses a repeated key, so the writer has to drop
// one of them.
TEST(SaveSavedDatasJson, InvalidUtf8StillGivesAReadableFile)
{
    SavedDatas d;
    d.upgradeLevelsDictionary.Add("Damage\xFF", 4);
    d.upgradeLevelsDictionary.Add("Damage\xFE", 7); // the same key once repaired
    d.upgradeLevelsDictionary.Add("Speed", 2);
    d.currencyDictionary.Add("Soft", 1500);
    d.playerName = "cut \xE2\x82";
    // Must exist before ToJson runs, because the warning is logged during the write.
    engine::LogCapture log;
    const std::string text = Nimbo::ToJson(d);
    // Three strings need repair but there is one warning in all: it is for the entry lost to the
    // key clash, not for the replaced characters.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("left out"));

    SavedDatas back = SavedDatasFromJson(text);
    EXPECT_EQ(back.upgradeLevelsDictionary.Count(), 2u);
    // The entry added first survives with its 4; the later one with 7 is the one dropped.
    EXPECT_EQ(*back.upgradeLevelsDictionary.Find("Damage\xEF\xBF\xBD"), 4);
    EXPECT_EQ(*back.upgradeLevelsDictionary.Find("Speed"), 2);
    EXPECT_EQ(*back.currencyDictionary.Find("Soft"), 1500u);
    // The name ends in two bytes of an unfinished three-byte character, and each stray byte gets a
    // replacement of its own.
    EXPECT_EQ(back.playerName, "cut \xEF\xBF\xBD\xEF\xBF\xBD");
    // Once repaired, the text is stable: the next save writes the same file.
    EXPECT_EQ(Nimbo::ToJson(back), text);
}
