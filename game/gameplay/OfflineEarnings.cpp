/*
 * Works out what the grid earned between two times. WaitingFor gathers the live rate and the saved
 * upgrade level and hands them to Compute, which depends on its arguments alone; WithPending then
 * adds an earlier unpaid offer.
 */
#include "game/gameplay/OfflineEarnings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Clock.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/Turret.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/save/GameDatas.h"
#include "game/save/SavedDatas.h"

namespace Nimbo::OfflineEarnings {

int CapHours(int capUpgradeLevel)
{
    // The constants allow levels 0 to 4: level 3 gives 4 + 2 * 3 = 10 hours, and level 9 is held
    // at 12.
    const int level = std::clamp(capUpgradeLevel, 0, (kMaxCapHours - kBaseCapHours) / kCapHoursPerLevel);
    return kBaseCapHours + kCapHoursPerLevel * level;
}

Offer Compute(double moneyPerMinute, std::uint32_t lastQuit, std::uint32_t now, int capUpgradeLevel)
{
    Offer offer;
    offer.capHours = CapHours(capUpgradeLevel);
    // Must come before the unsigned subtraction, which would wrap to a huge time if now were
    // earlier.
    if (lastQuit == 0 || now <= lastQuit) return offer;
    offer.secondsAway = now - lastQuit;
    offer.secondsPaid = std::min<std::uint32_t>(offer.secondsAway, static_cast<std::uint32_t>(offer.capHours) * 3600u);
    // Too short a stay still reports its times, with amount 0. The negated test also stops a NaN
    // rate.
    if (offer.secondsAway < kMinimumSecondsAway || !(moneyPerMinute > 0.0)) return offer;
    // At 100 a minute, 6 hours away with a 4 hour cap pays 240 minutes: 100 * 240 * 0.5 = 12000.
    const double amount = std::floor(moneyPerMinute * (offer.secondsPaid / 60.0) * kShare);
    // A grid far beyond any reachable one still pays a finite amount.
    constexpr double kMax = 1.8e19;
    // The limit lies below 2^64, so the cast stays in range.
    offer.amount = amount >= kMax ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(amount);
    return offer;
}

double GridMoneyPerMinute(const MergeArea* area)
{
    if (!area) return 0.0;
    double perSecond = 0.0;
    for (MergeObject* mo : area->GetAllCurrentMergeObjects())
        if (auto* turret = mo ? mo->GetComponent<Turret>() : nullptr) perSecond += turret->GetFixedMoneyGeneratedPerSecond();
    // What every hit really pays: the money card multiplies it.
    return perSecond * 60.0 * UpgradeRules::MoneyPerHitMultiplier();
}

std::uint32_t Now()
{
    const std::int64_t now = engine::Clock::ToUnixSeconds(engine::Clock::UtcNow());
    // A clock before 1970 becomes 0 and one past the 32-bit range stays at its top, instead of
    // wrapping.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(now, 0, std::numeric_limits<std::uint32_t>::max()));
}

Offer WithPending(Offer offer, const PendingOfflineEarnings& pending)
{
    constexpr std::uint64_t kMaxAmount = std::numeric_limits<std::uint64_t>::max();
    constexpr std::uint32_t kMaxSeconds = std::numeric_limits<std::uint32_t>::max();
    // Compared by subtraction because the sum itself could wrap. The cap hours stay those of the
    // new offer, so the summed paid time may exceed them.
    offer.amount = pending.amount > kMaxAmount - offer.amount ? kMaxAmount : offer.amount + pending.amount;
    offer.secondsAway = pending.secondsAway > kMaxSeconds - offer.secondsAway ? kMaxSeconds : offer.secondsAway + pending.secondsAway;
    offer.secondsPaid = pending.secondsPaid > kMaxSeconds - offer.secondsPaid ? kMaxSeconds : offer.secondsPaid + pending.secondsPaid;
    return offer;
}

Offer WaitingFor(std::uint32_t leftAt, std::uint32_t backAt)
{
    const int level = Session::datas().GetUpgradeLevel(std::string(kCapUpgrade));
    // Without a GameFlow the rate is 0: the times are filled in but nothing is paid.
    return Compute(GridMoneyPerMinute(GameFlow::Current() ? GameFlow::Current()->mergeArea : nullptr), leftAt, backAt, level);
}

} // namespace Nimbo::OfflineEarnings
