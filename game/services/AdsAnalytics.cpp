/*
 * Adds the connection state, read at the moment of sending, to the caller's placement and result,
 * then passes the event to AnalyticsManager without a flush.
 */
#include "game/services/AdsAnalytics.h"

#include "engine/sdk/Reachability.h"
#include "game/services/AnalyticsManager.h"

namespace AdsManagement {

void SendRewardedVideoEvent(const char* eventName, const std::string& placement, const char* result)
{
    Nimbo::AnalyticsManager::SendEvent(eventName,
        {{"ad_type", "rewarded"},
            {"placement", placement},
            {"result", result},
            {"connection", engine::sdk::Reachability::IsOnline()}},
        false);
}

} // namespace AdsManagement
