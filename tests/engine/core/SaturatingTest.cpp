/*
 * Checks SaturatingMul for unsigned 64-bit and for signed int, with factors just inside and past
 * the range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Saturating.h"

// Products past the type stop at its limit, on the side the sign says.
TEST(CoreSaturating, ProductsStopAtTheLimit)
{
    constexpr auto kU64 = std::numeric_limits<std::uint64_t>::max();
    struct U {
        std::uint64_t a, b, product;
    };
    // The 64-bit maximum divides by 5 exactly, so the third case gives the maximum without
    // overflow and the fourth is the first to pass it.
    for (const U c : {U{0, kU64, 0}, U{5, 3, 15}, U{kU64 / 5, 5, kU64 / 5 * 5}, U{kU64 / 5 + 1, 5, kU64}, U{kU64, kU64, kU64}}) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(engine::SaturatingMul(c.a, c.b), c.product);
    }
    constexpr auto kMax = std::numeric_limits<int>::max();
    constexpr auto kMin = std::numeric_limits<int>::min();
    struct S {
        int a, b, product;
    };
    // kMin times -1 is one more than kMax, so it stops at kMax.
    for (const S c : {S{-4, 5, -20}, S{kMax, 2, kMax}, S{kMax, -2, kMin}, S{kMin, -1, kMax}, S{kMin, 2, kMin}}) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(engine::SaturatingMul(c.a, c.b), c.product);
    }
}
