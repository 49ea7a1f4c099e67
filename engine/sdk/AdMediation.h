#pragma once
// AdMediation: the ad-mediation SDK, simulated. Units load (after a short
// latency) and become ready; showing a ready unit plays a placeholder video
// that by default is watched to its end and earns its reward. Every answer
// comes later on the main thread (MainThread), as from the real SDK. Tests
// script the outcomes: load failures, display failures, an error raised by
// the show call, and the viewer's click, reward and close.

#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string placement;
    std::string networkName;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

namespace AdMediation {
void SetSdkKey(std::string_view key);
const std::string& sdkKey();
void InitializeSdk();
bool IsInitialized();

void LoadRewardedAd(const std::string& adUnitId);
bool IsRewardedAdReady(const std::string& adUnitId);
// The returned error is the SDK raising one (bad state, bad arguments);
// a unit that is not ready answers through the display-failed notification.
std::optional<AdError> ShowRewardedAd(const std::string& adUnitId, const std::string& placement);

inline Event<> onSdkInitialized;
inline Event<const std::string&, const AdInfo&> onRewardedAdLoaded;
inline Event<const std::string&, const AdError&> onRewardedAdLoadFailed;
inline Event<const std::string&, const AdInfo&> onRewardedAdDisplayed;
inline Event<const std::string&, const AdError&, const AdInfo&> onRewardedAdDisplayFailed;
inline Event<const std::string&, const AdInfo&> onRewardedAdClicked;
inline Event<const std::string&, const AdInfo&> onRewardedAdHidden;
inline Event<const std::string&, const AdReward&, const AdInfo&> onRewardedAdReceivedReward;

namespace Simulation {
void SetLoadLatency(double realSeconds);
// Outcomes of the next loads of a unit (true = loaded); then loads succeed.
void QueueLoadResults(const std::string& adUnitId, std::vector<bool> results);
void FailNextDisplay(const std::string& adUnitId);
void RaiseOnNextShow(std::string message);
// With auto-watch on (the default) a shown video plays for videoSeconds of
// real time, earns its reward and closes; off, the calls below drive it.
void SetAutoWatch(bool autoWatch, double videoSeconds = 2.0);
bool IsShowing();
const std::string& showingPlacement();
void Click();
void EarnReward();
void Close();
int loadRequestCount(const std::string& adUnitId);
} // namespace Simulation
} // namespace AdMediation

} // namespace engine::sdk
