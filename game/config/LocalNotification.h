#pragma once
// One re-engagement reminder as the game asks for it. Times are absolute
// (UTC); the device shows them in its own time zone.

#include "engine/core/Clock.h"

#include <string>

namespace Nimbo {

struct LocalNotification {
    std::string ID;
    std::string title;
    std::string iosSubTitle; // another platform's; never set here
    std::string content;
    engine::UtcTime scheduledTime{};

    bool operator==(const LocalNotification&) const = default;
};

} // namespace Nimbo
