#pragma once
// One sender for every analytics event of the game: each event reaches the
// engine's analytics service and the publisher's analytics SDK.

#include "engine/sdk/Analytics.h"

#include <string_view>

namespace Nimbo {

using AnalyticsProperties = engine::sdk::AnalyticsProperties;

class AnalyticsManager {
public:
    static void SendEvent(std::string_view eventName);
    // forceSending asks the publisher's SDK to send its buffer at once.
    static void SendEvent(std::string_view eventName, const AnalyticsProperties& properties, bool forceSending);
};

} // namespace Nimbo
