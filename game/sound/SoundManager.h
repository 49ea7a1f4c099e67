#pragma once
// SoundManager: the game's one audio service. It survives scene loads, plays
// sound definitions or clips on pooled voices routed to the four tracks,
// remembers every voice it started so tracks or everything can be paused,
// resumed, stopped or muted, fades voices and track volumes, throttles bursts
// of one effect, and drives the persistent track volumes.
//
// Definitions are taken by pointer for the call only; the throttle queues keep
// theirs alive with shared ownership.

#include "game/common/SingletonPersistent.h"
#include "game/sound/AudioPool.h"
#include "game/sound/PlaySoundOptions.h"
#include "game/sound/SoundInfo.h"
#include "game/sound/SoundLibrairyInfo.h"
#include "game/sound/SoundManagerSettingsInfo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <vector>

namespace Nimbo {

class SoundManager : public SingletonPersistent<SoundManager> {
public:
    using AudioSource = engine::audio::AudioSource;
    using ClipPtr = engine::audio::ClipPtr;
    using Ease = engine::tween::Ease;

    struct Sound {
        int ID = 0;
        SoundManagerTracks Track = SoundManagerTracks::Sfx;
        engine::Weak<AudioSource> Source;
        bool Persistent = false;
        bool operator==(const Sound& o) const
        {
            return ID == o.ID && Track == o.Track && Source.get() == o.Source.get() && Persistent == o.Persistent;
        }
    };

    // First in, first out over one buffer: it empties often, and then starts
    // again from its front, so a steady stream of shots never reallocates it.
    class SoundFifo {
    public:
        void push(std::shared_ptr<SoundInfo> sound) { m_items.push_back(std::move(sound)); }
        std::shared_ptr<SoundInfo>& front() { return m_items[m_head]; }
        void pop()
        {
            m_items[m_head++].reset();
            if (m_head == m_items.size()) {
                m_items.clear();
                m_head = 0;
            }
        }
        bool empty() const { return m_head == m_items.size(); }
        size_t size() const { return m_items.size() - m_head; }

    private:
        std::vector<std::shared_ptr<SoundInfo>> m_items;
        size_t m_head = 0;
    };

    class SoundQueue {
    public:
        SoundFifo sfxQueue;
        int key = 0;
        float minDuration = 0.f;
        float maxDuration = 0.f;
        float currentDuration = 0.f;
        float totalDuration = 0.f;
    };

    bool m_logWarnings = false;
    std::shared_ptr<SoundLibrairyInfo> soundLibrary;
    std::shared_ptr<SoundManagerSettingsInfo> settingsInfo; // may be absent
    int poolSize = 10;
    bool PoolCanExpand = true;
    std::vector<Sound> sounds; // a set: equal records are kept once, in first-played order
    std::map<int, SoundQueue> sfxQueueDictionary;

