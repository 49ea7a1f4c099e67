#pragma once
// AudioSource: a component that plays one clip on a mixer voice, at its node's
// position. Like any sound on a switched-off object, it stops when it is
// disabled or its node is deactivated, and it will not start while so.

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine::audio {

class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const ClipPtr& clip() const { return m_clip; }
    void clip(ClipPtr clip);
    float volume() const { return m_volume; }
    void volume(float volume);
    float pitch() const { return m_pitch; }
    void pitch(float pitch);
    bool loop() const { return m_loop; }
    void loop(bool loop);
    bool mute() const { return m_mute; }
    void mute(bool mute);
    float panStereo() const { return m_pan; }
    void panStereo(float pan);
    GroupId outputAudioMixerGroup() const { return m_group; }
    void outputAudioMixerGroup(GroupId group);
    const SpatialSettings& spatial() const { return m_spatial; }
    void spatialBlend(float blend);
    void rolloffMode(RolloffMode mode);
    void minDistance(float distance);
    void maxDistance(float distance);
    float time() const;
    void time(float seconds);

    // Kept for callers that set them; the mixer has no effects, reverb zones,
    // Doppler or spread, and never steals voices, so they change nothing heard.
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    int priority = 128;
    float reverbZoneMix = 1.f;
    float dopplerLevel = 1.f;
    float spread = 0.f;

    void Play();
    void PlayDelayed(float seconds);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    void PushSpatial();

    VoiceId m_voice;
    ClipPtr m_clip;
    float m_volume = 1.f;
    float m_pitch = 1.f;
    bool m_loop = false;
    bool m_mute = false;
    float m_pan = 0.f;
    GroupId m_group;
    SpatialSettings m_spatial;
};

// Where the game is heard from: its node's world position each frame.
class AudioListener final : public Component {
public:
    void LateUpdate() override;
};

} // namespace engine::audio
