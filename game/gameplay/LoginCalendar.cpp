/*
 * Decides which day of the login week is owed and what it pays. CreditedDate and BoundedLastDate
 * prepare the saved date that DueDay compares with today, and GiftFor turns the day into an item
 * or money. The date functions and MoneyFor depend on their arguments alone, while MoneyNow and
 * GiftFor read the live session.
 */
#include "game/gameplay/LoginCalendar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/config/GameConfig.h"
#include "game/config/UnlockableContent.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/save/GameDatas.h"
#include "game/save/SavedDatas.h"
#include "game/session/GameFlow.h"
#include "game/session/Session.h"

namespace Nimbo::LoginCalendar {

int DueDay(std::uint32_t lastDate, int lastDay, std::uint32_t today)
{
    if (lastDate == 0 || today <= lastDate) return 0;
    // Day 3 credited on date 100 owes day 4 on 101 but day 1 on 102. After day 7 the week
    // restarts.
    if (today == lastDate + 1 && lastDay >= 1 && lastDay < kDays) return lastDay + 1;
    return 1;
}

std::uint32_t CreditedDate(std::uint32_t loginCalendarDate, std::uint32_t lastDailyGiftDate)
{
    if (loginCalendarDate != 0 || lastDailyGiftDate == 0) return loginCalendarDate;
    return std::max<std::uint32_t>(1, DayOf(lastDailyGiftDate));
}

std::uint32_t BoundedLastDate(std::uint32_t lastDate, std::uint32_t today)
{
    // The order test comes first because the unsigned difference would wrap for a past date.
    return lastDate > today && lastDate - today > kFutureDaysKept ? today : lastDate;
}

std::uint32_t NextDayStart(std::uint32_t day)
{
    const std::uint64_t next = (static_cast<std::uint64_t>(day) + 1) * kSecondsPerDay;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(next, std::numeric_limits<std::uint32_t>::max()));
}

std::uint64_t MoneyFor(int day, double moneyPerMinute, std::uint64_t baseGift)
{
    const auto i = static_cast<std::size_t>(std::clamp(day, 1, kDays) - 1);
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const auto share = static_cast<std::uint64_t>(kBaseShare[i]);
    // Dividing first detects overflow before the product can wrap. With base 500, day 2 and 100 a
    // minute, the share gives 1000 and the income 1500, so the result is 1500.
    const std::uint64_t base = baseGift > kMax / share ? kMax : baseGift * share;
    const double income = moneyPerMinute > 0.0 ? std::floor(moneyPerMinute * kIncomeMinutes[i]) : 0.0;
    // Past 1.8e19 the double is beyond every 64-bit amount.
    const std::uint64_t fromIncome = income >= 1.8e19 ? kMax : static_cast<std::uint64_t>(income);
    return std::max(base, fromIncome);
}

std::uint64_t MoneyNow(int day)
{
    const GameFlow* flow = GameFlow::Current();
    return MoneyFor(day, OfflineEarnings::GridMoneyPerMinute(flow ? flow->mergeArea : nullptr),
                    Session::config().meta.dailyMainCurrencyGiftValue);
}

PendingDailyGift GiftFor(int day)
{
    GameDatas& d = Session::datas();
    if (day == kDays && d.HasRandomUnlockableContentRemaining())
        if (UnlockableContent* drawn = d.SelectRandomUnlockableContent())
            return {static_cast<std::int32_t>(drawn->unlockableContentType), drawn->index, 0};
    // The pair -1, -1 marks a money gift; day 7 also lands here when the draw returns null.
    return {-1, -1, MoneyNow(day)};
}

} // namespace Nimbo::LoginCalendar
