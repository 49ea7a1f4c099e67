/*
 * Opens the default SDL playback device and lets SDL pull samples from the mixer through Callback.
 * Open either returns a running device or fills `error`, undoes what it set up and returns null.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::audio {
namespace {
// A desktop with neither a sound server nor a sound card: asking SDL anyway
// makes ALSA print a screenful of errors before failing.
bool NoSoundSystem()
{
#if defined(__linux__) && !defined(__ANDROID__)
    // An explicitly chosen driver may need neither a card nor a server, so SDL gets to try it.
    if (std::getenv("SDL_AUDIODRIVER")) return false;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(dir / socket, ec)) return false;
    }
    return true;
#else
    return false;
#endif
}
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string& error)
{
    if (NoSoundSystem()) {
        error = "no sound card or sound server found";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // The rate alone may differ from the request; SDL converts the rest, so Callback can count on
    // stereo floats.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused. The mixer learns the actual rate before playback starts, or the
    // first blocks would run at the wrong pitch.
    mixer.SetOutputRate(have.freq);
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(id));
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice()
{
    SDL_CloseAudioDevice(m_id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int bytes)
{
    auto* mixer = static_cast<Mixer*>(user);
    // A stereo frame is 8 bytes, so a 4096-byte request is 512 frames.
    mixer->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace engine::audio
