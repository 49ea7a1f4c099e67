/*
 * Builds sounds offline in a Buffer of interleaved float samples. Add renders a note through
 * envelope, oscillator and optional low-pass and sums it in; the filters, Echo, Normalize, FadeOut
 * and FoldLoop rework the whole buffer in place, and ToClip makes a clip of the result. Each step
 * works on what the earlier ones left, so their order changes the sound. From the same Rng state,
 * the same calls give the same noise.
 */
#include "engine/audio/Synth.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio::synth {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Band-limited step correction for the saw and square edges.
float PolyBlep(double t, double dt)
{
    // `t` is the phase in cycles and `dt` its step per sample. In the one step after the wrap the
    // correction rises from -1 to 0, and in the step before it from 0 to 1, which smooths a jump
    // that would alias.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.f;
}

// Per-sample factor that falls by 60 dB over `seconds`.
double FallFactor(float seconds, int rate)
{
    return seconds > 0.f ? std::pow(0.001, 1.0 / (static_cast<double>(seconds) * rate)) : 0.0;
}

double LowPassCoefficient(double cutoff, int rate)
{
    // Smoothing factor of a one-pole filter. The cutoff is capped at 0.45 of the rate, just under
    // the Nyquist limit of 0.5.
    return 1.0 - std::exp(-kTau * std::min(cutoff, 0.45 * rate) / rate);
}

} // namespace

std::uint64_t Rng::Next()
{
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::Uniform()
{
    // The top 24 bits fit a float exactly, so the result stays below 1; with more bits it could
    // round up to 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
}

float Rng::Range(float min, float max)
{
    return min + (max - min) * Uniform();
}

float NoteFrequency(float midi)
{
    // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 Hz.
    return 440.f * std::pow(2.f, (midi - 69.f) / 12.f);
}

Buffer::Buffer(int sampleRate, float seconds, int channels)
    : m_rate(sampleRate), m_channels(channels), m_frames(static_cast<int>(std::lround(seconds * sampleRate)))
{
    ENGINE_ASSERT(sampleRate > 0 && seconds >= 0.f, "a synth buffer needs a rate and a length");
    ENGINE_ASSERT(channels == 1 || channels == 2, "a synth buffer is mono or stereo");
    m_samples.assign(static_cast<std::size_t>(m_frames * channels), 0.f);
}

void Buffer::Add(const Note& n, Rng& rng)
{
    const int first = static_cast<int>(std::lround(n.start * m_rate));
    // At least one sample, since the glides below divide by `gate`.
    const int gate = std::max(1, static_cast<int>(std::lround(n.length * m_rate)));
    const int total = gate + static_cast<int>(std::lround(std::max(n.envelope.release, 0.f) * m_rate));
    const int attack = static_cast<int>(std::lround(std::max(n.envelope.attack, 0.f) * m_rate));

    const double decayFactor = FallFactor(n.envelope.decay, m_rate);
    const double releaseFactor = FallFactor(n.envelope.release, m_rate);
    // A factor per sample that reaches the end frequency after `gate` samples: 100 Hz to 400 Hz
    // over 2 samples doubles it each time.
    const double glide = n.frequencyEnd > 0.f ? std::pow(n.frequencyEnd / n.frequency, 1.0 / gate) : 1.0;
    const double cutoffGlide = n.cutoff > 0.f && n.cutoffEnd > 0.f ? std::pow(n.cutoffEnd / n.cutoff, 1.0 / gate) : 1.0;
    const float sustain = n.envelope.sustain;
    const float gainL = m_channels == 2 ? std::min(1.f, 1.f - n.pan) : 1.f;
    const float gainR = std::min(1.f, 1.f + n.pan);

    double frequency = n.frequency;
    double cutoff = n.cutoff;
    double coefficient = cutoff > 0.0 ? LowPassCoefficient(cutoff, m_rate) : 1.0;
    double phase = 0.0;
    double modPhase = 0.0;
    // Starts full so the first sample of held noise draws a value instead of holding 0.
    double holdPhase = 1.0;
    float held = 0.f;
    double fall = 1.0;
    double level = 0.0;
    double lp1 = 0.0;
    double lp2 = 0.0;

    for (int i = 0; i < total; ++i) {
        if (i < attack) {
            level = static_cast<double>(i + 1) / attack;
        } else if (i < gate) {
            level = sustain + (1.0 - sustain) * fall;
            fall *= decayFactor;
        } else {
            // Falls from the level the note had reached, so a release during the decay causes no
            // jump.
            level *= releaseFactor;
        }

        double f = frequency;
        if (n.vibratoDepth != 0.f) {
            const double t = static_cast<double>(i) / m_rate;
            f *= std::pow(2.0, n.vibratoDepth / 12.0 * std::sin(kTau * n.vibratoRate * t));
        }
        const double dt = f / m_rate;

        float value = 0.f;
        switch (n.wave) {
        case Wave::Sine: {
            double pm = 0.0;
            if (n.fmIndex != 0.f) {
                // The modulation follows the envelope, so the tone loses overtones as the note
                // fades.
                pm = n.fmIndex * level * std::sin(kTau * modPhase);
                modPhase += dt * n.fmRatio;
                modPhase -= std::floor(modPhase);
            }
            value = static_cast<float>(std::sin(kTau * phase + pm));
            break;
        }
        case Wave::Triangle: value = static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5)); break;
        case Wave::Square: {
            const double pw = std::clamp<double>(n.pulseWidth, 0.05, 0.95);
            // Moves the falling edge at `pw` to a phase of 0, where PolyBlep expects it: with `pw`
            // 0.25, phase 0.3 becomes 1.05 and wraps to 0.05.
            const double shifted = phase + 1.0 - pw;
            // A pulse spends pw of its time high: its mean 2 pw - 1 is taken out.
            value = (phase < pw ? 1.f : -1.f) - static_cast<float>(2.0 * pw - 1.0) + PolyBlep(phase, dt) -
                    PolyBlep(shifted - std::floor(shifted), dt);
            break;
        }
        case Wave::Saw: value = static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt); break;
        case Wave::Noise:
            if (n.frequency <= 0.f) {
                value = rng.Bipolar();
            } else {
                // Noise with a frequency holds each random value for a while: 1000 Hz at a rate of
                // 48000 draws a new one every 48 samples.
                holdPhase += dt;
                if (holdPhase >= 1.0) {
                    holdPhase -= std::floor(holdPhase);
                    held = rng.Bipolar();
                }
                value = held;
            }
            break;
        }
        phase += dt;
        phase -= std::floor(phase);

        if (cutoff > 0.0) {
            lp1 += coefficient * (value - lp1);
            lp2 += coefficient * (lp1 - lp2);
            value = static_cast<float>(lp2);
        }
        if (i < gate) {
            frequency *= glide;
            if (cutoffGlide != 1.0) {
                cutoff *= cutoffGlide;
                // The coefficient costs an exp, so it follows the gliding cutoff every 16 samples.
                if ((i & 15) == 0) coefficient = LowPassCoefficient(cutoff, m_rate);
            }
        }

        const int frame = first + i;
        // Past the end nothing more can be heard, so the note stops. Before the start the loop
        // goes on, because envelope, phases and filter must have moved on by the time frame 0 is
        // reached.
        if (frame >= m_frames) break;
        if (frame < 0) continue;
        const float sample = n.amplitude * static_cast<float>(level) * value;
        float* out = m_samples.data() + static_cast<std::ptrdiff_t>(frame) * m_channels;
        out[0] += sample * gainL;
        if (m_channels == 2) out[1] += sample * gainR;
    }
}

