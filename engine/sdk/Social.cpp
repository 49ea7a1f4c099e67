/*
 * Keeps the SDK's started flag and activation count in file-level state, changed by a callback
 * that Initialize queues on MainThread. Activations before that callback runs are not counted.
 */
#include "engine/sdk/Social.h"

#include "engine/sdk/MainThread.h"

#include <utility>

namespace engine::sdk {
namespace {
bool g_initialized = false;
int g_activations = 0;
int g_generation = 0;
} // namespace

void Social::Initialize(std::function<void()> onInitComplete)
{
    // The captured generation makes a start queued before Reset do nothing when it is delivered
    // later.
    MainThread::Post([generation = g_generation, done = std::move(onInitComplete)] {
        if (generation != g_generation) return;
        g_initialized = true;
        if (done) done();
    });
}

bool Social::IsInitialized() { return g_initialized; }

void Social::ActivateApp()
{
    if (g_initialized) ++g_activations;
}

int Social::ActivationCount() { return g_activations; }

void Social::Reset()
{
    g_initialized = false;
    g_activations = 0;
    ++g_generation;
}

} // namespace engine::sdk
