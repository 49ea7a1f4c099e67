#pragma once
// PlaySoundOptions: everything a sound can be played with, in one value, and
// the presets the game uses.

#include "game/sound/SoundManagerTracks.h"

#include "engine/audio/Mixer.h"
#include "engine/tween/Ease.h"

#include <glm/vec3.hpp>

namespace engine::audio {
class AudioSource;
}

namespace Nimbo {

struct PlaySoundOptions {
    SoundManagerTracks SoundManagerTrack = SoundManagerTracks::Sfx;
    glm::vec3 Location{0.f};
    bool Loop = false;
    float Volume = 1.f;
    int ID = 0;
    bool Fade = false;
    float FadeInitialVolume = 0.f;
    float FadeDuration = 1.f;
    engine::tween::Ease FadeEase = engine::tween::Ease::InOutSine;
    bool Persistent = false;      // kept playing across scene loads
    bool ForceKeepSource = false; // the voice is not handed back to the pool by itself
    engine::audio::AudioSource* Source = nullptr; // a voice to play on instead of a pooled one
    engine::audio::GroupId AudioGroup;           // overrides the track's group
    float Pitch = 1.f;
    float PanStereo = 0.f;
    float SpatialBlend = 0.f;
    bool SoloAllTracks = false;
    bool AutoUnSoloOnEnd = false;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    int Priority = 128;
    float ReverbZoneMix = 1.f;
    float DopplerLevel = 1.f;
    int Spread = 0;
    int RolloffMode = 0; // 0 logarithmic, 1 linear
    float MinDistance = 1.f;
    float MaxDistance = 500.f;
    float Delay = 0.f;

    static PlaySoundOptions Default() { return {}; }
    static PlaySoundOptions FadeIn()
    {
        PlaySoundOptions o;
        o.Fade = true;
        return o;
    }
    static PlaySoundOptions Keep()
    {
        PlaySoundOptions o;
        o.ForceKeepSource = true;
        return o;
    }
    static PlaySoundOptions ThreeDimensional()
    {
        PlaySoundOptions o;
        o.SpatialBlend = 1.f;
        o.RolloffMode = 1;
        o.MinDistance = 1.f;
        o.MaxDistance = 5.f;
        return o;
    }
};

} // namespace Nimbo
