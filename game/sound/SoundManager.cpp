/*
 * Turns a clip or a sound definition into a playing voice and keeps a record of it, which the bulk
 * pause, stop, mute and free calls later walk. The definition overloads resolve their random
 * choices through ReadSoundInfo and end, like the clip overload, in the long PlaySound, which
 * picks a voice, sets it up, routes it, starts it and records it. Awake builds the pool, so it has
 * to run before anything is played or freed. Voices are held weakly because they can be destroyed
 * while a record, fade or coroutine still refers to them. Track volumes take another path, through
 * settingsInfo, and Update drives the throttle queues.
 */
#include "game/sound/SoundManager.h"

#include "game/sound/SoundKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace Nimbo {

using engine::audio::AudioSource;
using engine::tween::TweenHandle;
using engine::tween::TweenManager;

namespace {

// Points at one track's fields inside a SoundManagerSettings, so ControlTrack can treat the tracks
// alike. The pointers are valid only as long as that settings object, and all are null for a track
// value the switch does not list, which is why ControlTrack tests muted before using them.
struct MutedFields {
    const std::string* parameter = nullptr;
    bool* on = nullptr;
    float* muted = nullptr;
};

MutedFields Muted(SoundManagerSettings& s, SoundManagerTracks track)
{
    switch (track) {
    case SoundManagerTracks::Master: return {&s.MasterVolumeParameter, &s.MasterOn, &s.MutedMasterVolume};
    case SoundManagerTracks::Music: return {&s.MusicVolumeParameter, &s.MusicOn, &s.MutedMusicVolume};
    case SoundManagerTracks::Sfx: return {&s.SfxVolumeParameter, &s.SfxOn, &s.MutedSfxVolume};
    case SoundManagerTracks::UI: return {&s.UIVolumeParameter, &s.UIOn, &s.MutedUIVolume};
    }
    return {};
}

// Kills a voice's fades before the voice goes away or starts another sound.
void KillFades(const AudioSource* source)
{
    TweenManager::Get().Kill(source);
}

} // namespace

void SoundManager::Awake()
{
    // The base call can end this object, hence the test after it: an instance that is no longer
    // alive must not build a pool or subscribe to scene loads.
    SingletonPersistent<SoundManager>::Awake();
    if (!IsAlive()) return;
    InitializeSoundManager();
}

void SoundManager::Start()
{
    if (settingsInfo && settingsInfo->Settings.AutoLoad) settingsInfo->LoadSoundSettings();
}

void SoundManager::Update()
{
    TickQueues();
}

// Can run again: the pool object is kept and refilled, the records are dropped, and the new
// subscription replaces the old one. Definitions added to the library after this point are not
// found by FindKey until the snapshot is taken anew.
void SoundManager::InitializeSoundManager()
{
    if (!m_pool) m_pool = std::make_unique<AudioPool>(*this);
    sounds.clear();
    m_pool->FillPool(poolSize);
    SoundKeys::FindAllKeys(soundLibrary.get());
    m_sceneLoaded = engine::Engine::sceneLoaded.Subscribe([this](const std::string&) { OnSceneLoaded(); });
}

// Gives the seconds from the call to the end of the sound. A 2 s clip at pitch 0.5 with a 1 s
// delay gives 1 + 2 / 0.5 = 5 s. The lower clamp also keeps a zero pitch from dividing by zero,
// and a negative delay counts as none.
float SoundManager::PlayedLength(const engine::audio::AudioClip& clip, float pitch, float delay)
{
    // The mixer's own pitch range: a slowed sound lasts longer than its clip.
    const float speed = std::clamp(pitch, 0.01f, 3.f);
    return std::max(delay, 0.f) + clip.length() / speed;
}

// Reads settingsInfo without a test, so the caller must have checked it. An unlisted track gives a
// default group.
engine::audio::GroupId SoundManager::TrackGroup(SoundManagerTracks track) const
{
    switch (track) {
    case SoundManagerTracks::Sfx: return settingsInfo->SfxAudioMixerGroup;
    case SoundManagerTracks::Master: return settingsInfo->MasterAudioMixerGroup;
    case SoundManagerTracks::Music: return settingsInfo->MusicAudioMixerGroup;
    case SoundManagerTracks::UI: return settingsInfo->UIAudioMixerGroup;
    }
    return {};
}

