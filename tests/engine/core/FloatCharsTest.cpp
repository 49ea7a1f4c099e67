/*
 * Checks the engine's float formatting and parsing against the rules of std::to_chars and
 * std::from_chars. Fixed tables cover the layouts and refusals, and random bit patterns cover the
 * breadth: text must read back to the same bits and, where the library offers it, equal the
 * standard's own output. The generators have fixed seeds, so a failure repeats.
 */
#include "engine/core/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <version>

namespace {

// FormatShortest returns the end of what it wrote, and the string is built from that range, so no
// terminator is needed.
template <class T>
std::string Shortest(T v)
{
    char buf[64];
    return std::string(buf, engine::FormatShortest(buf, v));
}

// The returned ptr points into text, so a caller that uses it must keep the string alive.
template <class T>
std::from_chars_result Parse(const std::string& text, T& out)
{
    return engine::ParseFloat(text.data(), text.data() + text.size(), out);
}

// The layouts std::to_chars picks: fixed unless scientific is shorter, fixed
// on a tie, exact digits for whole numbers past the shortest ones.
TEST(CoreFloatCharsFormat, LaysOutLikeTheStandard)
{
    // 0.0001 takes 6 characters fixed and 5 as "1e-04", so scientific wins; 0.001 takes 5 either
    // way, and the tie goes to fixed. 16777217 has no float of its own and becomes 16777216 before
    // it is formatted.
    const struct {
        float value;
        const char* text;
    } floats[] = {{0.f, "0"}, {-0.f, "-0"}, {1.f, "1"}, {0.1f, "0.1"}, {1.5e10f, "1.5e+10"}, {1e-5f, "1e-05"},
        {0.0001f, "1e-04"}, {0.001f, "0.001"}, {123456.f, "123456"}, {1234567.f, "1234567"}, {16777217.f, "16777216"},
        {1e-45f, "1e-45"}, {3.4028235e38f, "3.4028235e+38"}, {-0.0035466794f, "-0.0035466794"},
        {100.f, "100"}, {1e16f, "1e+16"}};
    for (const auto& c : floats) EXPECT_EQ(Shortest(c.value), c.text) << c.text;
    // 123456789012345680000 needs 22 characters in scientific form and 21 in fixed, so fixed wins
    // and shows the exact value of the double, ending in 683968.
    const struct {
        double value;
        const char* text;
    } doubles[] = {{0.1, "0.1"}, {1e22, "1e+22"}, {123456789012345680000.0, "123456789012345683968"},
        {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"}, {1e100, "1e+100"},
        {-2.5e-100, "-2.5e-100"}};
    for (const auto& c : doubles) EXPECT_EQ(Shortest(c.value), c.text) << c.text;
    EXPECT_EQ(Shortest(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(Shortest(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(Shortest(std::numeric_limits<float>::quiet_NaN()), "nan");

    // The scientific form is used even where fixed would be shorter, with at least two exponent
    // digits: 1234.5 gives "1.2345e+03".
    char buf[64];
    EXPECT_EQ(std::string(buf, engine::FormatShortestScientific(buf, 1234.5f)), "1.2345e+03");
    EXPECT_EQ(std::string(buf, engine::FormatShortestScientific(buf, 0.f)), "0e+00");
    EXPECT_EQ(std::string(buf, engine::FormatShortestScientific(buf, -7.038531e-26f)), "-7.038531e-26");
}

// A float and a double of random bits: every class of value, NaNs and infinities too.
std::pair<float, double> RandomBits(std::mt19937_64& random)
{
    // Keeps the low 32 bits of one draw. The double gets a draw of its own, so the two values are
    // independent.
    const auto bits32 = static_cast<std::uint32_t>(random());
    float f = 0;
    std::memcpy(&f, &bits32, sizeof f);
    const std::uint64_t bits64 = random();
    double d = 0;
    std::memcpy(&d, &bits64, sizeof d);
    return {f, d};
}

// Every bit pattern class (normal, subnormal, both signs) reads back to itself.
TEST(CoreFloatCharsFormat, RoundTripsRandomBits)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        const auto [f, d] = RandomBits(random);
        // Infinities and NaNs are left out here: the text "nan" does not carry a NaN's payload, so
        // its bits could not be compared.
        if (std::isfinite(f)) {
            float back = 0;
            const std::string text = Shortest(f);
            ASSERT_EQ(Parse(text, back).ec, std::errc()) << text;
            // Compares bits, as == would accept 0 for -0.
            ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << text;
        }
        if (std::isfinite(d)) {
            double back = 0;
            const std::string text = Shortest(d);
            ASSERT_EQ(Parse(text, back).ec, std::errc()) << text;
            ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << text;
        }
    }
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has floating-point to_chars, ours gives the same text.
TEST(CoreFloatCharsFormat, MatchesTheStandardLibrary)
{
    std::mt19937_64 random(11);
    char ours[64];
    char theirs[512];
    for (int i = 0; i < 200000; ++i) {
        const auto [f, d] = RandomBits(random);
        // No isfinite filter here, so the spelling of infinities and NaNs has to match as well.
        ASSERT_EQ(std::string(ours, engine::FormatShortest(ours, f)),
            std::string(theirs, std::to_chars(theirs, theirs + sizeof theirs, f).ptr));
        ASSERT_EQ(std::string(ours, engine::FormatShortestScientific(ours, f)),
            std::string(theirs, std::to_chars(theirs, theirs + sizeof theirs, f, std::chars_format::scientific).ptr));
        ASSERT_EQ(std::string(ours, engine::FormatShortest(ours, d)),
            std::string(theirs, std::to_chars(theirs, theirs + sizeof theirs, d).ptr));
    }
}
#endif

// Reading follows std::from_chars: where it stops, what it refuses, the range.
TEST(CoreFloatCharsParse, FollowsFromChars)
{
    // consumed is how far parsing got. "1e" stops after 1 because an exponent without digits is
    // not part of the number, while "1e400" is consumed whole although its value is refused.
    const struct {
        const char* text;
        std::errc ec;
        std::size_t consumed;
        double value;
    } cases[] = {{"1.5", std::errc(), 3, 1.5}, {"-0.25e2", std::errc(), 7, -25.0}, {"00012.50e1", std::errc(), 10, 125.0},
        {".5", std::errc(), 2, 0.5}, {"5.", std::errc(), 2, 5.0}, {"1e", std::errc(), 1, 1.0},
        {"12abc", std::errc(), 2, 12.0}, {"0e999", std::errc(), 5, 0.0}, {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0}, {"e5", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0}, {"1e400", std::errc::result_out_of_range, 5, 0},
        {"1e-400", std::errc::result_out_of_range, 6, 0}};
    for (const auto& c : cases) {
        // A marker that no case yields as its value, so an untouched output can be recognised.
        double out = 42.0;
        // A named string, because res.ptr is measured against its data below.
        const std::string text = c.text;
        const auto res = Parse(text, out);
        EXPECT_EQ(res.ec, c.ec) << c.text;
        if (c.ec == std::errc::invalid_argument) continue;
        EXPECT_EQ(static_cast<std::size_t>(res.ptr - text.data()), c.consumed) << c.text;
        EXPECT_EQ(out, c.ec == std::errc() ? c.value : 42.0) << c.text << ": a refused number leaves the output alone";
    }
    // The range is that of the target type: 1e39 and 1e-50 fit a double but not a float, whose
    // largest value is about 3.4028235e38.
    float f = 0;
    EXPECT_EQ(Parse(std::string("1e39"), f).ec, std::errc::result_out_of_range);
    EXPECT_EQ(Parse(std::string("1e-50"), f).ec, std::errc::result_out_of_range);
    EXPECT_EQ(Parse(std::string("3.4028235e38"), f).ec, std::errc());
    EXPECT_EQ(Parse(std::string("inf"), f).ec, std::errc());
    EXPECT_TRUE(std::isinf(f));
    // The float nearest the text, not the double's nearest rounded again.
    EXPECT_EQ(Parse(std::string("7.038531e-26"), f).ec, std::errc());
    // The f suffix makes the expected value a float literal, converted from the decimal text
    // without a double in the source.
    EXPECT_EQ(f, 7.038531e-26f);
}

} // namespace
