#pragma once
// What the turrets earn while the player is away: half of what the grid made
// per minute when the player left, for the time away up to a cap (4 h, raised
// by the offline-cap upgrade to 12 h). The amount follows from the saved quit
// time, the grid and the upgrade level alone, so the save needs nothing new.
// The clock is outside input: a clock set back pays nothing, and a jump far
// forward pays no more than the cap.

#include <cstdint>
#include <string_view>

namespace Nimbo {

class MergeArea;
struct PendingOfflineEarnings;

namespace OfflineEarnings {

inline constexpr std::string_view kCapUpgrade = "OfflineCap";
inline constexpr std::uint32_t kMinimumSecondsAway = 5 * 60;
inline constexpr double kShare = 0.5;
inline constexpr int kBaseCapHours = 4;
inline constexpr int kCapHoursPerLevel = 2;
inline constexpr int kMaxCapHours = 12;

struct Offer {
    std::uint64_t amount = 0;
    std::uint32_t secondsAway = 0; // 0 when the clock went back or there was no quit
    std::uint32_t secondsPaid = 0; // the time away, at most the cap
    int capHours = kBaseCapHours;
};

// The cap at an upgrade level: 4 h, then 2 h more a level, at most 12 h.
int CapHours(int capUpgradeLevel);

// lastQuit 0 (never quit) and now at or before lastQuit pay nothing; less than
// five minutes away pays nothing either.
Offer Compute(double moneyPerMinute, std::uint32_t lastQuit, std::uint32_t now, int capUpgradeLevel);

// The grid's money per minute at normal speed and without boosts.
double GridMoneyPerMinute(const MergeArea* area);

// The clock's UTC now in the save's 32-bit seconds (a resume comes back to a
// clock that went on while the game was in the background).
std::uint32_t Now();

// An offer with what an earlier one still owes added: amounts and times sum,
// the amount saturating.
Offer WithPending(Offer offer, const PendingOfflineEarnings& pending);

// The offer for leaving at leftAt and coming back at backAt, from the live
// grid and the saved cap upgrade.
Offer WaitingFor(std::uint32_t leftAt, std::uint32_t backAt);

} // namespace OfflineEarnings
} // namespace Nimbo