AudioSource* SoundManager::PlaySound(ClipPtr audioClip, SoundManagerTracks soundManagerTrack, glm::vec3 location,
    bool loop, float volume, int ID, bool fade, float fadeInitialVolume, float fadeDuration, Ease fadeEase,
    bool persistent, bool forceKeepSource, AudioSource* source, engine::audio::GroupId audioGroup, float pitch,
    float panStereo, float spatialBlend, bool soloAllTracks, bool autoUnSoloOnEnd, bool bypassEffects,
    bool bypassListenerEffects, bool bypassReverbZones, int priority, float reverbZoneMix, float dopplerLevel,
    int spread, int rolloffMode, float minDistance, float maxDistance, float delay)
{
    if (!audioClip) return nullptr;
    // A loop's length is never asked for, so a theme still being synthesised
    // does not hold up the frame that starts it.
    const float played = loop ? 0.f : PlayedLength(*audioClip, pitch, delay);

    // A live source from the caller is used as it is, and no automatic disabling is scheduled for
    // it. A null or dead one falls through to the pool.
    AudioSource* voice = engine::IsAlive(source) ? source : nullptr;
    if (!voice) {
        voice = m_pool->GetAvailableSource(PoolCanExpand);
        if (voice) {
            // A pooled voice may still carry a fade from its previous sound, which would go on
            // changing the volume of the new one.
            KillFades(voice);
            // Loops have no end to wait for and kept sources belong to the caller's timing, so
            // neither is handed back by the clock.
            if (!loop && !forceKeepSource) m_pool->AutoDisableSource(voice, played);
        }
    }
    bool additional = false;
    // Reached when the pool has no voice to give, for instance because it may not expand. The play
    // still goes ahead on a voice with a node of its own, which the pool does not manage.
    if (!voice) {
        engine::Node* extra = engine::Node::Create("Audio_" + audioClip->name());
        voice = extra->AddComponent<AudioSource>();
        m_lastAdditionalSourceNode.reset(extra);
        additional = true;
        engine::Log::Error("An additional Audio Source has been created in run time, you may want to avoid that by "
                           "playing less clip at the same time or increasing the audio pool size");
    }

    voice->node()->SetPosition(location);
    voice->time(0.f);
    voice->clip(audioClip);
    voice->pitch(pitch);
    voice->spatialBlend(spatialBlend);
    voice->panStereo(panStereo);
    voice->loop(loop);
    voice->bypassEffects = bypassEffects;
    voice->bypassListenerEffects = bypassListenerEffects;
    voice->bypassReverbZones = bypassReverbZones;
    voice->priority = priority;
    voice->reverbZoneMix = reverbZoneMix;
    voice->dopplerLevel = dopplerLevel;
    voice->spread = static_cast<float>(spread);
    voice->rolloffMode(rolloffMode == 1 ? engine::audio::RolloffMode::Linear : engine::audio::RolloffMode::Logarithmic);
    voice->minDistance(minDistance);
    voice->maxDistance(maxDistance);

    if (settingsInfo) {
        // The later choice wins: the master group is the fallback, a valid track group replaces
        // it, and a valid group from the caller replaces both. Without settings the voice's
        // routing is left untouched.
        engine::audio::GroupId group = settingsInfo->MasterAudioMixerGroup;
        if (engine::audio::GroupId track = TrackGroup(soundManagerTrack); track.valid()) group = track;
        if (audioGroup.valid()) group = audioGroup;
        voice->outputAudioMixerGroup(group);
    }

    voice->volume(volume);
    if (delay > 0.f) voice->PlayDelayed(delay);
    else voice->Play();

    // The pool does not look after an additional voice, so its node is destroyed here once the
    // sound has had its time. The weak handle covers a voice that went away earlier, and its fades
    // are killed before the node goes.
    if (!loop && additional) {
        engine::Weak<AudioSource> weak(voice);
        StartCoroutine(AfterRealtimeCR(played, [weak] {
            if (AudioSource* s = weak.get()) {
                KillFades(s);
                engine::Destroy(s->node());
            }
        }));
    }

    // The fade runs up to the requested volume, not to full: with volume 0.6 and an initial volume
    // of 0 the voice goes from 0 to 0.6. FadeSource sets the initial volume at once, replacing the
    // one set above.
    if (fade) FadeSource(voice, fadeDuration, fadeInitialVolume, volume, fadeEase);

    if (soloAllTracks) {
        MuteAllSounds(true);
        // A reused voice can already be listed in sounds from an earlier play and so be among
        // those muted; the solo voice is therefore unmuted explicitly.
        voice->mute(false);
        if (autoUnSoloOnEnd) StartCoroutine(AfterRealtimeCR(played, [this] { MuteAllSounds(false); }));
    }

    m_sound = Sound{ID, soundManagerTrack, engine::Weak<AudioSource>(voice), persistent};
    Record(m_sound);
    return voice;
}

