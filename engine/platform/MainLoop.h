#pragma once
// MainLoop: drives an Engine frame by frame until it asks to quit or a limit
// is reached. Headless runs use fixed steps on a FakeClock, as fast as they
// can; SIGINT and SIGTERM end either loop through the normal quit path.

#include <functional>
#include <optional>

#include "engine/core/Engine.h"

namespace engine::platform {

struct LoopLimits {
    std::optional<long> frames;
    std::optional<double> seconds; // of game-loop (unscaled) time
};

// Installs SIGINT / SIGTERM handlers that request a normal quit.
void InstallQuitSignals();
bool QuitSignalled();

// Runs fixed 1/fps steps. onFrame runs after every frame (harness, bots).
// Returns the number of frames run.
long RunHeadless(Engine& engine, FakeClock& clock, const LoopLimits& limits, float fps = 60.f,
    const std::function<void()>& onFrame = {});

} // namespace engine::platform
