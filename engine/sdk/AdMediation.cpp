/*
 * Simulates a rewarded-ad service whose state lives in the current engine context. InitializeSdk
 * has to have answered before a load can succeed or a show can start. A load takes a unit from
 * Empty through Loading to Ready, a show spends that readiness, and reward, click and close then
 * act on the one shared Showing record. Initialisation, load and display answers are posted
 * through Later, while the reward, click and close events fire inside the call that causes them.
 */
#include "engine/sdk/AdMediation.h"

#include "engine/core/ContextState.h"

#include "engine/sdk/MainThread.h"

#include <deque>
#include <map>
#include <utility>

namespace engine::sdk {
namespace {

enum class UnitState { Empty, Loading, Ready };

struct Unit {
    UnitState state = UnitState::Empty;
    std::deque<bool> loadResults;
    bool failNextDisplay = false;
    int loadRequests = 0;
};

struct Showing {
    bool active = false;
    bool rewarded = false;
    AdInfo info;
    int token = 0;
};

struct Sdk {
    std::string key;
    bool initialized = false;
    bool initializing = false;
    double loadLatency = 0.5;
    bool autoWatch = true;
    double videoSeconds = 2.0;
    std::optional<std::string> raiseOnNextShow;
    std::map<std::string, Unit, std::less<>> units;
    Showing showing;
};
Sdk& G() { return ContextState::State<Sdk>(); }

// The answer waits in the context's queue: it dies with the run that asked.
void Later(double seconds, std::function<void()> answer) { MainThread::PostAfter(seconds, std::move(answer)); }

AdInfo InfoFor(const std::string& unit, const std::string& placement) { return {unit, placement, "Simulated"}; }

// Copies the info out and clears the record before the event, so a handler already finds nothing
// showing and can start another ad.
void Hide()
{
    if (!G().showing.active) return;
    AdInfo info = G().showing.info;
    G().showing = Showing{};
    AdMediation::onRewardedAdHidden.Invoke(info.adUnitIdentifier, info);
}

void Reward()
{
    if (!G().showing.active || G().showing.rewarded) return;
    // Set before the event, so a handler that asks for the reward again does not get it twice.
    G().showing.rewarded = true;
    AdMediation::onRewardedAdReceivedReward.Invoke(G().showing.info.adUnitIdentifier, AdReward{"reward", 1}, G().showing.info);
}

} // namespace

void AdMediation::SetSdkKey(std::string_view key) { G().key = std::string(key); }
const std::string& AdMediation::sdkKey() { return G().key; }

void AdMediation::InitializeSdk()
{
    if (G().initialized || G().initializing) return;
    G().initializing = true;
    Later(0.0, [] {
        // Both flags change before the event, so a handler may request a load straight away.
        G().initializing = false;
        G().initialized = true;
        onSdkInitialized.Invoke();
    });
}

bool AdMediation::IsInitialized() { return G().initialized; }

void AdMediation::LoadRewardedAd(const std::string& adUnitId)
{
    Unit& unit = G().units[adUnitId];
    ++unit.loadRequests;
    // A request made during a load is counted but gets no answer of its own; the load already
    // running answers for both.
    if (unit.state == UnitState::Loading) return;
    if (!G().initialized || adUnitId.empty()) {
        Later(0.0, [adUnitId] { onRewardedAdLoadFailed.Invoke(adUnitId, AdError{-1, "SDK not initialised or no unit"}); });
        return;
    }
    unit.state = UnitState::Loading;
    bool success = true;
    // The scripted result is taken when the load starts, not when it answers. With {false, true}
    // queued, the first load fails with 204, the second succeeds, and later ones succeed by
    // default.
    if (!unit.loadResults.empty()) {
        success = unit.loadResults.front();
        unit.loadResults.pop_front();
    }
    Later(G().loadLatency, [adUnitId, success] {
        Unit& u = G().units[adUnitId];
        // The state changes before the event, so a loaded handler can show the unit at once.
        u.state = success ? UnitState::Ready : UnitState::Empty;
        if (success) onRewardedAdLoaded.Invoke(adUnitId, InfoFor(adUnitId, ""));
        else onRewardedAdLoadFailed.Invoke(adUnitId, AdError{204, "No fill"});
    });
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId)
{
    // Unlike operator[], find adds no entry for a unit that was merely asked about.
    auto it = G().units.find(adUnitId);
    return G().initialized && it != G().units.end() && it->second.state == UnitState::Ready;
}

std::optional<AdError> AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement)
{
    // The scripted error is checked first and used up by this call, so it comes back even before
    // initialisation or while another ad shows.
    if (G().raiseOnNextShow) {
        AdError error{-2, *G().raiseOnNextShow};
        G().raiseOnNextShow.reset();
        return error;
    }
    if (!G().initialized) return AdError{-1, "SDK not initialised"};
    if (G().showing.active) return AdError{-3, "An ad is already showing"};
    Unit& unit = G().units[adUnitId];
    AdInfo info = InfoFor(adUnitId, placement);
    if (unit.state != UnitState::Ready || unit.failNextDisplay) {
        unit.failNextDisplay = false;
        unit.state = UnitState::Empty;
        Later(0.0, [adUnitId, info] { onRewardedAdDisplayFailed.Invoke(adUnitId, AdError{-23, "Display failed"}, info); });
        return std::nullopt;
    }
    unit.state = UnitState::Empty;
    G().showing = Showing{true, false, info, G().showing.token + 1};
    Later(0.0, [adUnitId, info] { onRewardedAdDisplayed.Invoke(adUnitId, info); });
    if (G().autoWatch) {
        Later(G().videoSeconds, [token = G().showing.token] {
            if (!G().showing.active || G().showing.token != token) return;
            // Reward has to come first, since it does nothing once Hide has cleared the record. If
            // the reward was already earned, only the close takes effect.
            Reward();
            Hide();
        });
    }
    return std::nullopt;
}

void AdMediation::Simulation::SetLoadLatency(double realSeconds) { G().loadLatency = realSeconds; }

void AdMediation::Simulation::QueueLoadResults(const std::string& adUnitId, std::vector<bool> results)
{
    auto& queue = G().units[adUnitId].loadResults;
    queue.insert(queue.end(), results.begin(), results.end());
}

void AdMediation::Simulation::FailNextDisplay(const std::string& adUnitId) { G().units[adUnitId].failNextDisplay = true; }
void AdMediation::Simulation::RaiseOnNextShow(std::string message) { G().raiseOnNextShow = std::move(message); }

void AdMediation::Simulation::SetAutoWatch(bool autoWatch, double videoSeconds)
{
    G().autoWatch = autoWatch;
    G().videoSeconds = videoSeconds;
}

bool AdMediation::Simulation::IsShowing() { return G().showing.active; }
const std::string& AdMediation::Simulation::showingPlacement() { return G().showing.info.placement; }

void AdMediation::Simulation::Click()
{
    if (G().showing.active) onRewardedAdClicked.Invoke(G().showing.info.adUnitIdentifier, G().showing.info);
}

void AdMediation::Simulation::EarnReward() { Reward(); }
void AdMediation::Simulation::Close() { Hide(); }

int AdMediation::Simulation::loadRequestCount(const std::string& adUnitId)
{
    auto it = G().units.find(adUnitId);
    return it == G().units.end() ? 0 : it->second.loadRequests;
}

} // namespace engine::sdk