void SoundManager::Record(const Sound& sound)
{
    // Records of destroyed voices can reach nothing any more.
    std::erase_if(sounds, [](const Sound& s) { return !s.Source.get(); });
    // Playing again with the same ID, track, voice and persistence adds nothing, so repeated
    // sounds do not grow the list. A difference in one of the four makes a second record for the
    // same voice.
    if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end()) sounds.push_back(sound);
}

// Both parameters are taken by value so that the coroutine frame owns them across the wait;
// references to a caller's temporaries would dangle by the time the action runs.
engine::Routine SoundManager::AfterRealtimeCR(float seconds, std::function<void()> action)
{
    co_await engine::WaitForSecondsRealtime(seconds);
    action();
}

AudioSource* SoundManager::PlaySound(const SoundInfo* soundInfo, float volumeMultiplier, float pitchMultiplier)
{
    return PlaySound(soundInfo, PlaySoundOptions::Default(), volumeMultiplier, pitchMultiplier);
}

AudioSource* SoundManager::PlaySound(const SoundInfo* soundInfo, AudioSource* source, float volumeMultiplier,
    float pitchMultiplier)
{
    PlaySoundOptions options;
    options.Source = source;
    return PlaySound(soundInfo, options, volumeMultiplier, pitchMultiplier);
}

AudioSource* SoundManager::PlaySound(const SoundInfo* soundInfo, const PlaySoundOptions& o, float volumeMultiplier,
    float pitchMultiplier)
{
    if (!soundInfo) {
        engine::Log::Warning("Trying to play null SoundInfo.");
        return nullptr;
    }
    ClipPtr clip;
    float volume = 0.f;
    float pitch = 1.f;
    bool loop = false;
    ReadSoundInfo(*soundInfo, clip, volume, pitch, loop);
    // A missing clip gives null either way: here with a warning when warnings are on, otherwise
    // from the first test of the long overload.
    if (!clip && m_logWarnings) {
        engine::Log::Warning(soundInfo->name + " sound has no audio clip. Consider adding one.");
        return nullptr;
    }
    // Track, loop, volume and pitch come from the definition and the multipliers, so the options'
    // own SoundManagerTrack, Loop, Volume and Pitch have no effect here. They count only in the
    // clip overload below.
    return PlaySound(clip, soundInfo->track, o.Location, loop, volume * volumeMultiplier, o.ID, o.Fade,
        o.FadeInitialVolume, o.FadeDuration, o.FadeEase, o.Persistent, o.ForceKeepSource, o.Source, o.AudioGroup,
        pitch * pitchMultiplier, o.PanStereo, o.SpatialBlend, o.SoloAllTracks, o.AutoUnSoloOnEnd, o.BypassEffects,
        o.BypassListenerEffects, o.BypassReverbZones, o.Priority, o.ReverbZoneMix, o.DopplerLevel, o.Spread,
        o.RolloffMode, o.MinDistance, o.MaxDistance, o.Delay);
}

