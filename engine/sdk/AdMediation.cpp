/*
 * Simulates rewarded ads with a small state machine for each ad unit, all of it kept in one global
 * Sdk object. Loading takes a unit from Empty through Loading to Ready, and showing it spends it,
 * so it must be loaded again. Initialising, loading and showing queue their events through Later,
 * while Click, EarnReward and Close raise theirs before they return. Reward and Hide act on the ad
 * on screen, whether the auto-watch timer or a Simulation function calls them.
 */
#include "engine/sdk/AdMediation.h"

#include "engine/sdk/MainThread.h"

#include <deque>
#include <map>
#include <utility>

namespace engine::sdk {
namespace {

enum class UnitState { Empty, Loading, Ready };

struct Unit {
    UnitState state = UnitState::Empty;
    // Scripted outcomes, one taken from the front by each load that starts; when empty, the load
    // succeeds.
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
    // Set from InitializeSdk until its queued answer runs, so a second call in between cannot
    // queue onSdkInitialized twice.
    bool initializing = false;
    double loadLatency = 0.5;
    bool autoWatch = true;
    double videoSeconds = 2.0;
    std::optional<std::string> raiseOnNextShow;
    std::map<std::string, Unit, std::less<>> units;
    Showing showing;
    int generation = 0;
};
Sdk g;

// Answers of an earlier Reset are dropped, not delivered to the new run.
void Later(double seconds, std::function<void()> answer)
{
    MainThread::PostAfter(seconds, [generation = g.generation, answer = std::move(answer)] {
        if (generation == g.generation) answer();
    });
}

AdInfo InfoFor(const std::string& unit, const std::string& placement) { return {unit, placement, "Simulated"}; }

void Hide()
{
    if (!g.showing.active) return;
    AdInfo info = g.showing.info;
    // Cleared before the event is raised, so a listener already sees no ad showing and may show
    // the next one from its handler. That is why info is copied first.
    g.showing = Showing{};
    AdMediation::onRewardedAdHidden.Invoke(info.adUnitIdentifier, info);
}

void Reward()
{
    if (!g.showing.active || g.showing.rewarded) return;
    // Marked before the event, so a listener that calls EarnReward again is stopped by the check
    // above.
    g.showing.rewarded = true;
    AdMediation::onRewardedAdReceivedReward.Invoke(g.showing.info.adUnitIdentifier, AdReward{"reward", 1}, g.showing.info);
}

} // namespace

void AdMediation::SetSdkKey(std::string_view key) { g.key = std::string(key); }
const std::string& AdMediation::sdkKey() { return g.key; }

void AdMediation::InitializeSdk()
{
    if (g.initialized || g.initializing) return;
    g.initializing = true;
    // Even with no delay the flag flips only when the queued answer runs; a load requested before
    // that fails with code -1.
    Later(0.0, [] {
        g.initializing = false;
        g.initialized = true;
        onSdkInitialized.Invoke();
    });
}

bool AdMediation::IsInitialized() { return g.initialized; }

void AdMediation::LoadRewardedAd(const std::string& adUnitId)
{
    Unit& unit = g.units[adUnitId];
    // Counted ahead of the early returns, so requests made while loading or before initialisation
    // show up in loadRequestCount too.
    ++unit.loadRequests;
    // A request during a running load gets no answer of its own: two quick calls end in one loaded
    // or load-failed event.
    if (unit.state == UnitState::Loading) return;
    if (!g.initialized || adUnitId.empty()) {
        Later(0.0, [adUnitId] { onRewardedAdLoadFailed.Invoke(adUnitId, AdError{-1, "SDK not initialised or no unit"}); });
        return;
    }
    unit.state = UnitState::Loading;
    bool success = true;
    // The outcome is fixed when the load starts, not when the latency ends. With {false, true}
    // queued, the first load fails with 204, the second succeeds, and so do those after it.
    if (!unit.loadResults.empty()) {
        success = unit.loadResults.front();
        unit.loadResults.pop_front();
    }
    Later(g.loadLatency, [adUnitId, success] {
        Unit& u = g.units[adUnitId];
        u.state = success ? UnitState::Ready : UnitState::Empty;
        if (success) onRewardedAdLoaded.Invoke(adUnitId, InfoFor(adUnitId, ""));
        else onRewardedAdLoadFailed.Invoke(adUnitId, AdError{204, "No fill"});
    });
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId)
{
    auto it = g.units.find(adUnitId);
    return g.initialized && it != g.units.end() && it->second.state == UnitState::Ready;
}

std::optional<AdError> AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement)
{
    // Checked before anything else, so the scripted error comes back even from an uninitialised
    // SDK, and a ready unit stays ready.
    if (g.raiseOnNextShow) {
        AdError error{-2, *g.raiseOnNextShow};
        g.raiseOnNextShow.reset();
        return error;
    }
    if (!g.initialized) return AdError{-1, "SDK not initialised"};
    if (g.showing.active) return AdError{-3, "An ad is already showing"};
    Unit& unit = g.units[adUnitId];
    AdInfo info = InfoFor(adUnitId, placement);
    if (unit.state != UnitState::Ready || unit.failNextDisplay) {
        // A scripted failure uses up the ready ad as well. The first show to get here clears the
        // flag, even if the unit was not ready anyway.
        unit.failNextDisplay = false;
        unit.state = UnitState::Empty;
        Later(0.0, [adUnitId, info] { onRewardedAdDisplayFailed.Invoke(adUnitId, AdError{-23, "Display failed"}, info); });
        return std::nullopt;
    }
    unit.state = UnitState::Empty;
    g.showing = Showing{true, false, info, g.showing.token + 1};
    Later(0.0, [adUnitId, info] { onRewardedAdDisplayed.Invoke(adUnitId, info); });
    if (g.autoWatch) {
        Later(g.videoSeconds, [token = g.showing.token] {
            if (!g.showing.active || g.showing.token != token) return;
            // Reward must come before Hide, which clears the showing state; without an active ad
            // Reward does nothing.
            Reward();
            Hide();
        });
    }
    return std::nullopt;
}

