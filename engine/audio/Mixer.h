#pragma once
// Audio: our own software mixer, fed to an SDL2 device or, without a device
// (or when headless), rendered by a null device in game-loop steps.
//
// Key decisions:
// - The main thread owns every decision. It changes voices and groups through
//   short calls that take the mixer's lock; the render takes the same lock once
//   per block. Everything the render touches (voices, groups, scratch buffers)
//   is allocated beforehand on the main thread, so the audio callback never
//   allocates.
// - Groups form a tree whose roots feed the output. A group's volume is a
//   decibel value, reachable by an exposed parameter name; -80 dB and below is
//   silence. Every group meters what it passes on, so tests can listen to a
//   single track.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

enum class RolloffMode { Logarithmic = 0, Linear = 1 };

// A voice slot; a stale id (its voice destroyed) is ignored by every call.
struct VoiceId {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    bool operator==(const VoiceId&) const = default;
};

struct GroupId {
    int index = -1;
    bool valid() const { return index >= 0; }
    bool operator==(const GroupId&) const = default;
};

// Distance attenuation against the listener, blended with the flat 2D gain.
struct SpatialSettings {
    float blend = 0.f; // 0 = 2D, 1 = fully distance attenuated
    RolloffMode rolloff = RolloffMode::Logarithmic;
    float minDistance = 1.f;
    float maxDistance = 500.f;
};

// Gain of a source at `distance` from the listener (before the 2D blend).
float DistanceAttenuation(const SpatialSettings& spatial, float distance);

// What a group (or the output) passed on since the last reset, both channels.
struct Meter {
    double sumSquares = 0.0;
    std::int64_t frames = 0;
    float peak = 0.f;
    double MeanSquare() const { return frames > 0 ? sumSquares / (2.0 * static_cast<double>(frames)) : 0.0; }
};

class Mixer {
public:
    static constexpr float kSilenceDb = -80.f;
    static constexpr float kMaxDb = 20.f;

    explicit Mixer(int outputRate = 48000, int blockFrames = 512);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int outputRate() const;
    void SetOutputRate(int rate);

    // Groups. A group without a parent feeds the output.
    GroupId CreateGroup(std::string name, GroupId parent = {});
    GroupId FindGroup(std::string_view name) const;
    GroupId GroupParent(GroupId group) const;

    // Exposed parameters: a name bound to a group's volume in decibels.
    bool ExposeParameter(std::string name, GroupId group);
    // False (and nothing changes) for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float dB);
    bool GetFloat(std::string_view name, float& dB) const;

    // Voices.
    VoiceId CreateVoice();
    void DestroyVoice(VoiceId voice);
    bool IsValid(VoiceId voice) const;
    int liveVoiceCount() const;
    void SetClip(VoiceId voice, ClipPtr clip); // stops the voice
    void SetVolume(VoiceId voice, float volume); // clamped to [0, 1]
    void SetPitch(VoiceId voice, float pitch);   // clamped to [0, 3]; resamples
    void SetPanStereo(VoiceId voice, float pan); // clamped to [-1, 1]
    void SetLoop(VoiceId voice, bool loop);
    void SetMute(VoiceId voice, bool mute);
    void SetOutput(VoiceId voice, GroupId group); // none = straight to the output
    void SetSpatial(VoiceId voice, const SpatialSettings& spatial);
    void SetPosition(VoiceId voice, glm::vec3 position);
    // From the start after `delaySeconds`; a paused voice resumes where it was.
    void Play(VoiceId voice, double delaySeconds = 0.0);
    void Pause(VoiceId voice);
    void UnPause(VoiceId voice);
    void Stop(VoiceId voice);
    // True while playing or waiting out its delay (not while paused).
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    float GetTime(VoiceId voice) const;
    void SetTime(VoiceId voice, float seconds);

    void SetListenerPosition(glm::vec3 position);

    // Mixes `frames` stereo frames (interleaved floats, clamped to [-1, 1]).
    void Render(float* out, int frames);
    // Moves every voice on by `frames` exactly as Render would, without mixing:
    // what a silent device does while nobody listens.
    void Advance(int frames);
    Meter ReadMeter(GroupId group) const;
    Meter ReadOutputMeter() const;
    // Meters count from now on. The first reset also means someone listens, so
    // from then on a silent device mixes instead of only advancing.
    void ResetMeters();
    // Every group back at 0 dB, as a fresh mixer has them (its groups and
    // parameters stay: an engine context that ends leaves no volume behind).
    void ResetGroupVolumes();
    bool metering() const;

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::uint32_t generation = 0;
        bool alive = false;
        ClipPtr clip;
        float volume = 1.f;
        float pitch = 1.f;
        float pan = 0.f;
        bool loop = false;
        bool mute = false;
        int group = -1;
        SpatialSettings spatial;
        glm::vec3 position{0.f};
        State state = State::Stopped;
        double cursor = 0.0; // in clip frames
        std::int64_t delayFrames = 0;
        float gainL = 0.f;
        float gainR = 0.f;
        bool fresh = true; // the first block starts at its target gain
    };
    struct Group {
        std::string name;
        int parent = -1;
        float volumeDb = 0.f;
        float targetGain = 1.f;
        float gain = 1.f;
        std::vector<float> buffer;
        Meter meter;
    };
    struct Parameter {
        std::string name;
        int group;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    bool ValidGroup(GroupId group) const;
    void SetGroupVolumeDb(GroupId group, float dB);
    void RenderBlock(float* out, int frames);
    // Stops a voice with an empty clip and waits out its delay: the first frame
    // of this block it sounds in, or -1 when it sounds in none.
    static int FirstFrameToPlay(Voice& voice, int frames);
    void MixVoice(Voice& voice, float* dst, int frames);
    void AdvanceVoice(Voice& voice, int frames);
    void TargetGains(const Voice& voice, float& left, float& right) const;
    static void Accumulate(Meter& meter, const float* buffer, int frames);

    mutable std::mutex m_lock;
    int m_outputRate;
    int m_blockFrames;
    std::vector<Voice> m_voices;
    std::vector<std::uint32_t> m_freeVoices;
    std::vector<Group> m_groups;
    std::vector<Parameter> m_parameters;
    std::vector<float> m_outBuffer;
    Meter m_outMeter;
    bool m_metering = false;
    glm::vec3 m_listener{0.f};
};

} // namespace engine::audio