AudioSource* SoundManager::PlaySound(ClipPtr audioClip, const PlaySoundOptions& o)
{
    return PlaySound(std::move(audioClip), o.SoundManagerTrack, o.Location, o.Loop, o.Volume, o.ID, o.Fade,
        o.FadeInitialVolume, o.FadeDuration, o.FadeEase, o.Persistent, o.ForceKeepSource, o.Source, o.AudioGroup,
        o.Pitch, o.PanStereo, o.SpatialBlend, o.SoloAllTracks, o.AutoUnSoloOnEnd, o.BypassEffects,
        o.BypassListenerEffects, o.BypassReverbZones, o.Priority, o.ReverbZoneMix, o.DopplerLevel, o.Spread,
        o.RolloffMode, o.MinDistance, o.MaxDistance, o.Delay);
}

// Rolls afresh on each call, so two plays of one definition can differ. Flags combine:
// RandomVolume with RandomClip is 1 | 4 = 5, which picks a clip and a volume but leaves the pitch
// at 1. The authored pitch range is read only under RandomPitch.
void SoundManager::ReadSoundInfo(const SoundInfo& sound, ClipPtr& clip, float& volume, float& pitch, bool& loop) const
{
    clip = HasFlag(sound.soundType, SoundType::RandomClip) ? GetRandomClip(sound) : sound.clip;
    volume = HasFlag(sound.soundType, SoundType::RandomVolume)
        ? engine::Random::Range(sound.volumeRange.x, sound.volumeRange.y)
        : sound.volume;
    pitch = HasFlag(sound.soundType, SoundType::RandomPitch) ? engine::Random::Range(sound.pitch.x, sound.pitch.y) : 1.f;
    loop = HasFlag(sound.soundType, SoundType::Loop);
}

// Picks in proportion to weight by walking the running sum until it passes r. With weights 1 and 3
// the total is 4: r = 0.5 takes the first clip (1 > 0.5), r = 2.5 the second (1 is not enough, 4
// is). An empty list falls back to the plain clip.
SoundManager::ClipPtr SoundManager::GetRandomClip(const SoundInfo& sound) const
{
    if (sound.randomClips.empty()) return sound.clip;
    float total = 0.f;
    for (const auto& random : sound.randomClips) total += random.weight;
    const float r = engine::Random::Range(0.f, total);
    float cumulative = 0.f;
    for (const auto& random : sound.randomClips) {
        cumulative += random.weight;
        if (cumulative > r) return random.clip;
    }
    // Reached when no sum exceeds r, as when r equals the total or all weights are zero.
    return sound.randomClips.back().clip;
}

std::shared_ptr<SoundInfo> SoundManager::FindKey(std::string_view name) const
{
    return SoundKeys::Find(name);
}

void SoundManager::PauseSound(AudioSource* source)
{
    if (engine::IsAlive(source)) source->Pause();
}

void SoundManager::ResumeSound(AudioSource* source)
{
    if (engine::IsAlive(source)) source->Play();
}

void SoundManager::StopSound(AudioSource* source)
{
    if (engine::IsAlive(source)) source->Stop();
}

void SoundManager::FreeSound(AudioSource* source)
{
    if (!engine::IsAlive(source)) return;
    // A source that the pool does not take back is at least silenced.
    if (!m_pool->FreeSound(source)) source->Stop();
}

void SoundManager::MuteTrack(SoundManagerTracks track)
{
    ControlTrack(track, ControlTrackModes::Mute);
}

void SoundManager::UnmuteTrack(SoundManagerTracks track)
{
    ControlTrack(track, ControlTrackModes::Unmute);
}

void SoundManager::SetVolumeTrack(SoundManagerTracks track, float volume)
{
    ControlTrack(track, ControlTrackModes::SetVolume, volume);
}

void SoundManager::PauseTrack(SoundManagerTracks track)
{
    for (const Sound& s : sounds)
        if (s.Track == track)
            if (AudioSource* source = s.Source.get()) source->Pause();
}

// Uses Play where PlayAllSounds uses UnPause, so voices that were stopped start again as well, not
// just paused ones.
void SoundManager::PlayTrack(SoundManagerTracks track)
{
    for (const Sound& s : sounds)
        if (s.Track == track)
            if (AudioSource* source = s.Source.get()) source->Play();
}

