#pragma once
// std::bit_cast for the one use we have (float bits); the web build's standard
// library (libc++ 13) has no std::bit_cast yet.

#include <cstring>
#include <type_traits>

namespace engine {

template <class To, class From>
To BitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

} // namespace engine
