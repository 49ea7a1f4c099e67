// The reminders tied to the game's state [notifications]: what each says,
// when it fires, and at most one a UTC day.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/app/StateReminders.h"
#include "game/gameplay/LoginCalendar.h"

namespace {

namespace R = Nimbo::StateReminders;
namespace Calendar = Nimbo::LoginCalendar;
using Nimbo::MissionReminder::NearlyDone;

constexpr std::uint32_t kDay = 86400;
constexpr std::uint32_t kHour = 3600;
// An exact multiple of kDay, so adding whole days to it always lands on a UTC midnight.
constexpr std::uint32_t kMidnight = 1767225600; // 2026-01-01 00:00 UTC
constexpr std::uint32_t kMorning = kMidnight + 9 * kHour;

TEST(AppStateReminders, OnePerDayKeepsTheHigherRankOfEachUtcDay)
{
    // Title and body stay empty because the choice rests on the time and the position in the list
    // alone.
    const auto at = [](const char* id, std::uint32_t t) { return R::Planned{id, "", "", t}; };
    struct Case {
        const char* what;
        // Earlier entries outrank later ones whatever their times; this order is the input's only
        // ranking.
        std::vector<R::Planned> byRank;
        std::vector<std::string> kept; // in firing order
    };
    // The fourth case needs both rules. "full" and "h" fall on the same day at the same moment, so
    // the earlier in rank stays and "h" goes. "d2" is first in rank but fires two days later, so
    // it comes out last. In the midnight case two minutes separate the reminders, yet both stay,
    // because the UTC date counts and not the distance.
    const Case cases[] = {
        {"one a day each", {at("a", kMorning), at("b", kMorning + kDay), at("c", kMorning + 3 * kDay)}, {"a", "b", "c"}},
        {"same day: the first in rank wins", {at("late", kMorning + 5 * kHour), at("early", kMorning)}, {"late"}},
        {"across midnight are two days", {at("a", kMidnight + kDay - 60), at("b", kMidnight + kDay + 60)}, {"a", "b"}},
        {"kept in firing order", {at("d2", kMorning + 2 * kDay), at("full", kMorning + 4 * kHour), at("h", kMorning + 4 * kHour)},
            {"full", "d2"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> kept;
        for (const R::Planned& p : R::OnePerDay(c.byRank)) kept.push_back(p.ID);
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

TEST(AppStateReminders, FullEarningsSayTheirAmountAtTheCapMoment)
{
    EXPECT_FALSE(R::EarningsFull(kMorning + 4 * kHour, 0)) << "nothing waiting, nothing to say";
    // 3,380,000 is shortened to 3.38M in the text, and the given moment is used as the firing time
    // unchanged.
    const auto full = R::EarningsFull(kMorning + 4 * kHour, 3'380'000);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->ID, R::kFullID);
    EXPECT_EQ(full->title, "Your turrets' earnings are full");
    EXPECT_EQ(full->body, "3.38M coins are waiting for you");
    EXPECT_EQ(full->fireAt, kMorning + 4 * kHour);
}

TEST(AppStateReminders, DailyRewardSaysTheDayAndWhatItGrants)
{
    const std::uint32_t today = Calendar::DayOf(kMorning);
    // The starting point of the cases: day 2 was claimed today, so the next reward is day 3,
    // available from midnight.
    R::Calendar base;
    base.on = true;
    base.date = today;
    base.day = 2;
    base.itemsLeft = true;
    base.baseGift = 500;
    // At 1000 a minute the expected 10K, 20K and 90K equal 10, 20 and 90 minutes of income.
    base.moneyPerMinute = 1000.0;
    struct Case {
        const char* what;
        R::Calendar calendar;
        std::optional<std::uint32_t> fireAt;
        const char* body;
    };
    // Changes a copy, so no case affects another and each row shows only what differs from the
    // base.
    const auto with = [&base](auto change) {
        R::Calendar c = base;
        change(c);
        return c;
    };
    // Three timings occur. A reward claimed today points to the next day's number at the coming
    // midnight. One that is owed, or a day missed, can be collected already, so the reminder comes
    // an hour after leaving; an owed reward keeps its own number, while a missed day falls back to
    // day 1. A date three days ahead of the clock waits for the midnight after it, which is
    // kMidnight plus four days.
    const Case cases[] = {
        {"claimed today: tomorrow's day at midnight", base, kMidnight + kDay, "Day 3 of 7: 20K coins are waiting"},
        {"day 7 next: the item", with([](R::Calendar& c) { c.day = 6; }), kMidnight + kDay, "Day 7 of 7: a new item is waiting"},
        {"day 7 with every item owned: its money", with([](R::Calendar& c) { c.day = 6; c.itemsLeft = false; }),
            kMidnight + kDay, "Day 7 of 7: 90K coins are waiting"},
        {"after a week, day 1", with([](R::Calendar& c) { c.day = 7; }), kMidnight + kDay, "Day 1 of 7: 10K coins are waiting"},
        {"owed and left on screen: an hour after leaving", with([](R::Calendar& c) { c.owedSoft = 86'300; c.day = 3; }),
            kMorning + kHour, "Day 3 of 7: 86.3K coins are waiting"},
        {"owed item", with([](R::Calendar& c) { c.owedItem = true; c.day = 7; }), kMorning + kHour,
            "Day 7 of 7: a new item is waiting"},
        {"a day missed already: day 1, soon", with([](R::Calendar& c) { c.date = Calendar::DayOf(kMorning) - 2; }),
            kMorning + kHour, "Day 1 of 7: 10K coins are waiting"},
        {"calendar off", with([](R::Calendar& c) { c.on = false; }), std::nullopt, ""},
        {"its clock not started", with([](R::Calendar& c) { c.date = 0; }), std::nullopt, ""},
        {"credited ahead of the clock: nothing before that day", with([](R::Calendar& c) { c.date = Calendar::DayOf(kMorning) + 3; }),
            kMidnight + 4 * kDay, "Day 3 of 7: 20K coins are waiting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto daily = R::DailyReward(kMorning, c.calendar);
        // Stops the test on a mismatch, so the values read below exist on both sides; cases that
        // expect no reminder end at the next line.
        ASSERT_EQ(daily.has_value(), c.fireAt.has_value());
        if (!daily) continue;
        EXPECT_EQ(daily->ID, R::kDailyID);
        EXPECT_EQ(daily->title, "Your daily reward is ready");
        EXPECT_EQ(daily->body, c.body);
        EXPECT_EQ(daily->fireAt, *c.fireAt);
    }
}

TEST(AppStateReminders, MissionNearlyDoneSaysWhatIsLeftBeforeItsDayEnds)
{
    const NearlyDone merge{"Merge 20 turrets", 3};
    struct Case {
        const char* what;
        std::uint32_t leftAt;
        std::optional<NearlyDone> mission;
        std::optional<std::uint32_t> fireAt;
    };
    // Two hours after leaving is the aim, with 23:30 as the latest moment. Leaving at 22:00 would
    // give 24:00, so it is pulled back to 23:30. Leaving at 23:10 gives nothing, although 23:30 is
    // still 20 minutes off: that is too soon after leaving. A mission without a name or with
    // nothing remaining is dropped too, as the sentence needs both.
    const Case cases[] = {
        {"two hours after leaving", kMorning, merge, kMorning + 2 * kHour},
        {"half an hour before the day ends", kMidnight + 22 * kHour, merge, kMidnight + kDay - kHour / 2},
        {"too late in the day", kMidnight + 23 * kHour + 10 * 60, merge, std::nullopt},
        {"no mission", kMorning, std::nullopt, std::nullopt},
        {"nothing left to do", kMorning, NearlyDone{"Merge 20 turrets", 0}, std::nullopt},
        {"no name", kMorning, NearlyDone{"", 3}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto planned = R::MissionNearlyDone(c.leftAt, c.mission);
        ASSERT_EQ(planned.has_value(), c.fireAt.has_value());
        if (!planned) continue;
        EXPECT_EQ(planned->title, "A mission is nearly done");
        EXPECT_EQ(planned->body, "Only 3 more to finish \"Merge 20 turrets\"");
        EXPECT_EQ(planned->fireAt, *c.fireAt);
    }
}

TEST(AppStateReminders, TheMissionHookKeepsOneMissionAndCutsLongNamesOnACharacter)
{
    namespace Hook = Nimbo::MissionReminder;
    // The hook holds a single mission in state shared by the whole process, so each report
    // replaces the one before.
    Hook::Report("Burst 5 planets", 2);
    ASSERT_TRUE(Hook::Current());
    EXPECT_EQ(Hook::Current()->name, "Burst 5 planets");
    EXPECT_EQ(Hook::Current()->remaining, 2);
    Hook::Report("Win a boss", 1);
    EXPECT_EQ(Hook::Current()->name, "Win a boss") << "the latest report stands";
    // A remaining count of 0 empties the hook instead of storing a finished mission.
    Hook::Report("Win a boss", 0);
    EXPECT_FALSE(Hook::Current()) << "done: nothing to remind of";
    // 63 ASCII bytes and a two-byte letter across the cut.
    Hook::Report(std::string(63, 'a') + "\xC3\xA9" + "tail", 4);
    ASSERT_TRUE(Hook::Current());
    // Cutting at 64 bytes would leave the first half of the two-byte letter, which is invalid
    // UTF-8, so the whole letter is dropped.
    EXPECT_EQ(Hook::Current()->name, std::string(63, 'a'));
    // Besides testing Clear, this leaves no mission behind for tests that run later in the same
    // process.
    Hook::Clear();
    EXPECT_FALSE(Hook::Current());
}

} // namespace