void SoundManager::StopTrack(SoundManagerTracks track)
{
    for (const Sound& s : sounds)
        if (s.Track == track)
            if (AudioSource* source = s.Source.get()) source->Stop();
}

// Stops the voices and deactivates their nodes directly, without going through the pool's
// FreeSound. The records stay in the list.
void SoundManager::FreeTrack(SoundManagerTracks track)
{
    for (const Sound& s : sounds) {
        if (s.Track != track) continue;
        if (AudioSource* source = s.Source.get()) {
            source->Stop();
            source->node()->SetActive(false);
        }
    }
}

// Common path of the mute, unmute and volume calls; it does nothing without settings. Whatever the
// mode, the track volumes are read back at the end and, with AutoSave on, saved, so each call can
// cost a file write.
void SoundManager::ControlTrack(SoundManagerTracks track, ControlTrackModes trackMode, float volume)
{
    if (!settingsInfo) return;
    SoundManagerSettings& settings = settingsInfo->Settings;
    MutedFields fields = Muted(settings, track);
    switch (trackMode) {
    case ControlTrackModes::Mute:
        if (fields.muted) {
            // The level is read in decibels before the track is silenced; in the other order the
            // silence itself would be remembered. Without a mixer 0 dB is stored.
            float dB = 0.f;
            if (settingsInfo->TargetAudioMixer) settingsInfo->TargetAudioMixer->GetFloat(*fields.parameter, dB);
            *fields.muted = dB;
            *fields.on = false;
        }
        settingsInfo->SetTrackVolume(track, 0.f);
        break;
    case ControlTrackModes::Unmute:
        if (fields.muted) {
            *fields.on = true;
            // The remembered level is in decibels while SetTrackVolume takes a normalized value,
            // hence the conversion.
            settingsInfo->SetTrackVolume(track, settingsInfo->MixerVolumeToNormalized(*fields.muted));
        }
        break;
    case ControlTrackModes::SetVolume: settingsInfo->SetTrackVolume(track, volume); break;
    default: break;
    }
    settingsInfo->GetTrackVolumes();
    if (settings.AutoSave) settingsInfo->SaveSoundSettings();
}

// Drives the volume straight through the settings, so unlike SetVolumeTrack it does not save. The
// setter holds shared ownership of the settings, which keeps them alive for as long as the tween
// runs.
TweenHandle SoundManager::FadeTrack(SoundManagerTracks track, float duration, float initialVolume, float finalVolume,
    Ease ease)
{
    if (!settingsInfo) return {};
    std::shared_ptr<SoundManagerSettingsInfo> info = settingsInfo;
    return engine::tween::Animate(initialVolume, finalVolume, duration,
        [info, track](float v) { info->SetTrackVolume(track, v); })
        .SetEase(ease);
}

TweenHandle SoundManager::FadeSource(AudioSource* source, float duration, float initialVolume, float finalVolume,
    Ease ease, std::function<void()> onFadeComplete)
{
    if (!engine::IsAlive(source)) return {};
    // One fade per voice: two running together would both write its volume.
    KillFades(source);
    // Set before the tween is made, so that its getter reports the intended starting volume.
    source->volume(initialVolume);
    engine::Weak<AudioSource> weak(source);
    TweenHandle tween = engine::tween::To(
        [weak] {
            AudioSource* s = weak.get();
            return s ? s->volume() : 0.f;
        },
        [weak](float v) {
            if (AudioSource* s = weak.get()) s->volume(v);
        },
        finalVolume, duration);
    // The source is the tween's target, which is the key KillFades uses to find it. Without it a
    // fade would outlast the sound it was meant for.
    tween.SetEase(ease).SetTarget(source);
    if (onFadeComplete) tween.OnComplete(std::move(onFadeComplete));
    return tween;
}

