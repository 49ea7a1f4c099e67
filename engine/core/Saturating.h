#pragma once
// Counters and balances that stop at their type's limit instead of wrapping
// (or, for signed types, overflowing into undefined behaviour).

#include <concepts>
#include <limits>

namespace engine {

template <std::integral T>
constexpr T SaturatingAdd(T a, T b)
{
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingMul(T a, T b)
{
    T product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

} // namespace engine
