#include "engine/runtime/Systems.h"

#include "engine/audio/AudioSystem.h"

namespace engine::platform {

void InstallSystems(Engine&, const SystemsOptions& options) { audio::AudioSystem::Open(options.headless); }

void ShutdownSystems() { audio::AudioSystem::Close(); }

} // namespace engine::platform