// Fades from the voice's current volume to 0 and then applies the mode. The manager and the voice
// are both held weakly, since either may be gone when the fade completes; None leaves the voice
// playing at volume 0.
TweenHandle SoundManager::FadeOutSource(AudioSource* source, float duration, SoundControlMode mode, Ease ease)
{
    if (!engine::IsAlive(source)) return {};
    engine::Weak<SoundManager> self(this);
    engine::Weak<AudioSource> weak(source);
    return FadeSource(source, duration, source->volume(), 0.f, ease, [self, weak, mode] {
        SoundManager* manager = self.get();
        AudioSource* s = weak.get();
        if (!manager || !s) return;
        switch (mode) {
        case SoundControlMode::Stop: manager->StopSound(s); break;
        case SoundControlMode::Free: manager->FreeSound(s); break;
        case SoundControlMode::Pause: manager->PauseSound(s); break;
        case SoundControlMode::None: break;
        }
    });
}

void SoundManager::MuteAllSounds(bool mute)
{
    StartCoroutine(MuteAllSoundsDelayed(0.f, mute));
}

// The list is walked after the wait, so sounds recorded during the delay are affected too, while
// those started later are not. With no delay the wait is skipped.
engine::Routine SoundManager::MuteAllSoundsDelayed(float delay, bool mute)
{
    if (delay > 0.f) co_await engine::WaitForSecondsRealtime(delay);
    for (const Sound& s : sounds)
        if (AudioSource* source = s.Source.get()) source->mute(mute);
}

void SoundManager::PauseAllSounds()
{
    // Voices that are inactive or disabled are passed over.
    for (const Sound& s : sounds)
        if (AudioSource* source = s.Source.get(); source && source->isActiveAndEnabled()) source->Pause();
}

void SoundManager::PlayAllSounds()
{
    // Resumes what a pause stopped; a voice that had finished or been stopped
    // stays quiet instead of replaying from the start.
    for (const Sound& s : sounds)
        if (AudioSource* source = s.Source.get(); source && source->isActiveAndEnabled()) source->UnPause();
}

void SoundManager::StopAllSounds()
{
    for (const Sound& s : sounds)
        if (AudioSource* source = s.Source.get(); source && source->isActiveAndEnabled()) source->Stop();
}

void SoundManager::FreeAllSounds()
{
    for (const Sound& s : sounds) FreeSound(s.Source.get());
    sounds.clear();
}

// Runs on each scene load. The first pass collects voices with a persistent record that are
// playing now; the second frees the rest through their non-persistent records. An override of
// FreeSound must not add or remove records, as the loop is walking the list.
void SoundManager::FreeAllSoundsButPersistent()
{
    // A pooled voice keeps the records of every sound it ever played: one that
    // now plays a persistent sound is left alone.
    std::vector<const AudioSource*> keep;
    for (const Sound& s : sounds)
        if (AudioSource* source = s.Source.get(); s.Persistent && source && source->isPlaying()) keep.push_back(source);
    for (const Sound& s : sounds) {
        AudioSource* source = s.Source.get();
        if (s.Persistent || !source || std::find(keep.begin(), keep.end(), source) != keep.end()) continue;
        FreeSound(source);
    }
}

// Returns the voice of the first matching record in first-played order, so the older play wins
// when an ID is shared. The result is null if that voice has been destroyed.
AudioSource* SoundManager::FindByID(int ID)
{
    for (const Sound& s : sounds)
        if (s.ID == ID) return s.Source.get();
    return nullptr;
}

void SoundManager::OnSceneLoaded()
{
    FreeAllSoundsButPersistent();
}

// Throttles bursts per index. The first shot opens a window and plays at once; further shots with
// that index wait in its queue, and their interval arguments are ignored because the open window
// keeps its own.
void SoundManager::PlaySfxQueue(std::shared_ptr<SoundInfo> sound, int index, float minInterval, float maxInterval)
{
    if (auto it = sfxQueueDictionary.find(index); it != sfxQueueDictionary.end()) {
        it->second.sfxQueue.push(std::move(sound));
        return;
    }
    if (m_closedQueues.empty()) {
        sfxQueueDictionary.emplace(index, SoundQueue{});
    } else {
        auto window = std::move(m_closedQueues.back());
        m_closedQueues.pop_back();
        // The key of a map entry can be changed only while its node is outside the map.
        // Reinserting a kept node saves an allocation, and its queue keeps the buffer it has
        // grown.
        window.key() = index;
        sfxQueueDictionary.insert(std::move(window));
    }
    // A reused window still carries its last key and times, so all of them are set again; its
    // queue was emptied when it closed.
    SoundQueue& queue = sfxQueueDictionary.at(index);
    queue.key = index;
    queue.minDuration = minInterval;
    queue.maxDuration = maxInterval;
    queue.currentDuration = 0.f;
    queue.totalDuration = 0.f;
    PlaySound(sound.get(), PlaySoundOptions::Default());
}

