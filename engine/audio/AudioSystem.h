#pragma once
// AudioSystem: the engine's one mixer and the device it plays on. Until a
// device is opened (and in headless runs) the null device steps the mix in
// the game loop's steps, so sound keeps its timing without hardware.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine::audio {

class AudioSystem {
public:
    static Mixer& mixer();
    // The null device while no real device is open, else null.
    static NullAudioDevice* nullDevice();
    // Opens the SDL device unless headless; when that fails, logs why and keeps
    // the null device.
    static void Open(bool headless);
    // Back to the null device.
    static void Close();
    // Once per frame (the engine's systems call it) with the unscaled frame time.
    static void Step(double seconds);
};

} // namespace engine::audio
