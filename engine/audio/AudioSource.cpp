/*
 * Drives one mixer voice for the whole life of the component: created in the constructor,
 * destroyed in the destructor. Setters keep a local copy for the getters and pass the value on at
 * once, while playback state and time are always asked of the mixer. Position reaches the voice
 * when a spatial setting changes, when play starts and once per late update.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine::audio {

AudioSource::AudioSource() : m_voice(AudioSystem::mixer().CreateVoice()) {}

AudioSource::~AudioSource()
{
    AudioSystem::mixer().DestroyVoice(m_voice);
}

void AudioSource::clip(ClipPtr clip)
{
    m_clip = std::move(clip);
    AudioSystem::mixer().SetClip(m_voice, m_clip);
}

void AudioSource::volume(float volume)
{
    // Limited to 0..1, so 1.5 is stored and sent as 1.
    m_volume = volume < 0.f ? 0.f : (volume > 1.f ? 1.f : volume);
    AudioSystem::mixer().SetVolume(m_voice, m_volume);
}

void AudioSource::pitch(float pitch)
{
    m_pitch = pitch;
    AudioSystem::mixer().SetPitch(m_voice, pitch);
}

void AudioSource::loop(bool loop)
{
    m_loop = loop;
    AudioSystem::mixer().SetLoop(m_voice, loop);
}

void AudioSource::mute(bool mute)
{
    m_mute = mute;
    AudioSystem::mixer().SetMute(m_voice, mute);
}

void AudioSource::panStereo(float pan)
{
    m_pan = pan;
    AudioSystem::mixer().SetPanStereo(m_voice, pan);
}

void AudioSource::outputAudioMixerGroup(GroupId group)
{
    m_group = group;
    AudioSystem::mixer().SetOutput(m_voice, group);
}

void AudioSource::spatialBlend(float blend)
{
    m_spatial.blend = blend;
    PushSpatial();
}

void AudioSource::rolloffMode(RolloffMode mode)
{
    m_spatial.rolloff = mode;
    PushSpatial();
}

void AudioSource::minDistance(float distance)
{
    m_spatial.minDistance = distance;
    PushSpatial();
}

void AudioSource::maxDistance(float distance)
{
    m_spatial.maxDistance = distance;
    PushSpatial();
}

// Sends all the spatial settings together, whichever one changed.
void AudioSource::PushSpatial()
{
    AudioSystem::mixer().SetSpatial(m_voice, m_spatial);
    // The settings can be changed before there is a node to take a position from.
    if (node()) AudioSystem::mixer().SetPosition(m_voice, node()->position());
}

float AudioSource::time() const
{
    return AudioSystem::mixer().GetTime(m_voice);
}

void AudioSource::time(float seconds)
{
    AudioSystem::mixer().SetTime(m_voice, seconds);
}

void AudioSource::Play()
{
    PlayDelayed(0.f);
}

void AudioSource::PlayDelayed(float seconds)
{
    if (!isActiveAndEnabled()) return;
    // Sent before the voice starts, so the sound does not begin at an old position.
    if (m_spatial.blend > 0.f) AudioSystem::mixer().SetPosition(m_voice, node()->position());
    AudioSystem::mixer().Play(m_voice, seconds);
}

void AudioSource::Pause()
{
    AudioSystem::mixer().Pause(m_voice);
}

void AudioSource::UnPause()
{
    AudioSystem::mixer().UnPause(m_voice);
}

void AudioSource::Stop()
{
    AudioSystem::mixer().Stop(m_voice);
}

bool AudioSource::isPlaying() const
{
    return AudioSystem::mixer().IsPlaying(m_voice);
}

bool AudioSource::isPaused() const
{
    return AudioSystem::mixer().IsPaused(m_voice);
}

void AudioSource::LateUpdate()
{
    // A source with no spatial blend skips the update.
    if (m_spatial.blend > 0.f) AudioSystem::mixer().SetPosition(m_voice, node()->position());
}

// Stops instead of pausing, so enabling the source again needs a new Play.
void AudioSource::OnDisable()
{
    Stop();
}

void AudioListener::LateUpdate()
{
    AudioSystem::mixer().SetListenerPosition(node()->position());
}

} // namespace engine::audio
