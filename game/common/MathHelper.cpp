#include "game/common/MathHelper.h"
#include "engine/core/FloatChars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace Nimbo {
namespace {

constexpr std::array<std::string_view, 14> kSuffixes = {
    "", "K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du"};

// Truncation toward zero that saturates instead of overflowing; NaN is 0.
std::int64_t TruncateToInt64(float value)
{
    if (std::isnan(value)) return 0;
    if (value >= 9.2233720e18f) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720e18f) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace

std::string MathHelper::ConvertToEngineeringNotation(std::int64_t _value, int _significantNumbers, int _decimalCount,
    const engine::NumberCulture& culture)
{
    const std::string text = std::to_string(_value);
    const int sign = _value < 0 ? 1 : 0;
    const int digits = static_cast<int>(text.size()) - sign;
    if (digits <= _significantNumbers) return culture.FormatInteger(_value);

    const int lead = digits % 3 == 0 ? 3 : digits % 3;
    std::string head = text.substr(0, static_cast<std::size_t>(lead + sign));
    const int remaining = _significantNumbers - (lead + sign);
    if (remaining >= 1) {
        const int count = std::min(remaining, _decimalCount);
        if (count > 0) head += "." + text.substr(static_cast<std::size_t>(lead + sign), static_cast<std::size_t>(count));
    }
    // Read back with the invariant culture, then written in the current one,
    // which drops trailing zeros.
    float parsed = 0.f;
    engine::ParseFloat(head.data(), head.data() + head.size(), parsed);
    const auto suffix = static_cast<std::size_t>((digits - 1) / 3);
    return culture.FormatGeneral(parsed) + std::string(suffix < kSuffixes.size() ? kSuffixes[suffix] : "");
}

std::string MathHelper::ConvertToEngineeringNotation(float _value, int _significantNumbers, int _decimalCount,
    const engine::NumberCulture& culture)
{
    if (_value < static_cast<float>((_significantNumbers - _decimalCount) * 10)) return culture.FormatNumber(_value);
    return ConvertToEngineeringNotation(TruncateToInt64(_value), _significantNumbers, _decimalCount, culture);
}

} // namespace Nimbo
