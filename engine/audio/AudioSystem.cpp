#include "engine/audio/AudioSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <memory>

namespace engine::audio {
namespace {

struct State {
    Mixer mixer;
    NullAudioDevice null{mixer};
    std::unique_ptr<SdlAudioDevice> sdl;
    // The hook's own token: it expires with the engine that holds the hook.
    Engine* attached = nullptr;
    std::weak_ptr<int> hookAlive;
};

State& Get()
{
    static State state;
    return state;
}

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

void AudioSystem::Attach(Engine& engine)
{
    State& s = Get();
    if (s.attached == &engine && !s.hookAlive.expired()) return;
    auto token = std::make_shared<int>(0);
    s.hookAlive = token;
    s.attached = &engine;
    engine.AddHook(Phase::EndOfFrame, [token] { AudioSystem::Step(Time::unscaledDeltaTime()); });
}

} // namespace engine::audio
