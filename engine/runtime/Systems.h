#pragma once
// Systems: opens the devices of an engine's systems (the engine itself
// creates the systems and runs them; see EngineSystems). The game binary and
// the test harness both call this, so tests run the same frame as the game.

#include "engine/core/Engine.h"

namespace engine::platform {

struct SystemsOptions {
    bool headless = true;
};

// Opens the audio device unless headless (it then mixes on the null device).
void InstallSystems(Engine& engine, const SystemsOptions& options = {});
// Releases the devices the systems opened (before the window closes SDL).
void ShutdownSystems();

} // namespace engine::platform
