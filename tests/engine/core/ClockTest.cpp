/*
 * Checks the conversion between Unix seconds and the system clock's time points, both inside the
 * range and at its two ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Clock.h"
#include "support/BuildSkips.h"

// Seconds beyond the clock's nanoseconds saturate instead of overflowing.
TEST(CoreClock, UnixSecondsConvertWithinTheClocksRange)
{
    SKIP_ON_WASM32("libc++'s system clock counts microseconds, so its range is not the one this checks");
    using engine::Clock::ToUnixSeconds;
    using engine::FakeClock;
    EXPECT_EQ(ToUnixSeconds(FakeClock::UtcFromUnixSeconds(0)), 0);
    EXPECT_EQ(ToUnixSeconds(FakeClock::UtcFromUnixSeconds(engine::kMaxUnixSeconds)), engine::kMaxUnixSeconds);
    // A signed 64-bit count of nanoseconds ends near 9,223,372,036 seconds, between the two bounds
    // below. 1 << 40 seconds, about 1.1 trillion, is beyond that and must land on the same top
    // value.
    const std::int64_t top = ToUnixSeconds(FakeClock::UtcFromUnixSeconds(std::numeric_limits<std::int64_t>::max()));
    EXPECT_GT(top, std::int64_t{9'000'000'000});  // past 2255
    EXPECT_LT(top, std::int64_t{9'300'000'000});  // before 2265
    EXPECT_EQ(ToUnixSeconds(FakeClock::UtcFromUnixSeconds(std::int64_t{1} << 40)), top);
    EXPECT_EQ(ToUnixSeconds(FakeClock::UtcFromUnixSeconds(std::numeric_limits<std::int64_t>::min())), -top);
}
