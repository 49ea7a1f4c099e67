#pragma once
// Number formatting shared by every money, price and counter display.

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/NumberCulture.h"

namespace Nimbo {

class MathHelper {
public:
    // 3 significant figures and 3 decimals for money ("1.23K", "12.3K",
    // "1.5B"), in the current culture. Suffixes: K M B T Qa Qi Sx Sp Oc No Dc Un Du.
    static std::string ConvertToEngineeringNotation(std::int64_t _value, int _significantNumbers, int _decimalCount,
        const engine::NumberCulture& culture = engine::NumberCulture::Current());
    // Small values keep decimals ("N" format), the rest are truncated to an integer.
    static std::string ConvertToEngineeringNotation(float _value, int _significantNumbers, int _decimalCount,
        const engine::NumberCulture& culture = engine::NumberCulture::Current());

    // Any other integer (balances are unsigned 64-bit) takes the integer
    // route; amounts beyond the signed range show as its largest value.
    template <std::integral T>
        requires(!std::same_as<T, std::int64_t> && !std::same_as<T, bool>)
    static std::string ConvertToEngineeringNotation(T _value, int _significantNumbers, int _decimalCount,
        const engine::NumberCulture& culture = engine::NumberCulture::Current())
    {
        std::int64_t v;
        if constexpr (std::unsigned_integral<T>)
            v = _value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                ? std::numeric_limits<std::int64_t>::max()
                : static_cast<std::int64_t>(_value);
        else
            v = static_cast<std::int64_t>(_value);
        return ConvertToEngineeringNotation(v, _significantNumbers, _decimalCount, culture);
    }
};

} // namespace Nimbo