void AdMediation::Simulation::Reset()
{
    // The counter has to survive the wipe. An answer queued under 0 finds 1 after the first Reset
    // and is dropped; if the counter went back to 0 it would match and run.
    const int generation = g.generation + 1;
    g = Sdk{};
    g.generation = generation;
}

void AdMediation::Simulation::SetLoadLatency(double realSeconds) { g.loadLatency = realSeconds; }

void AdMediation::Simulation::QueueLoadResults(const std::string& adUnitId, std::vector<bool> results)
{
    auto& queue = g.units[adUnitId].loadResults;
    queue.insert(queue.end(), results.begin(), results.end());
}

void AdMediation::Simulation::FailNextDisplay(const std::string& adUnitId) { g.units[adUnitId].failNextDisplay = true; }
void AdMediation::Simulation::RaiseOnNextShow(std::string message) { g.raiseOnNextShow = std::move(message); }

void AdMediation::Simulation::SetAutoWatch(bool autoWatch, double videoSeconds)
{
    // Both values are read when an ad is shown, so a video already playing keeps the timer it
    // started with.
    g.autoWatch = autoWatch;
    g.videoSeconds = videoSeconds;
}

bool AdMediation::Simulation::IsShowing() { return g.showing.active; }
const std::string& AdMediation::Simulation::showingPlacement() { return g.showing.info.placement; }

void AdMediation::Simulation::Click()
{
    if (g.showing.active) onRewardedAdClicked.Invoke(g.showing.info.adUnitIdentifier, g.showing.info);
}

void AdMediation::Simulation::EarnReward() { Reward(); }
void AdMediation::Simulation::Close() { Hide(); }

int AdMediation::Simulation::loadRequestCount(const std::string& adUnitId)
{
    // Uses find rather than operator[], so asking about an unknown unit gives 0 without creating
    // it.
    auto it = g.units.find(adUnitId);
    return it == g.units.end() ? 0 : it->second.loadRequests;
}

} // namespace engine::sdk
