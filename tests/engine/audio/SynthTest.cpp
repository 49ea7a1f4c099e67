/*
 * Renders notes into sample buffers and checks them by measurement rather than against stored
 * waveforms. Zero crossings stand for pitch, peaks for envelope level, means for offset and mean
 * squares for power. Randomness comes from a generator passed in by the caller, so a test with a
 * fixed seed repeats exactly. Most notes use a flat envelope, with no attack and full sustain, to
 * keep level changes out of the result.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine::audio;
using namespace engine::audio::synth;

namespace {

// Counts sign changes between neighbours within [from, to); a steady tone gives two per cycle.
int Crossings(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.f) != (s[i] < 0.f);
    return n;
}

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    float p = 0.f;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// The generator is local, so each call starts from the seed afresh and two calls with one seed can
// be compared.
Buffer NoiseBurst(std::uint64_t seed)
{
    Rng rng(seed);
    Buffer b(48000, 0.1f);
    b.Add(Note{.wave = Wave::Noise, .length = 0.1f, .frequency = 0.f, .amplitude = 0.5f}, rng);
    return b;
}

} // namespace

TEST(AudioSynth, SameSeedSameSamples)
{
    EXPECT_EQ(NoiseBurst(7).samples(), NoiseBurst(7).samples());
    EXPECT_NE(NoiseBurst(7).samples(), NoiseBurst(8).samples());
}

TEST(AudioSynth, NotesKeepTheirPitchAndGlide)
{
    Rng rng(1);
    Buffer b(48000, 2.f);
    b.Add(Note{.wave = Wave::Sine, .start = 0.f, .length = 1.f, .frequency = 440.f,
               .envelope = {.attack = 0.f, .decay = 1.f, .sustain = 1.f}}, rng);
    b.Add(Note{.wave = Wave::Saw, .start = 1.f, .length = 1.f, .frequency = 200.f, .frequencyEnd = 800.f,
               .envelope = {.attack = 0.f, .decay = 1.f, .sustain = 1.f}}, rng);
    EXPECT_NEAR(Crossings(b.samples(), 0, 48000), 880, 2);
    // Exponential glide: the first half second averages ~289 Hz, the second ~577 Hz.
    EXPECT_NEAR(Crossings(b.samples(), 48000, 72000), 2 * 289 / 2, 6);
    EXPECT_NEAR(Crossings(b.samples(), 72000, 96000), 2 * 577 / 2, 6);
}

TEST(AudioSynth, EnvelopeDecaysAndReleases)
{
    Rng rng(1);
    Buffer b(48000, 1.f);
    b.Add(Note{.wave = Wave::Square, .length = 0.5f, .frequency = 100.f, .amplitude = 0.5f,
               .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f}}, rng);
    const auto& s = b.samples();
    // The attack ends at sample 480, so the first 960 samples include the full level.
    EXPECT_NEAR(Peak(s, 0, 960), 0.5f, 0.05f);
    EXPECT_NEAR(Peak(s, 12000, 24000), 0.25f, 0.03f);  // at the sustain level
    // The note ends at sample 24000 and its release at 33600, so this window starts just before
    // the end. Past it the buffer must be exactly silent.
    EXPECT_LT(Peak(s, 33500, 34500), 0.25f * 0.01f);   // -60 dB at the end of the release
    EXPECT_EQ(Peak(s, 34600, 48000), 0.f);
}

TEST(AudioSynth, LowPassDampsHighNotes)
{
    Rng rng(3);
    Buffer open(48000, 0.5f);
    Buffer damped(48000, 0.5f);
    const Note high{.wave = Wave::Square, .length = 0.5f, .frequency = 4000.f,
                    .envelope = {.attack = 0.f, .decay = 1.f, .sustain = 1.f}};
    open.Add(high, rng);
    // Only the cutoff differs between the two notes, so the gap in level comes from the filter.
    Note filtered = high;
    filtered.cutoff = 300.f;
    damped.Add(filtered, rng);
    // Measuring from 0.1 s leaves the filter's start-up out.
    EXPECT_LT(Peak(damped.samples(), 4800, 24000), 0.1f * Peak(open.samples(), 4800, 24000));
}

TEST(AudioSynth, FoldLoopWrapsTheTail)
{
    Rng rng(1);
    Buffer b(1000, 2.f);
    b.Add(Note{.wave = Wave::Sine, .start = 0.9f, .length = 0.5f, .frequency = 10.f,
               .envelope = {.attack = 0.f, .decay = 1.f, .sustain = 1.f}}, rng);
    // Read before folding, which cuts the buffer to 1000 samples. Sample 1100 lands on 1100 - 1000
    // = 100, where nothing was playing, so the sum is the tail alone.
    const float tail = b.samples()[1100];
    b.FoldLoop(1.f);
    EXPECT_EQ(b.frames(), 1000);
    EXPECT_EQ(b.samples().size(), 1000u);
    EXPECT_FLOAT_EQ(b.samples()[100], tail);
}

TEST(AudioSynth, NormalizeAndClip)
{
    Rng rng(1);
    Buffer b(48000, 0.2f, 2);
    b.Add(Note{.wave = Wave::Triangle, .length = 0.2f, .frequency = 220.f, .amplitude = 0.1f, .pan = -1.f}, rng);
    b.Normalize(0.9f);
    float left = 0.f;
    float right = 0.f;
    // Samples are interleaved. One gain must serve both channels: the left peak reaches 0.9 while
    // the silent right stays exactly 0.
    for (std::size_t i = 0; i < b.samples().size(); i += 2) {
        left = std::max(left, std::fabs(b.samples()[i]));
        right = std::max(right, std::fabs(b.samples()[i + 1]));
    }
    EXPECT_FLOAT_EQ(left, 0.9f);
    EXPECT_EQ(right, 0.f);
    ClipPtr clip = b.ToClip("tri");
    EXPECT_EQ(clip->name(), "tri");
    EXPECT_EQ(clip->channels(), 2);
    // The clip counts samples per channel, 0.2 * 48000 = 9600, though the buffer holds twice as
    // many.
    EXPECT_EQ(clip->samples(), 9600);
    EXPECT_FLOAT_EQ(clip->length(), 0.2f);
}

namespace {
double Mean(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += s[i];
    return sum / static_cast<double>(to - from);
}

double MeanSquare(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return sum / static_cast<double>(to - from);
}
} // namespace

TEST(AudioSynth, PulsesOfAnyWidthAreCentred)
{
    // A pulse swinging between +1 and -1 averages 2 * width - 1, which is -0.8 at width 0.1, so
    // that offset has to be removed. One second holds 440 whole cycles, so a partial cycle adds no
    // bias.
    for (float width : {0.1f, 0.25f, 0.4f, 0.5f, 0.75f}) {
        SCOPED_TRACE(width);
        Rng rng(1);
        Buffer b(48000, 1.f);
        b.Add(Note{.wave = Wave::Square, .length = 1.f, .frequency = 440.f, .amplitude = 0.5f,
                   .envelope = {.attack = 0.f, .decay = 1.f, .sustain = 1.f}, .pulseWidth = width}, rng);
        EXPECT_NEAR(Mean(b.samples(), 0, 48000), 0.0, 1e-3);
    }
}

TEST(AudioSynth, HighPassTakesOutDcAndRumbleAndKeepsTheMids)
{
    struct Case {
        float frequency; // 0 = a constant offset
        double keptAtLeast;
        double keptAtMost;
    };
    // The bounds are ratios of power, not amplitude. A single-pole filter with its corner at 100
    // Hz would keep about 0.04 / 1.04 = 0.038 at 20 Hz, so the limit of 0.03 asks for a steeper
    // slope.
    for (const Case& c : {Case{0.f, 0.0, 1e-6}, Case{20.f, 0.0, 0.03}, Case{1000.f, 0.97, 1.01}}) {
        SCOPED_TRACE(c.frequency);
        Buffer b(48000, 1.f);
        for (int i = 0; i < b.frames(); ++i)
            b.samples()[static_cast<std::size_t>(i)] =
                c.frequency > 0.f ? 0.5f * std::sin(6.2831853f * c.frequency * static_cast<float>(i) / 48000.f) : 0.3f;
        // Both measurements use the second half, after the filter has settled from the jump at the
        // start.
        const double before = MeanSquare(b.samples(), 24000, 48000);
        b.HighPass(100.f);
        const double kept = MeanSquare(b.samples(), 24000, 48000) / before;
        EXPECT_GE(kept, c.keptAtLeast);
        EXPECT_LE(kept, c.keptAtMost);
    }
}
