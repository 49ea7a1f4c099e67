// The login calendar's rule [calendar]: which day of the week a UTC day owes,
// a missed day, a clock set back, and each day's money.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/gameplay/LoginCalendar.h"

namespace {

namespace Calendar = Nimbo::LoginCalendar;

constexpr std::uint32_t kDay = 20454; // 2026-01-01

TEST(GameplayLoginCalendar, DayOwedAfterTheLastCredit)
{
    struct Case {
        const char* what;
        std::uint32_t lastDate;
        int lastDay;
        std::uint32_t today;
        int owed;
    };
    const Case cases[] = {
        {"never shown: the first show only starts the clock", 0, 0, kDay, 0},
        {"the clock's first day, nothing credited yet", kDay, 0, kDay + 1, 1},
        {"same day again", kDay, 3, kDay, 0},
        {"the next day goes on", kDay, 1, kDay + 1, 2},
        {"day 6 leads to the item day", kDay, 6, kDay + 1, 7},
        {"after day 7 a new week", kDay, 7, kDay + 1, 1},
        {"a missed day starts again", kDay, 4, kDay + 2, 1},
        {"a month away starts again", kDay, 5, kDay + 30, 1},
        {"clock set back a day owes nothing", kDay, 2, kDay - 1, 0},
        {"clock set back a year owes nothing", kDay, 2, kDay - 365, 0},
        {"a damaged week day starts again", kDay, 9, kDay + 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Calendar::DueDay(c.lastDate, c.lastDay, c.today), c.owed) << c.what;
}

TEST(GameplayLoginCalendar, DaysFollowUtcMidnightNotTwentyFourHours)
{
    const std::uint32_t midnight = kDay * Calendar::kSecondsPerDay;
    EXPECT_EQ(Calendar::DayOf(midnight - 1), kDay - 1);
    EXPECT_EQ(Calendar::DayOf(midnight), kDay);
    EXPECT_EQ(Calendar::NextDayStart(kDay), midnight + Calendar::kSecondsPerDay);
    EXPECT_EQ(Calendar::NextDayStart(std::numeric_limits<std::uint32_t>::max()), std::numeric_limits<std::uint32_t>::max());
    // Credited a minute before midnight, owed a minute after.
    EXPECT_EQ(Calendar::DueDay(Calendar::DayOf(midnight - 60), 1, Calendar::DayOf(midnight + 60)), 2);
}

// Setting the clock back and then right again pays nothing twice; only a
// credit far ahead of the clock (set forward once) is taken as today.
TEST(GameplayLoginCalendar, ACreditAheadOfTheClockHoldsUntilTheClockPassesIt)
{
    struct Case {
        std::uint32_t lastDate;
        std::uint32_t today;
        std::uint32_t kept;
    };
    const Case cases[] = {
        {kDay, kDay + 3, kDay},
        {kDay, kDay, kDay},
        {kDay, kDay - 1, kDay},
        {kDay, kDay - Calendar::kFutureDaysKept, kDay},
        {kDay, kDay - Calendar::kFutureDaysKept - 1, kDay - Calendar::kFutureDaysKept - 1},
        {std::numeric_limits<std::uint32_t>::max(), kDay, kDay},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calendar::BoundedLastDate(c.lastDate, c.today), c.kept) << c.lastDate << " on " << c.today;
        EXPECT_EQ(Calendar::DueDay(Calendar::BoundedLastDate(c.lastDate, c.today), 3, c.today),
                  c.today > c.lastDate ? (c.today == c.lastDate + 1 ? 4 : 1) : 0);
    }
}

TEST(GameplayLoginCalendar, MoneyGrowsDayByDayFromIncomeOrTheBaseGift)
{
    std::uint64_t previous = 0;
    for (int day = 1; day <= Calendar::kDays; ++day) {
        const std::uint64_t money = Calendar::MoneyFor(day, 0.0, 500);
        EXPECT_GT(money, previous) << "day " << day;
        EXPECT_EQ(money, 500u * static_cast<std::uint64_t>(Calendar::kBaseShare[static_cast<std::size_t>(day - 1)]));
        previous = money;
    }
    // Income past the base: minutes of it, whole coins.
    EXPECT_EQ(Calendar::MoneyFor(1, 1000.5, 500), 10005u);
    EXPECT_EQ(Calendar::MoneyFor(7, 1000.0, 500), 90000u);
    // Out-of-range days read as the nearest, amounts saturate.
    EXPECT_EQ(Calendar::MoneyFor(0, 0.0, 500), 500u);
    EXPECT_EQ(Calendar::MoneyFor(99, 0.0, 500), Calendar::MoneyFor(7, 0.0, 500));
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(Calendar::MoneyFor(7, 0.0, kMax / 2), kMax);
    EXPECT_EQ(Calendar::MoneyFor(7, 1e300, 500), kMax);
    EXPECT_EQ(Calendar::MoneyFor(3, -5.0, 500), 1500u);
    EXPECT_EQ(Calendar::MoneyFor(3, std::numeric_limits<double>::quiet_NaN(), 500), 1500u);
}

} // namespace
