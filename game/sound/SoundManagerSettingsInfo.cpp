/*
 * Keeps linear track volumes in the settings and translates them to decibels on their way to the
 * mixer. Callers name a track, Fields maps it to its parameter name, volume and on flag, and
 * WriteParameter pushes the value if a mixer is set. Loading replaces the settings and then
 * applies them, and with AutoSave on, setting or applying volumes also writes the file.
 */
#include "game/sound/SoundManagerSettingsInfo.h"

#include "game/sound/SaveLoadAudioSettings.h"

#include <cmath>

namespace Nimbo {

SoundManagerSettingsInfo::TrackFields SoundManagerSettingsInfo::Fields(SoundManagerTracks track)
{
    SoundManagerSettings& s = Settings;
    switch (track) {
    case SoundManagerTracks::Master: return {&s.MasterVolumeParameter, &s.MasterVolume, &s.MasterOn};
    case SoundManagerTracks::Music: return {&s.MusicVolumeParameter, &s.MusicVolume, &s.MusicOn};
    case SoundManagerTracks::Sfx: return {&s.SfxVolumeParameter, &s.SfxVolume, &s.SfxOn};
    case SoundManagerTracks::UI: return {&s.UIVolumeParameter, &s.UIVolume, &s.UIOn};
    }
    return {nullptr, nullptr, nullptr};
}

void SoundManagerSettingsInfo::WriteParameter(const std::string& parameter, float dB)
{
    if (TargetAudioMixer) TargetAudioMixer->SetFloat(parameter, dB);
}

void SoundManagerSettingsInfo::SaveSoundSettings()
{
    SaveLoadAudioSettings::Save(Settings, m_saveFileName);
}

void SoundManagerSettingsInfo::LoadSoundSettings()
{
    // The flag is tested on the settings held before the load; ApplyTrackVolumes tests it again on
    // the loaded ones.
    if (!Settings.OverrideMixerSettings) return;
    if (auto loaded = SaveLoadAudioSettings::Load(m_saveFileName)) {
        Settings = std::move(*loaded);
        ApplyTrackVolumes();
    }
}

void SoundManagerSettingsInfo::ResetSoundSettings()
{
    // Removes only the saved copy; the settings in memory and the mixer levels stay as they are.
    SaveLoadAudioSettings::DeleteSave(m_saveFileName);
}

void SoundManagerSettingsInfo::SetTrackVolume(SoundManagerTracks track, float volume)
{
    // The logarithm of zero is minus infinity, so zero and negative volumes become 0.0001, which
    // converts to -80 dB.
    const float v = volume <= 0.f ? SoundManagerSettings::_minimalVolume : volume;
    TrackFields f = Fields(track);
    if (f.volume) {
        WriteParameter(*f.parameter, NormalizedToMixerVolume(v));
        *f.volume = v;
    }
    if (Settings.AutoSave) SaveSoundSettings();
}

float SoundManagerSettingsInfo::GetTrackVolume(SoundManagerTracks track)
{
    TrackFields f = Fields(track);
    if (!f.volume) return SoundManagerSettings::_defaultVolume;
    if (!TargetAudioMixer) return *f.volume;
    // Starts at 0 dB, so a read that leaves it untouched gives 10^0 = 1, full volume.
    float dB = 0.f;
    TargetAudioMixer->GetFloat(*f.parameter, dB);
    return MixerVolumeToNormalized(dB);
}

void SoundManagerSettingsInfo::GetTrackVolumes()
{
    for (SoundManagerTracks track : {SoundManagerTracks::Master, SoundManagerTracks::Music, SoundManagerTracks::Sfx,
                                     SoundManagerTracks::UI})
        *Fields(track).volume = GetTrackVolume(track);
}

void SoundManagerSettingsInfo::ApplyTrackVolumes()
{
    if (!Settings.OverrideMixerSettings) return;
    constexpr SoundManagerTracks order[] = {SoundManagerTracks::Master, SoundManagerTracks::Music,
                                            SoundManagerTracks::Sfx, SoundManagerTracks::UI};
    for (SoundManagerTracks track : order) {
        TrackFields f = Fields(track);
        WriteParameter(*f.parameter, NormalizedToMixerVolume(*f.volume));
    }
    // Must follow the volume pass, which would otherwise overwrite the silence. Only the mixer is
    // silenced: the stored volume of a track that is off is kept for when it is turned on again.
    for (SoundManagerTracks track : order) {
        TrackFields f = Fields(track);
        if (!*f.on) WriteParameter(*f.parameter, engine::audio::Mixer::kSilenceDb);
    }
    if (Settings.AutoSave) SaveSoundSettings();
}

float SoundManagerSettingsInfo::NormalizedToMixerVolume(float normalizedVolume)
{
    // Needs a volume above zero. For example, 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    return 20.f * std::log10(normalizedVolume);
}

float SoundManagerSettingsInfo::MixerVolumeToNormalized(float mixerVolume)
{
    // Inverse of NormalizedToMixerVolume: -20 dB gives 10^-1 = 0.1.
    return static_cast<float>(std::pow(10.0, static_cast<double>(mixerVolume) / 20.0));
}

} // namespace Nimbo
