#pragma once
// The reminders tied to what the player leaves behind: the turrets'
// earnings full at the moment the offline cap fills, the login calendar's
// next day ready, a mission nearly done, each with its real figure. With the
// come-back reminders they share one rule: at most one a UTC day, the more
// pressing kept (a mission ends with its day, a missed calendar day restarts
// the week).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/session/MissionReminder.h"

namespace Nimbo::StateReminders {

inline constexpr const char* kFullID = "FullNotif";
inline constexpr const char* kDailyID = "DailyNotif";
inline constexpr const char* kMissionID = "MissionNotif";

struct Planned {
    std::string ID;
    std::string title;
    std::string body;
    std::uint32_t fireAt = 0;
};

// The calendar as the player leaves it.
struct Calendar {
    bool on = false;
    std::uint32_t date = 0; // the UTC day last credited; 0: the clock has not started
    int day = 0;            // its day of the week
    std::uint64_t owedSoft = 0;
    bool owedItem = false;
    bool itemsLeft = false; // day 7 can still grant an item
    double moneyPerMinute = 0.0;
    std::uint64_t baseGift = 0;
};

// Earnings full at fullAt; none when nothing is waiting.
std::optional<Planned> EarningsFull(std::uint32_t fullAt, std::uint64_t amount);
// The next calendar day, as soon as it is ready (an hour after leaving when
// one is ready already); none while the calendar's clock has not started.
std::optional<Planned> DailyReward(std::uint32_t leftAt, const Calendar& calendar);
// Two hours after leaving, and half an hour before the missions' day ends
// at the latest; none when that leaves less than half an hour.
std::optional<Planned> MissionNearlyDone(std::uint32_t leftAt, const std::optional<MissionReminder::NearlyDone>& mission);

// The reminders kept from a list in rank order: each one whose UTC day no
// reminder before it has; the kept ones in the order they fire.
std::vector<Planned> OnePerDay(const std::vector<Planned>& byRank);

// The live game's calendar.
Calendar CalendarNow();

} // namespace Nimbo::StateReminders