void Buffer::LowPass(float cutoffHz)
{
    const double g = LowPassCoefficient(cutoffHz, m_rate);
    for (int c = 0; c < m_channels; ++c) {
        double state = 0.0;
        for (int i = 0; i < m_frames; ++i) {
            float& s = m_samples[static_cast<std::size_t>(i * m_channels + c)];
            state += g * (s - state);
            s = static_cast<float>(state);
        }
    }
}

void Buffer::HighPass(float cutoffHz)
{
    // Bilinear-transform biquad, Q = 1/sqrt(2).
    const double w = kTau * std::min<double>(cutoffHz, 0.45 * m_rate) / m_rate;
    const double alpha = std::sin(w) / std::numbers::sqrt2;
    const double cw = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 + cw) / 2.0 / a0;
    const double b1 = -(1.0 + cw) / a0;
    const double a1 = -2.0 * cw / a0;
    const double a2 = (1.0 - alpha) / a0;
    for (int c = 0; c < m_channels; ++c) {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (int i = 0; i < m_frames; ++i) {
            float& s = m_samples[static_cast<std::size_t>(i * m_channels + c)];
            const double x = s;
            const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            s = static_cast<float>(y);
        }
    }
}

void Buffer::Echo(float delaySeconds, float feedback, float mix)
{
    const int delay = static_cast<int>(std::lround(delaySeconds * m_rate));
    if (delay <= 0 || delay >= m_frames) return;
    const std::size_t d = static_cast<std::size_t>(delay * m_channels);
    std::vector<float> wet(m_samples.size(), 0.f);
    // `wet` feeds on itself, so feedback 0.5 repeats a click at 1, 0.5, 0.25 and so on, scaled by
    // `mix` afterwards. Echoes past the buffer's end are dropped.
    for (std::size_t i = d; i < m_samples.size(); ++i) wet[i] = m_samples[i - d] + feedback * wet[i - d];
    for (std::size_t i = 0; i < m_samples.size(); ++i) m_samples[i] += mix * wet[i];
}

void Buffer::Normalize(float peak)
{
    float max = 0.f;
    for (float s : m_samples) max = std::max(max, std::fabs(s));
    if (max <= 0.f) return;
    const float scale = peak / max;
    for (float& s : m_samples) s *= scale;
}

void Buffer::FadeOut(float seconds)
{
    const int n = std::min(m_frames, static_cast<int>(std::lround(seconds * m_rate)));
    // Runs backwards from the last frame, which becomes 0: over 4 frames the factors are 0, 0.25,
    // 0.5 and 0.75.
    for (int i = 0; i < n; ++i) {
        const int frame = m_frames - 1 - i;
        for (int c = 0; c < m_channels; ++c)
            m_samples[static_cast<std::size_t>(frame * m_channels + c)] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

void Buffer::FoldLoop(float loopSeconds)
{
    const int loop = static_cast<int>(std::lround(loopSeconds * m_rate));
    if (loop <= 0 || loop >= m_frames) return;
    const std::size_t width = static_cast<std::size_t>(loop * m_channels);
    // Lays the tail over the start so a loop carries its own decay: with a loop of 100 frames in a
    // 130-frame buffer, frames 100 to 129 are added to 0 to 29. `width` covers whole frames, so
    // the channels don't mix.
    for (std::size_t i = width; i < m_samples.size(); ++i) m_samples[i % width] += m_samples[i];
    m_samples.resize(width);
    m_frames = loop;
}

ClipPtr Buffer::ToClip(std::string name) const
{
    return std::make_shared<const AudioClip>(std::move(name), m_rate, m_channels, m_samples);
}

} // namespace engine::audio::synth
