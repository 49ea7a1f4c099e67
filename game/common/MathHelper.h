#pragma once
// Number formatting shared by every money, price and counter display.

#include <concepts>
#include <cstdint>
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

    // Balances are unsigned 64-bit: read up to their largest value, 18.4Qi.
    static std::string ConvertToEngineeringNotation(std::uint64_t _value, int _significantNumbers, int _decimalCount,
        const engine::NumberCulture& culture = engine::NumberCulture::Current());

    // A counter's value truncated to a whole number, saturating at the
    // limits of the signed and unsigned 64-bit ranges; NaN reads 0.
    static std::string ConvertWholeToEngineeringNotation(double _value, int _significantNumbers, int _decimalCount,
        const engine::NumberCulture& culture = engine::NumberCulture::Current());

    // Any other integer takes the route of its signedness.
    template <std::integral T>
        requires(!std::same_as<T, std::int64_t> && !std::same_as<T, std::uint64_t> && !std::same_as<T, bool>)
    static std::string ConvertToEngineeringNotation(T _value, int _significantNumbers, int _decimalCount,
        const engine::NumberCulture& culture = engine::NumberCulture::Current())
    {
        if constexpr (std::unsigned_integral<T>)
            return ConvertToEngineeringNotation(static_cast<std::uint64_t>(_value), _significantNumbers, _decimalCount, culture);
        else
            return ConvertToEngineeringNotation(static_cast<std::int64_t>(_value), _significantNumbers, _decimalCount, culture);
    }
};

} // namespace Nimbo
