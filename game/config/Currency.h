#pragma once
// An amount of one currency in transit (rewards, prices).

#include <cstdint>
#include <string>

namespace Nimbo {

struct Currency {
    std::string type; // a currency name, e.g. "Soft"
    std::uint64_t amount = 0;
};

} // namespace Nimbo
