/*
 * Checks what loading does with save files whose numbers are out of range or whose times lie in
 * the future. Each case writes a small JSON save by hand, starts a new GameDatas on it through the
 * fixture's Restart, and compares the loaded values and the captured log. The numeric cases also
 * read the file back and feed the loaded values to the game's price and life formulas. A fake
 * clock fixes what counts as now.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/serialization/Nrbf.h"
#include "game/gameplay/PlanetPart.h"
#include "game/save/LoadBounds.h"
#include "game/save/UpgradeAsset.h"
#include "game/screens/GamePanel.h"
#include "tests/game/save/SaveFixture.h"

using Nimbo::GameDatas;

namespace {

// The fixture's own datas is bound but not loaded here; the tests load through Restart, after
// Store has put a file in place.
class SaveLoadBounds : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        engine::Clock::Set(&clock);
    }
    void TearDown() override
    {
        engine::Clock::Set(nullptr);
        SaveTest::TearDown();
    }
    // Wraps the JSON as a serialized string root, the form the loader reads, and replaces any file
    // from the previous case. The temporary stream closes at the end of the statement, so the
    // bytes are on file before Restart opens it.
    void Store(const std::string& json) const
    {
        const auto bytes = engine::nrbf::WriteStringRoot(json);
        std::ofstream(GameDatas::SaveFilePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static constexpr std::int64_t kNow = 1798156800; // 2026-12-25 00:00:00 UTC
    engine::FakeClock clock{engine::FakeClock::UtcFromUnixSeconds(kNow)};
};

} // namespace

// The game adds to and multiplies these numbers: read at any 32-bit value,
// they come back in the range play reaches, with one line, and what uses
// them stays defined (the sanitizer build runs the same arithmetic).
TEST_F(SaveLoadBounds, HandEditedNumbersComeBackInRangeOnce)
{
    struct Case {
        std::int64_t stored;
        std::int32_t planet, bought, level; // after the load
    };
    // The three limits differ, planet lowest, then upgrade level, then turrets bought. One above
    // the planet limit therefore changes the planet alone, and one above the upgrade limit still
    // passes as a turret count. 37 lies within all three and must load untouched and without a
    // warning.
    const Case cases[] = {
        {INT_MAX, Nimbo::kMaxLoadedPlanetIndex, Nimbo::kMaxLoadedTurretsBought, Nimbo::kMaxLoadedUpgradeLevel},
        {INT_MAX - 1, Nimbo::kMaxLoadedPlanetIndex, Nimbo::kMaxLoadedTurretsBought, Nimbo::kMaxLoadedUpgradeLevel},
        {-INT_MAX, 0, 0, 0},
        {INT_MIN, 0, 0, 0},
        {-1, 0, 0, 0},
        {Nimbo::kMaxLoadedPlanetIndex + 1, Nimbo::kMaxLoadedPlanetIndex, Nimbo::kMaxLoadedPlanetIndex + 1,
            Nimbo::kMaxLoadedPlanetIndex + 1},
        {Nimbo::kMaxLoadedUpgradeLevel + 1, Nimbo::kMaxLoadedPlanetIndex, Nimbo::kMaxLoadedUpgradeLevel + 1,
            Nimbo::kMaxLoadedUpgradeLevel},
        {37, 37, 37, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string n = std::to_string(c.stored);
        // The same number goes into four places, so one load may have several values to bound and
        // must still log a single line.
        Store(R"({"currentPlanetIndex":)" + n + R"(,"nbrOfMergeObjectSpawned":)" + n +
            R"(,"upgradeLevelsDictionary":{"keys":["Damage","Speed"],"values":[)" + n + "," + n + "]}}");
        // Capturing starts before Restart, since the warning is written during the load, and anew
        // for each case, so the count begins at zero.
        engine::LogCapture log;
        auto d = Restart();
        EXPECT_EQ(d->CurrentPlanetIndex(), c.planet);
        EXPECT_EQ(d->nbrOfMergeObjectSpawned(), c.bought);
        EXPECT_EQ(d->GetUpgradeLevel("Damage"), c.level);
        EXPECT_EQ(d->GetUpgradeLevel("Speed"), c.level);
        const bool changed = c.planet != c.stored || c.bought != c.stored || c.level != c.stored;
        EXPECT_EQ(log.records().size(), changed ? 1u : 0u);
        if (changed) {
            // The planet index can be named in every changed case: its limit is the lowest, and
            // negative numbers bound it too.
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "out of range were bounded: currentPlanetIndex"));
        }
        EXPECT_EQ(ReadPrimary().datas.currentPlanetIndex, c.planet) << "the file keeps the bounded value";

        EXPECT_GE(Nimbo::PlanetPart::LifePointsForPlanet(d->CurrentPlanetIndex()), 1);
        EXPECT_GE(Nimbo::Scene::MainScene::UI::GamePanel::TurretPrice(d->nbrOfMergeObjectSpawned()), 0);
        Nimbo::UpgradeAsset damage("Damage");
        damage.upgradeBaseValue = 1.f;
        damage.upgradePrice = 10;
        // Asks for one level above the loaded one, the level the next purchase reaches, so the
        // formulas must hold just past the limit as well.
        EXPECT_GE(damage.GetUpgradePrice(d->GetUpgradeLevel("Damage") + 1), 10u);
        EXPECT_GT(damage.GetUpgradeTotalValueFromProgress(d->GetUpgradeLevel("Damage") + 1), 0.f);
        // The limit applies to loading only: play can go one beyond it, from the highest loadable
        // level to that level + 1.
        d->IncreaseUpgradeLevel("Damage");
        EXPECT_EQ(d->GetUpgradeLevel("Damage"), c.level + 1);
    }
}

// The calendar's day of the week picks the day's reward: a damaged one reads
// as a day of the week, or none.
TEST_F(SaveLoadBounds, CalendarDayComesBackAsADayOfTheWeek)
{
    // 7 is the highest day and 0 stands for none, so 8 loads as 7 and -1 as 0.
    const std::pair<std::int64_t, std::int32_t> cases[] = {{INT_MAX, 7}, {8, 7}, {7, 7}, {3, 3}, {0, 0}, {-1, 0}, {INT_MIN, 0}};
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        Store(R"({"loginCalendarDay":)" + std::to_string(stored) + "}");
        engine::LogCapture log;
        auto d = Restart();
        EXPECT_EQ(d->savedDatas().loginCalendarDay, loaded);
        // The warning names the field exactly when the value was changed.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "loginCalendarDay"), stored != loaded);
    }
}

// A clock once set forward left times in the future: they would hold back
// the offline earnings and the daily gift until the clock got there.
TEST_F(SaveLoadBounds, StoredTimesLaterThanNowAreTakenAsNow)
{
    // The later time is over a year ahead; the earlier one is three days back, more than the day a
    // gift needs.
    const std::string later = std::to_string(kNow + 400 * 86400);
    const std::string earlier = std::to_string(kNow - 3 * 86400);
    struct Case {
        std::string quit, launch, first, gift;
        bool line;
    };
    // All four times in the future, only the quit time, only the gift date, and none: however many
    // are corrected, there is at most one line.
    const Case cases[] = {
        {later, later, later, later, true},
        {later, earlier, earlier, earlier, true},
        {earlier, earlier, earlier, later, true},
        {earlier, earlier, earlier, earlier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quit + " " + c.gift);
        Store(R"({"lastApplicationQuitTime":)" + c.quit + R"(,"lastApplicationLaunchTime":)" + c.launch +
            R"(,"firstApplicationLaunchTime":)" + c.first + R"(,"lastDailyGiftDate":)" + c.gift + "}");
        engine::LogCapture log;
        auto d = Restart();
        // The expected time is the smaller of the stored one and now. The type is given to min
        // explicitly because stoll returns long long, which need not be the same type as int64_t.
        const auto expected = [](const std::string& stored) {
            return static_cast<std::uint32_t>(std::min<std::int64_t>(std::stoll(stored), kNow));
        };
        EXPECT_EQ(d->lastApplicationQuitTime(), expected(c.quit));
        EXPECT_EQ(d->lastApplicationLaunchTime(), expected(c.launch));
        EXPECT_EQ(d->firstApplicationLaunchTime(), expected(c.first));
        EXPECT_EQ(d->savedDatas().lastDailyGiftDate, expected(c.gift));
        EXPECT_EQ(log.records().size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "later than now"));
        }

        // The gift comes a day after the stored date, never a year from now.
        EXPECT_EQ(d->hasDailyGiftAvailable(), c.gift == earlier);
        // A gift date taken as now becomes due after exactly 86400 seconds.
        clock.SetUtc(engine::FakeClock::UtcFromUnixSeconds(kNow + 86400));
        EXPECT_TRUE(d->hasDailyGiftAvailable());
        // The clock outlives the loop turn; without this the next case would load a day late and
        // bound its times to the wrong now.
        clock.SetUtc(engine::FakeClock::UtcFromUnixSeconds(kNow));
    }
}
