// The amount paid for time away [offline].

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/config/GameConfig.h"
#include "game/content/screens/OfflineEarningsContent.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/save/UpgradeAsset.h"

namespace {

using Nimbo::OfflineEarnings::CapHours;
using Nimbo::OfflineEarnings::Compute;

constexpr std::uint32_t kQuit = 1767225600; // 2026-01-01
constexpr std::uint32_t kMinute = 60;
constexpr std::uint32_t kHour = 3600;

TEST(GameplayOfflineEarnings, PaysHalfThePerMinuteRateForEachMinuteAwayUpToTheCap)
{
    struct Case {
        std::uint32_t away;
        int capLevel;
        std::uint64_t amount;
        std::uint32_t paid;
    };
    // 100 a minute on the grid: 50 a minute away.
    const Case cases[] = {
        {5 * kMinute - 1, 0, 0, 5 * kMinute - 1}, // under five minutes
        {5 * kMinute, 0, 250, 5 * kMinute},
        {90, 0, 0, 90},
        {kHour, 0, 3000, kHour},
        {kHour + 30, 0, 3025, kHour + 30}, // seconds count
        {4 * kHour, 0, 12000, 4 * kHour},
        {10 * kHour, 0, 12000, 4 * kHour}, // capped at 4 h
        {10 * kHour, 1, 18000, 6 * kHour},
        {10 * kHour, 3, 30000, 10 * kHour},
        {30 * 24 * kHour, 4, 36000, 12 * kHour},
        {30 * 24 * kHour, 50, 36000, 12 * kHour}, // 12 h at most
    };
    // Each row is sent as kQuit plus the seconds away. Ten hours at cap level 1 is cut to 6 h, so
    // 360 minutes at 50 give 18000. In the rows under five minutes secondsPaid still equals the
    // time away, so only a zero amount shows that nothing is owed.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.away << " s away, cap level " << c.capLevel);
        const auto offer = Compute(100.0, kQuit, kQuit + c.away, c.capLevel);
        EXPECT_EQ(offer.amount, c.amount);
        EXPECT_EQ(offer.secondsAway, c.away);
        EXPECT_EQ(offer.secondsPaid, c.paid);
    }
}

TEST(GameplayOfflineEarnings, AClockSetBackOrNoQuitPaysNothing)
{
    // A second back, a day back, no time at all and a zeroed clock. The times are unsigned, so a
    // plain now - quit would wrap for kQuit - 1 to 4294967295 s and pay the full cap.
    for (std::uint32_t now : {kQuit - 1, kQuit - 24 * kHour, kQuit, 0u}) {
        const auto offer = Compute(1e6, kQuit, now, 4);
        EXPECT_EQ(offer.amount, 0u) << now;
        EXPECT_EQ(offer.secondsAway, 0u) << now;
    }
    // A quit time of 0 means there was none. It must not be read as an absence that began in 1970.
    EXPECT_EQ(Compute(1e6, 0, kQuit, 0).amount, 0u) << "never quit: a first launch";
}

TEST(GameplayOfflineEarnings, AJumpToTheEndOfTimePaysTheCapAndOddRatesPayNothing)
{
    // The gap is 4294967294 s, yet 14400 s are paid: 240 minutes at 50 make 12000.
    const auto far = Compute(100.0, 1, std::numeric_limits<std::uint32_t>::max(), 0);
    EXPECT_EQ(far.secondsPaid, 4 * kHour);
    EXPECT_EQ(far.amount, 12000u);
    // NaN compares false with every number, so a guard written as rate <= 0 would let it through.
    for (double rate : {0.0, -5.0, std::nan("")}) EXPECT_EQ(Compute(rate, kQuit, kQuit + kHour, 0).amount, 0u) << rate;
    // An hour at this rate is 3e31 coins, beyond 64 bits. Converting such a double to an integer
    // is undefined in C++, so the amount has to saturate first.
    EXPECT_EQ(Compute(1e30, kQuit, kQuit + kHour, 0).amount, std::numeric_limits<std::uint64_t>::max());
    // Half of 0.9 over ten minutes is 4.5, paid as 4.
    EXPECT_EQ(Compute(0.9, kQuit, kQuit + 10 * kMinute, 0).amount, 4u) << "whole coins, rounded down";
}

TEST(GameplayOfflineEarnings, TheCapUpgraderEntryShowsTheCapTheRuleApplies)
{
    // A negative level counts as level 0.
    EXPECT_EQ(CapHours(-3), 4);
    const Nimbo::UpgraderConfig entry = Nimbo::Content::OfflineCapUpgrader();
    ASSERT_TRUE(entry.upgradeAsset);
    EXPECT_EQ(entry.upgradeAsset->upgradeName(), Nimbo::OfflineEarnings::kCapUpgrade);
    EXPECT_FALSE(entry.isInfinite);
    // The card computes its value linearly while the rule uses CapHours, so both must give 4, 6,
    // 8, 10 and 12 hours for levels 0 to 4.
    for (int level = 0; level <= 4; ++level)
        EXPECT_FLOAT_EQ(entry.baseValue + entry.valueIncrease * static_cast<float>(level), static_cast<float>(CapHours(level))) << level;
    EXPECT_FLOAT_EQ(entry.maxValue, 12.f) << "maxed exactly when the cap stops growing";
    // Level 3 shows 10 h, so level 4 is the first to reach the maximum.
    EXPECT_LT(entry.baseValue + entry.valueIncrease * 3.f, entry.maxValue);
}

} // namespace
