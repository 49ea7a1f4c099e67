#pragma once
// Synth: a small offline toolkit that renders notes into sample buffers and
// turns them into clips, so the game's sounds are made at start-up instead of
// shipped. Everything random comes from a seeded Rng of its own: a seed always
// gives the same samples, whatever else the engine's generator is doing.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio::synth {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next();
    float Uniform();                  // [0, 1)
    float Range(float min, float max); // [min, max)
    float Bipolar() { return Range(-1.f, 1.f); }

private:
    std::uint64_t m_state;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Linear attack, then a fall to `sustain` reaching -60 dB of the way after
// `decay`; after the gate, a fall of -60 dB over `release`.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0.f;
    float release = 0.05f;
};

struct Note {
    Wave wave = Wave::Sine;
    float start = 0.f;  // seconds into the buffer
    float length = 0.2f; // gate; the release rings on after it
    float frequency = 440.f; // for Noise: sample-and-hold rate, 0 = white
    float frequencyEnd = 0.f; // exponential glide over the gate when > 0
    float amplitude = 0.5f;
    Envelope envelope{};
    float pulseWidth = 0.5f;   // Square; centred on 0 whatever the width
    float vibratoRate = 0.f;   // Hz
    float vibratoDepth = 0.f;  // semitones
    float fmRatio = 0.f;       // sine modulator at ratio x frequency (Sine only)
    float fmIndex = 0.f;       // modulation depth, follows the envelope
    float cutoff = 0.f;        // two-pole low-pass in Hz, 0 = open
    float cutoffEnd = 0.f;     // glide of the cutoff over the gate when > 0
    float pan = 0.f;           // stereo buffers only
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteFrequency(float midi);

class Buffer {
public:
    Buffer(int sampleRate, float seconds, int channels = 1);

    int sampleRate() const { return m_rate; }
    int channels() const { return m_channels; }
    int frames() const { return m_frames; }
    std::vector<float>& samples() { return m_samples; }
    const std::vector<float>& samples() const { return m_samples; }

    // Adds a note; whatever rings past the end is cut.
    void Add(const Note& note, Rng& rng);
    void LowPass(float cutoffHz);
    // Two-pole high-pass (Butterworth): takes out DC and the rumble a small
    // speaker cannot play anyway.
    void HighPass(float cutoffHz);
    // A feedback delay line mixed in at `mix`.
    void Echo(float delaySeconds, float feedback, float mix);
    void Normalize(float peak);
    void FadeOut(float seconds);
    // Folds everything after `loopSeconds` back onto the start and cuts the
    // buffer there, so tails of the end ring into the next pass of a loop.
    void FoldLoop(float loopSeconds);
    ClipPtr ToClip(std::string name) const;

private:
    int m_rate;
    int m_channels;
    int m_frames;
    std::vector<float> m_samples;
};

} // namespace engine::audio::synth
