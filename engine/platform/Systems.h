#pragma once
// Systems: joins the engine's modules (tweens, and the others as they come)
// to an Engine's frame through its phase hooks. The game binary and the test
// harness both call this, so tests run the same frame as the game.

#include "engine/core/Engine.h"

namespace engine::platform {

struct SystemsOptions {
    bool headless = true;
};

// Hooks stay installed for the engine's life.
void InstallSystems(Engine& engine, const SystemsOptions& options = {});
// Releases the devices the systems opened (before the window closes SDL).
void ShutdownSystems();

} // namespace engine::platform
