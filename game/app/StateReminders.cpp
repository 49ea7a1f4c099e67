/*
 * Turns what the player leaves behind into planned notifications, each with its text and firing
 * time. EarningsFull, DailyReward and MissionNearlyDone take their figures as arguments and give
 * nullopt when there is nothing to announce; CalendarNow reads the live session to fill the
 * Calendar that DailyReward takes. OnePerDay thins a ranked list of such plans.
 */
#include "game/app/StateReminders.h"

#include <algorithm>
#include <limits>

#include "game/common/MathHelper.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/LoginCalendar.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/save/GameDatas.h"
#include "game/save/SavedDatas.h"
#include "game/session/GameFlow.h"
#include "game/session/Session.h"

namespace Nimbo::StateReminders {
namespace {

constexpr std::uint32_t kHour = 3600;

std::uint32_t Later(std::uint32_t t, std::uint32_t seconds)
{
    // The room left is tested first because t + seconds would wrap before it could be compared; a
    // sum past the range stays at the maximum instead of becoming an early time.
    return t > std::numeric_limits<std::uint32_t>::max() - seconds ? std::numeric_limits<std::uint32_t>::max() : t + seconds;
}

std::string Coins(std::uint64_t amount) { return MathHelper::ConvertToEngineeringNotation(amount, 3, 3) + " coins"; }

} // namespace

std::optional<Planned> EarningsFull(std::uint32_t fullAt, std::uint64_t amount)
{
    if (amount == 0) return std::nullopt;
    return Planned{kFullID, "Your turrets' earnings are full", Coins(amount) + " are waiting for you", fullAt};
}

std::optional<Planned> DailyReward(std::uint32_t leftAt, const Calendar& c)
{
    if (!c.on) return std::nullopt;
    int day = 0;
    std::uint32_t fireAt = 0;
    bool item = false;
    std::uint64_t money = 0;
    if (c.owedSoft > 0 || c.owedItem) {
        day = std::max(1, c.day);
        fireAt = Later(leftAt, kHour);
        item = c.owedItem;
        money = c.owedSoft;
    } else {
        if (c.date == 0) return std::nullopt;
        fireAt = std::max(LoginCalendar::NextDayStart(c.date), Later(leftAt, kHour));
        // The day is judged at the firing time, not at leaving: someone who leaves at 23:30 UTC
        // with a reward ready is reminded at 00:30, already in the next calendar day.
        day = LoginCalendar::DueDay(c.date, c.day, LoginCalendar::DayOf(fireAt));
        if (day == 0) return std::nullopt;
        item = day == LoginCalendar::kDays && c.itemsLeft;
        money = LoginCalendar::MoneyFor(day, c.moneyPerMinute, c.baseGift);
    }
    const std::string what = item ? std::string("a new item is waiting") : Coins(money) + " are waiting";
    return Planned{kDailyID, "Your daily reward is ready",
                   "Day " + std::to_string(day) + " of " + std::to_string(LoginCalendar::kDays) + ": " + what, fireAt};
}

std::optional<Planned> MissionNearlyDone(std::uint32_t leftAt, const std::optional<MissionReminder::NearlyDone>& mission)
{
    if (!mission || mission->remaining <= 0 || mission->name.empty()) return std::nullopt;
    const std::uint32_t dayEnd = LoginCalendar::NextDayStart(LoginCalendar::DayOf(leftAt));
    // Leaving at 22:45 UTC, two hours would pass midnight, so it fires at 23:30; leaving at 23:10,
    // 23:30 is only twenty minutes off and the next check drops it.
    const std::uint32_t fireAt = std::min(Later(leftAt, 2 * kHour), dayEnd - kHour / 2);
    if (fireAt < Later(leftAt, kHour / 2)) return std::nullopt;
    return Planned{kMissionID, "A mission is nearly done",
                   "Only " + std::to_string(mission->remaining) + " more to finish \"" + mission->name + "\"", fireAt};
}

// Selection runs in rank order before the sort; sorting first would let the earlier reminder win a
// shared day. Given days 10, 10 and 9 by rank, the second is dropped and the third comes out
// first.
std::vector<Planned> OnePerDay(const std::vector<Planned>& byRank)
{
    std::vector<Planned> kept;
    for (const Planned& p : byRank) {
        const std::uint32_t day = LoginCalendar::DayOf(p.fireAt);
        if (std::none_of(kept.begin(), kept.end(), [day](const Planned& k) { return LoginCalendar::DayOf(k.fireAt) == day; }))
            kept.push_back(p);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Planned& a, const Planned& b) { return a.fireAt < b.fireAt; });
    return kept;
}

Calendar CalendarNow()
{
    GameDatas& d = Session::datas();
    const SavedDatas& saved = d.savedDatas();
    Calendar c;
    c.on = Session::config().application.enableDailyGift;
    c.date = LoginCalendar::CreditedDate(saved.loginCalendarDate, saved.lastDailyGiftDate);
    c.day = saved.loginCalendarDay;
    c.owedSoft = saved.pendingDailyGift.soft;
    // Content type 0 is an owed item too; only a negative one means none.
    c.owedItem = saved.pendingDailyGift.contentType >= 0;
    c.itemsLeft = d.HasRandomUnlockableContentRemaining();
    const GameFlow* flow = GameFlow::Current();
    c.moneyPerMinute = OfflineEarnings::GridMoneyPerMinute(flow ? flow->mergeArea : nullptr);
    c.baseGift = Session::config().meta.dailyMainCurrencyGiftValue;
    return c;
}

} // namespace Nimbo::StateReminders
