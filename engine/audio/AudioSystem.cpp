/*
 * Keeps one mixer and both of its possible outputs in a function-local static, built on first use,
 * and sends a step to the SDL device while one is open, otherwise to the null device.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/ContextReset.h"
#include "engine/core/Log.h"

#include <memory>

namespace engine::audio {
namespace {

struct State {
    // Declared first so that it is destroyed last: the null device holds a reference to it and the
    // SDL device is opened on it.
    Mixer mixer;
    NullAudioDevice null{mixer};
    std::unique_ptr<SdlAudioDevice> sdl;
};

State& Get()
{
    static State state;
    return state;
}

// The mixer lives with the audio device, which outlasts an engine; the
// volumes a game set do not.
const ContextReset kGroupVolumes{[] { Get().mixer.ResetGroupVolumes(); }};

} // namespace

Mixer& AudioSystem::mixer()
{
    return Get().mixer;
}

NullAudioDevice* AudioSystem::nullDevice()
{
    State& s = Get();
    return s.sdl ? nullptr : &s.null;
}

void AudioSystem::Open(bool headless)
{
    State& s = Get();
    if (headless || s.sdl) return;
    std::string error;
    s.sdl = SdlAudioDevice::Open(s.mixer, error);
    if (!s.sdl) Log::Warning("Audio: no audio device could be opened (" + error + "); mixing silently instead");
}

void AudioSystem::Close()
{
    Get().sdl.reset();
}

void AudioSystem::Step(double seconds)
{
    State& s = Get();
    if (s.sdl) s.sdl->Step(seconds);
    else s.null.Step(seconds);
}

} // namespace engine::audio
