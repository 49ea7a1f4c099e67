/*
 * Opens and closes the audio device for the engine's systems, and sizes the UI to the screen when
 * no renderer is running.
 */
#include "engine/runtime/Systems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/gfx/Graphics.h"
#include "engine/platform/ScreenInfo.h"
#include "engine/uikit/UiSystem.h"

namespace engine::platform {

void InstallSystems(Engine&, const SystemsOptions& options) { audio::AudioSystem::Open(options.headless); }

void InstallHeadlessSystems(Engine& engine)
{
    InstallSystems(engine, {.headless = true});
    // With a renderer already initialised, the UI's size is left alone here.
    if (!gfx::Graphics::isInitialized()) ui::UiSystem::Get().SetScreenSize(Screen::width(), Screen::height());
}

void ShutdownSystems() { audio::AudioSystem::Close(); }

} // namespace engine::platform
