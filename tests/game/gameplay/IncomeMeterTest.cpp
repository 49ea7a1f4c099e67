// What a world's shots paid over its last two minutes of play [income].

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/gameplay/IncomeMeter.h"

namespace {

using Nimbo::IncomeMeter;

TEST(GameplayIncomeMeter, PerMinuteIsWhatWasPaidOverThePlaySoFarUpToTwoMinutes)
{
    struct Step {
        double seconds;       // play before the payment
        std::uint64_t amount; // then paid
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        double after; // play after the last payment
        double perMinute;
    };
    // The rate is the money still in the window divided by the play time, counted up to two
    // minutes. In the fifth row the 9000 is 150 s old and gone, so 2400 over two minutes gives
    // 1200.
    const Case cases[] = {
        {"nothing played", {}, 0.0, 0.0},
        {"a minute of play", {{30.0, 600}, {30.0, 600}}, 0.0, 1200.0},
        {"half a minute counts as half", {{30.0, 300}}, 0.0, 600.0},
        {"two minutes exactly", {{60.0, 1200}, {59.5, 1200}}, 0.5, 1200.0},
        {"a payment older than the window is gone", {{1.0, 9000}, {150.0, 2400}}, 0.0, 1200.0},
        {"a long spell of play forgets everything", {{1.0, 9000}}, 1000.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IncomeMeter meter;
        for (const Step& s : c.steps) {
            meter.Advance(s.seconds);
            meter.Paid(s.amount);
        }
        meter.Advance(c.after);
        // One percent of slack, plus a tiny fixed amount because one percent of zero would leave
        // none.
        EXPECT_NEAR(meter.PerMinute(), c.perMinute, c.perMinute * 0.01 + 1e-9);
    }
}

TEST(GameplayIncomeMeter, ManySmallStepsAgeTheWindowAsOneLongOne)
{
    IncomeMeter stepped, jumped;
    stepped.Paid(6000);
    jumped.Paid(6000);
    // 6000 frames make 100 s, and 6000 paid over 100 s is 3600 a minute.
    for (int frame = 0; frame < 60 * 100; ++frame) stepped.Advance(1.0 / 60.0);
    jumped.Advance(100.0);
    EXPECT_NEAR(stepped.PerMinute(), 3600.0, 1.0);
    EXPECT_NEAR(jumped.PerMinute(), 3600.0, 1.0);
    // Another 30 s puts the payment past the 120 s window on both meters.
    for (int frame = 0; frame < 60 * 30; ++frame) stepped.Advance(1.0 / 60.0);
    jumped.Advance(30.0);
    EXPECT_EQ(stepped.PerMinute(), 0.0) << "paid 130 s of play ago";
    EXPECT_EQ(jumped.PerMinute(), 0.0);
}

TEST(GameplayIncomeMeter, PausedOrBrokenTimeAgesNothing)
{
    IncomeMeter meter;
    meter.Advance(60.0);
    meter.Paid(1200);
    // NaN is false in every ordered comparison, so a check for values at or below zero does not
    // catch it. After all four calls the minute of play and its 1200 must stand unchanged.
    for (double bad : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        meter.Advance(bad);
    EXPECT_NEAR(meter.PerMinute(), 1200.0, 1e-6);
}

} // namespace
