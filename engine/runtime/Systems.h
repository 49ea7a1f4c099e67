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
// A headless boot (the game's headless run, the test harness): the devices
// headless, and without a renderer the UI sized to the screen, since the UI
// would lay out for its reference size while cameras use the screen's: one
// touch must mean one point to both.
void InstallHeadlessSystems(Engine& engine);
// Releases the devices the systems opened (before the window closes SDL).
void ShutdownSystems();

} // namespace engine::platform
