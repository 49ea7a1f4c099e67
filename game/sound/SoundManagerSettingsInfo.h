#pragma once
// SoundManagerSettingsInfo: binds the settings record to the mixer (its four
// exposed decibel parameters and four groups) and loads, applies and saves it.

#include "game/sound/SoundManagerSettings.h"
#include "game/sound/SoundManagerTracks.h"

#include "engine/audio/Mixer.h"

namespace Nimbo {

class SoundManagerSettingsInfo {
public:
    static constexpr const char* m_saveFileName = "sound.settings";

    SoundManagerSettingsInfo() = default;
    virtual ~SoundManagerSettingsInfo() = default;

    engine::audio::Mixer* TargetAudioMixer = nullptr;
    engine::audio::GroupId MasterAudioMixerGroup;
    engine::audio::GroupId MusicAudioMixerGroup;
    engine::audio::GroupId SfxAudioMixerGroup;
    engine::audio::GroupId UIAudioMixerGroup;
    SoundManagerSettings Settings;

    virtual void SaveSoundSettings();
    virtual void LoadSoundSettings();
    virtual void ResetSoundSettings();
    virtual void SetTrackVolume(SoundManagerTracks track, float volume);
    virtual float GetTrackVolume(SoundManagerTracks track);
    virtual void GetTrackVolumes();
    virtual void ApplyTrackVolumes();
    virtual float NormalizedToMixerVolume(float normalizedVolume);
    virtual float MixerVolumeToNormalized(float mixerVolume);

private:
    struct TrackFields {
        std::string* parameter;
        float* volume;
        bool* on;
    };
    // Null fields for a value that is not one of the four tracks.
    TrackFields Fields(SoundManagerTracks track);
    void WriteParameter(const std::string& parameter, float dB);
};

} // namespace Nimbo
