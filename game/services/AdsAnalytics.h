#pragma once
// The rewarded-video analytics events shared by the ads agents.

#include <string>

namespace AdsManagement {

// "video_ads_available", "video_ads_started" and "video_ads_watch" all carry
// ad_type, placement, result and connection, never with forced sending.
void SendRewardedVideoEvent(const char* eventName, const std::string& placement, const char* result);

} // namespace AdsManagement