    // Engine callbacks: the creation and start steps.
    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void InitializeSoundManager();
    virtual AudioSource* PlaySound(ClipPtr audioClip, SoundManagerTracks soundManagerTrack, glm::vec3 location,
        bool loop = false, float volume = 1.f, int ID = 0, bool fade = false, float fadeInitialVolume = 0.f,
        float fadeDuration = 1.f, Ease fadeEase = Ease::InOutSine, bool persistent = false,
        bool forceKeepSource = false, AudioSource* source = nullptr, engine::audio::GroupId audioGroup = {},
        float pitch = 1.f, float panStereo = 0.f, float spatialBlend = 0.f, bool soloAllTracks = false,
        bool autoUnSoloOnEnd = false, bool bypassEffects = false, bool bypassListenerEffects = false,
        bool bypassReverbZones = false, int priority = 128, float reverbZoneMix = 1.f, float dopplerLevel = 1.f,
        int spread = 0, int rolloffMode = 0, float minDistance = 1.f, float maxDistance = 500.f, float delay = 0.f);
    virtual void PauseSound(AudioSource* source);
    virtual void ResumeSound(AudioSource* source);
    virtual void StopSound(AudioSource* source);
    virtual void FreeSound(AudioSource* source);
    virtual void MuteTrack(SoundManagerTracks track);
    virtual void UnmuteTrack(SoundManagerTracks track);
    virtual void SetVolumeTrack(SoundManagerTracks track, float volume);
    virtual void PauseTrack(SoundManagerTracks track);
    virtual void PlayTrack(SoundManagerTracks track);
    virtual void StopTrack(SoundManagerTracks track);
    virtual void FreeTrack(SoundManagerTracks track);
    virtual void ControlTrack(SoundManagerTracks track, ControlTrackModes trackMode, float volume = 0.5f);
    virtual engine::tween::TweenHandle FadeTrack(SoundManagerTracks track, float duration, float initialVolume = 0.f,
        float finalVolume = 1.f, Ease ease = Ease::InOutSine);
    virtual engine::tween::TweenHandle FadeSource(AudioSource* source, float duration, float initialVolume = 0.f,
        float finalVolume = 1.f, Ease ease = Ease::InOutSine, std::function<void()> onFadeComplete = {});
    virtual engine::tween::TweenHandle FadeOutSource(AudioSource* source, float duration, SoundControlMode mode,
        Ease ease = Ease::InOutSine);
    virtual void MuteAllSounds(bool mute = true);
    virtual engine::Routine MuteAllSoundsDelayed(float delay, bool mute = true);
    virtual void PauseAllSounds();
    virtual void PlayAllSounds();
    virtual void StopAllSounds();
    virtual void FreeAllSounds();
    virtual void FreeAllSoundsButPersistent();
    virtual AudioSource* FindByID(int ID);
    virtual void OnSceneLoaded();

    AudioSource* PlaySound(const SoundInfo* soundInfo, float volumeMultiplier = 1.f, float pitchMultiplier = 1.f);
    AudioSource* PlaySound(const SoundInfo* soundInfo, AudioSource* source, float volumeMultiplier = 1.f,
        float pitchMultiplier = 1.f);
    AudioSource* PlaySound(const SoundInfo* soundInfo, const PlaySoundOptions& options, float volumeMultiplier = 1.f,
        float pitchMultiplier = 1.f);
    AudioSource* PlaySound(ClipPtr audioClip, const PlaySoundOptions& options);

    void ReadSoundInfo(const SoundInfo& sound, ClipPtr& clip, float& volume, float& pitch, bool& loop) const;
    ClipPtr GetRandomClip(const SoundInfo& sound) const;
    std::shared_ptr<SoundInfo> FindKey(std::string_view name) const;

    void PlaySfxQueue(std::shared_ptr<SoundInfo> sound, int index, float minInterval = 0.05f, float maxInterval = 0.5f);

    // Authoring.
    void PreviewSound(const SoundInfo& sound);
    void StopPreview();
    static glm::vec4 GetTrackColor(SoundManagerTracks track);

    AudioPool* pool() const { return m_pool.get(); }

private:
    // The time a play lasts: its delay, then the clip at its pitch.
    static float PlayedLength(const engine::audio::AudioClip& clip, float pitch, float delay);
    engine::audio::GroupId TrackGroup(SoundManagerTracks track) const;
    void Record(const Sound& sound);
    void TickQueues();
    engine::Routine AfterRealtimeCR(float seconds, std::function<void()> action);

    std::unique_ptr<AudioPool> m_pool;
    engine::Weak<engine::Node> m_lastAdditionalSourceNode;
    Sound m_sound;
    engine::Weak<AudioSource> m_previewSource;
    engine::Subscription m_sceneLoaded;
    static constexpr size_t kKeptClosedQueues = 16;
    // Closed throttle windows, kept whole for the next ones: most shots open one.
    std::vector<std::map<int, SoundQueue>::node_type> m_closedQueues;
};

} // namespace Nimbo
