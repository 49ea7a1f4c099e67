#pragma once
// The seven-day login calendar: one reward a UTC day, growing from day 1 to
// day 7 (an item), then a new week. Skipping a day starts the week again at
// day 1. The save keeps the UTC day of the last credit and its day of the
// week. The clock is outside input: a day at or before the last credited one
// owes nothing, so setting the clock back and forth never pays a day twice;
// only a credited day far ahead of the clock (set forward once, then put
// right) is taken as today, so it cannot hold the calendar back for long.

#include <array>
#include <cstdint>

namespace Nimbo {
struct PendingDailyGift;
}

namespace Nimbo::LoginCalendar {

inline constexpr int kDays = 7;
inline constexpr std::uint32_t kSecondsPerDay = 86400;
// Minutes of the grid's income a day pays, and at least the base gift times
// the day's share (an empty grid still gets a growing reward).
inline constexpr std::array<int, kDays> kIncomeMinutes{10, 15, 20, 30, 45, 60, 90};
inline constexpr std::array<int, kDays> kBaseShare{1, 2, 3, 4, 6, 8, 12};

// A credited day further ahead of today than this is taken as today.
inline constexpr std::uint32_t kFutureDaysKept = 7;

// The UTC day number of a Unix time.
constexpr std::uint32_t DayOf(std::uint32_t unixSeconds) { return unixSeconds / kSecondsPerDay; }

// The day of the week (1-7) owed on UTC day today after the credit of day
// lastDay of the week on UTC day lastDate; 0 when nothing is owed.
// lastDate 0 owes nothing: the first show only starts the clock.
int DueDay(std::uint32_t lastDate, int lastDay, std::uint32_t today);

// The last credited UTC day of a save: a save from before the calendar
// counts the day of its last gift (day 0 stands for none, so a gift stored on
// the clock's first day reads as day 1).
std::uint32_t CreditedDate(std::uint32_t loginCalendarDate, std::uint32_t lastDailyGiftDate);

// The last credited UTC day as the calendar reads it on day today: more
// than kFutureDaysKept days ahead of today is taken as today.
std::uint32_t BoundedLastDate(std::uint32_t lastDate, std::uint32_t today);

// The Unix time the UTC day after day starts at, saturating.
std::uint32_t NextDayStart(std::uint32_t day);

// A day's money: the larger of its minutes of income and its share of the
// base gift, saturating.
std::uint64_t MoneyFor(int day, double moneyPerMinute, std::uint64_t baseGift);

// A day's money at the live grid's income.
std::uint64_t MoneyNow(int day);

// What day `day` grants now: the last day an item the player does not own
// yet (money when every item is owned), the others money.
PendingDailyGift GiftFor(int day);

} // namespace Nimbo::LoginCalendar