// Lets out at most one waiting shot per window and frame. With a minimum of 0.05 s and frames of
// 0.02 s the time reaches 0.06 on the third frame, one shot plays and the count restarts at 0, so
// shots come 0.06 s apart.
void SoundManager::TickQueues()
{
    const float dt = engine::Time::deltaTime();
    for (auto it = sfxQueueDictionary.begin(); it != sfxQueueDictionary.end();) {
        SoundQueue& queue = it->second;
        queue.currentDuration += dt;
        queue.totalDuration += dt;
        if (queue.currentDuration >= queue.minDuration) {
            if (!queue.sfxQueue.empty()) {
                // Moved out before the pop, so that this local keeps the definition alive while it
                // is played.
                std::shared_ptr<SoundInfo> next = std::move(queue.sfxQueue.front());
                queue.sfxQueue.pop();
                PlaySound(next.get(), PlaySoundOptions::Default());
            }
            // Restarts even if nothing was waiting, so a shot arriving later waits for the rest of
            // the running interval.
            queue.currentDuration = 0.f;
        }
        // Tested after the play above, so a shot due on the closing frame is still heard.
        if (queue.totalDuration < queue.maxDuration) {
            ++it;
            continue;
        }
        // What is still waiting when the window closes is dropped.
        while (!queue.sfxQueue.empty()) queue.sfxQueue.pop();
        // The iterator moves on first, because extracting or erasing the entry would leave it
        // unusable for the next step.
        auto closed = it++;
        if (m_closedQueues.size() < kKeptClosedQueues) m_closedQueues.push_back(sfxQueueDictionary.extract(closed));
        else sfxQueueDictionary.erase(closed);
    }
}

// Plays on a temporary node instead of a pooled voice, with no mixer group set and no record, so
// the bulk calls do not reach it. Random choices are rolled as in a real play.
void SoundManager::PreviewSound(const SoundInfo& sound)
{
    StopPreview();
    ClipPtr clip;
    float volume = 0.f;
    float pitch = 1.f;
    bool loop = false;
    ReadSoundInfo(sound, clip, volume, pitch, loop);
    if (!clip) return;
    engine::Node* preview = engine::Node::Create("EditorTestAS_WillAutoDestroy", node());
    preview->SetPosition({0.f, 0.f, 0.f});
    AudioSource* source = preview->AddComponent<AudioSource>();
    source->clip(clip);
    source->volume(volume);
    source->pitch(pitch);
    source->loop(loop);
    source->Play();
    m_previewSource.reset(source);
    engine::Weak<engine::Node> weak(preview);
    // The wait is one clip length even for a looping definition, so a preview cannot run on
    // forever.
    StartCoroutine(AfterRealtimeCR(clip->length(), [weak] {
        if (engine::Node* n = weak.get()) engine::Destroy(n);
    }));
}

void SoundManager::StopPreview()
{
    if (AudioSource* source = m_previewSource.get()) source->Stop();
}

glm::vec4 SoundManager::GetTrackColor(SoundManagerTracks track)
{
    switch (track) {
    // Colours are written as 0 to 255 and scaled to 0 to 1: the Sfx green of 127 becomes about
    // 0.498. An unlisted track gives fully transparent black.
    case SoundManagerTracks::Master: return glm::vec4(255.f, 196.f, 0.f, 255.f) / 255.f;
    case SoundManagerTracks::Music: return glm::vec4(127.f, 255.f, 212.f, 255.f) / 255.f;
    case SoundManagerTracks::Sfx: return glm::vec4(255.f, 127.f, 80.f, 255.f) / 255.f;
    case SoundManagerTracks::UI: return glm::vec4(70.f, 130.f, 180.f, 255.f) / 255.f;
    }
    return glm::vec4(0.f);
}

} // namespace Nimbo
