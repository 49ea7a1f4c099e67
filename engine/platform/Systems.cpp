#include "engine/platform/Systems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/uikit/UiSystem.h"

namespace engine::platform {

void InstallSystems(Engine& engine, const SystemsOptions& options)
{
    audio::AudioSystem::Open(options.headless);
    audio::AudioSystem::Attach(engine);
    tween::TweenManager::Get().KillAll();
    engine.AddHook(Phase::GameTweens, [] { tween::TweenManager::Get().UpdateGameTime(Time::deltaTime()); });
    engine.AddHook(Phase::RealTweens, [] { tween::TweenManager::Get().UpdateRealTime(Time::unscaledDeltaTime()); });
    engine.AddFreeListener([](const void* target) { tween::TweenManager::Get().Kill(target); });
    // The UI joins now, so its frame is recorded before the renderer draws it.
    ui::UiSystem::Get();
}

} // namespace engine::platform

namespace engine::platform {

void ShutdownSystems() { audio::AudioSystem::Close(); }

} // namespace engine::platform
