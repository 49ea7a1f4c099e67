/*
 * Imitates an SDK start by posting the initialized flag and the caller's callback through
 * MainThread, and counts activations from then on.
 */
#include "engine/sdk/Social.h"

#include "engine/sdk/MainThread.h"

#include <utility>

#include "engine/core/ContextState.h"
namespace engine::sdk {
namespace {
struct State {
    bool initialized = false;
    int activations = 0;
    double startLatency = 0.0;
};
State& S() { return ContextState::State<State>(); }
} // namespace

void Social::Initialize(std::function<void()> onInitComplete)
{
    MainThread::PostAfter(S().startLatency, [done = std::move(onInitComplete)] {
        // Set before the callback runs, so the callback already sees IsInitialized return true.
        S().initialized = true;
        if (done) done();
    });
}

void Social::SetStartLatency(double realSeconds) { S().startLatency = realSeconds; }

bool Social::IsInitialized() { return S().initialized; }

void Social::ActivateApp()
{
    // Activations before the start report are dropped, not saved up.
    if (S().initialized) ++S().activations;
}

int Social::ActivationCount() { return S().activations; }

} // namespace engine::sdk
