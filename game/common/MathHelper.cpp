/*
 * Turns numbers into short display text by keeping the leading digits and adding a suffix for each
 * group of three dropped. The overloads narrow their input to a signed or unsigned 64-bit integer,
 * clamping floating-point values first, and numbers with few enough digits are written whole.
 * Longer ones reach Engineering as decimal text, so digits are cut off, not rounded.
 */
#include "game/common/MathHelper.h"
#include "engine/core/FloatChars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace Nimbo {
namespace {

// Indexed by the number of three-digit groups after the leading one; 64-bit values have at most 20
// digits, so they reach index 6, "Qi".
constexpr std::array<std::string_view, 14> kSuffixes = {
    "", "K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du"};

// Truncation toward zero that saturates instead of overflowing; NaN is 0.
std::int64_t TruncateToInt64(float value)
{
    // NaN fails both comparisons below, and casting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    // As a float this literal is exactly 2^63, one past the largest signed value, so whatever
    // passes fits the cast.
    if (value >= 9.2233720e18f) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720e18f) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// The digits of a whole number, without its sign, in engineering notation.
std::string Engineering(const std::string& digitsText, bool negative, int significant, int decimals,
    const engine::NumberCulture& culture)
{
    const std::string text = (negative ? "-" : "") + digitsText;
    const int sign = negative ? 1 : 0;
    const int digits = static_cast<int>(digitsText.size());
    // One to three digits stay before the point: 5 digits give 2, 6 give 3, 7 give 1.
    const int lead = digits % 3 == 0 ? 3 : digits % 3;
    std::string head = text.substr(0, static_cast<std::size_t>(lead + sign));
    // The sign takes up a significant place too. With 3 and 3, 12345 has lead 2 and remaining 1,
    // giving "12.3", while 123456 has none left and stays "123".
    const int remaining = significant - (lead + sign);
    if (remaining >= 1) {
        const int count = std::min(remaining, decimals);
        if (count > 0) head += "." + text.substr(static_cast<std::size_t>(lead + sign), static_cast<std::size_t>(count));
    }
    // Read back with the invariant culture, then written in the current one,
    // which drops trailing zeros.
    float parsed = 0.f;
    engine::ParseFloat(head.data(), head.data() + head.size(), parsed);
    // 4 to 6 digits give 1 (K), 7 to 9 give 2 (M).
    const auto suffix = static_cast<std::size_t>((digits - 1) / 3);
    return culture.FormatGeneral(parsed) + std::string(suffix < kSuffixes.size() ? kSuffixes[suffix] : "");
}

} // namespace

std::string MathHelper::ConvertToEngineeringNotation(std::int64_t _value, int _significantNumbers, int _decimalCount,
    const engine::NumberCulture& culture)
{
    // Working on the text avoids negating the value, which would overflow for the smallest 64-bit
    // integer.
    const std::string text = std::to_string(_value);
    const bool negative = _value < 0;
    const int digits = static_cast<int>(text.size()) - (negative ? 1 : 0);
    if (digits <= _significantNumbers) return culture.FormatInteger(_value);
    return Engineering(text.substr(negative ? 1 : 0), negative, _significantNumbers, _decimalCount, culture);
}

std::string MathHelper::ConvertToEngineeringNotation(std::uint64_t _value, int _significantNumbers, int _decimalCount,
    const engine::NumberCulture& culture)
{
    constexpr auto kSignedMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The cast selects the signed overload; without it this would call itself forever.
    if (_value <= kSignedMax)
        return ConvertToEngineeringNotation(static_cast<std::int64_t>(_value), _significantNumbers, _decimalCount, culture);
    return Engineering(std::to_string(_value), false, _significantNumbers, _decimalCount, culture);
}

std::string MathHelper::ConvertWholeToEngineeringNotation(double _value, int _significantNumbers, int _decimalCount,
    const engine::NumberCulture& culture)
{
    if (std::isnan(_value)) _value = 0.0;
    // The bounds are tested from the largest down. As doubles the two positive literals round up
    // to 2^64 and 2^63, so >= catches exactly the values that the next cast could not hold.
    if (_value >= 18446744073709551615.0)
        return ConvertToEngineeringNotation(std::numeric_limits<std::uint64_t>::max(), _significantNumbers, _decimalCount, culture);
    if (_value >= 9223372036854775807.0)
        return ConvertToEngineeringNotation(static_cast<std::uint64_t>(_value), _significantNumbers, _decimalCount, culture);
    if (_value <= -9223372036854775808.0)
        return ConvertToEngineeringNotation(std::numeric_limits<std::int64_t>::min(), _significantNumbers, _decimalCount, culture);
    return ConvertToEngineeringNotation(static_cast<std::int64_t>(std::trunc(_value)), _significantNumbers, _decimalCount, culture);
}

std::string MathHelper::ConvertToEngineeringNotation(float _value, int _significantNumbers, int _decimalCount,
    const engine::NumberCulture& culture)
{
    // With 3 and 1 the limit is 20: 19.5 keeps its decimals, 20.7 becomes 20. NaN fails this test
    // and the next, and ends as 0.
    if (_value < static_cast<float>((_significantNumbers - _decimalCount) * 10)) return culture.FormatNumber(_value);
    // Past the signed range the unsigned one goes on, up to its own limit.
    if (_value >= 9.2233720e18f) {
        const std::uint64_t whole = _value >= 1.8446744e19f ? std::numeric_limits<std::uint64_t>::max()
                                                            : static_cast<std::uint64_t>(_value);
        return ConvertToEngineeringNotation(whole, _significantNumbers, _decimalCount, culture);
    }
    return ConvertToEngineeringNotation(TruncateToInt64(_value), _significantNumbers, _decimalCount, culture);
}

} // namespace Nimbo
