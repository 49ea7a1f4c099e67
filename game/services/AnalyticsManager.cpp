/*
 * Hands each event to the engine's service first, then to the publisher's.
 */
#include "game/services/AnalyticsManager.h"

namespace Nimbo {

void AnalyticsManager::SendEvent(std::string_view eventName)
{
    engine::sdk::EngineAnalytics::CustomEvent(eventName);
    engine::sdk::PublisherAnalytics::ReportEvent(eventName);
}

void AnalyticsManager::SendEvent(std::string_view eventName, const AnalyticsProperties& properties, bool forceSending)
{
    engine::sdk::EngineAnalytics::CustomEvent(eventName, properties);
    engine::sdk::PublisherAnalytics::ReportEvent(eventName, properties);
    // Comes after ReportEvent so that the event just reported is part of what is flushed.
    if (forceSending) engine::sdk::PublisherAnalytics::Flush();
}

} // namespace Nimbo
