/*
 * Renders the game's effects and its music from oscillators and filtered noise, without reading
 * audio files. A recipe opens its own random stream from the seed, mixes layers into a buffer,
 * levels the result and returns it as a clip. SynthesiseSoundClips starts the recipes as deferred
 * jobs, hands out clips that stand in for the results at once, and keeps the set for each seed.
 * The recipes share no mutable state, which lets them run side by side. Inside a recipe the random
 * draws come from one stream, so adding or moving a draw changes what follows it.
 */
#include "game/content/sounds/SoundRecipes.h"

#include "engine/audio/Synth.h"
#include "engine/platform/StartupTimeline.h"

#include <map>
#include <string>

namespace Nimbo::Content {
namespace {

using namespace engine::audio::synth;

// At this rate the 0.08 s button click comes to 3840 samples per channel.
constexpr int kSfxRate = 48000;
// The theme is soft and low-passed: half the rate is plenty and halves its cost.
constexpr int kMusicRate = 24000;

// Each recipe draws from its own stream, so changing one leaves the others alone.
Rng RecipeRng(std::uint64_t seed, std::uint64_t salt)
{
    // The product wraps around harmlessly, being unsigned. Salts 1 to 12, 20, 21 and 30 are taken
    // (10 to 12 by the three turret shots); a new recipe needs a free one, or it would repeat
    // another's stream.
    return Rng(seed * 0x9E3779B97F4A7C15ull + salt);
}

// Mind the argument order: decay, release, attack. With no sustain the tone dies away by itself,
// so Pluck(0.03f, 0.01f) falls for 30 ms and has a 10 ms release. The default attack of 1 ms
// softens the onset enough to avoid a click.
Envelope Pluck(float decay, float release = 0.02f, float attack = 0.001f)
{
    return Envelope{.attack = attack, .decay = decay, .sustain = 0.f, .release = release};
}

// Every effect ends alike: no DC and no rumble below what a phone plays (it
// would only eat headroom), then the peak.
void Finish(Buffer& b, float peak, float highPassHz = 40.f)
{
    // Filtering changes the peak, so it has to come before the levelling; the other way round the
    // clip would miss its target.
    b.HighPass(highPassHz);
    b.Normalize(peak);
}

// A short bright crack on top of a low hit: what a small speaker gives of it.
void Crack(Buffer& b, Rng& rng, float start, float amplitude, float length = 0.03f)
{
    // The decay equals the length, so the crack has faded by the time its note ends, while the
    // falling cutoff dulls it on the way.
    b.Add({.wave = Wave::Noise, .start = start, .length = length, .frequency = 0.f, .amplitude = amplitude,
           .envelope = Pluck(length, 0.02f, 0.001f), .cutoff = 6000.f, .cutoffEnd = 1500.f}, rng);
}

engine::audio::ClipPtr ButtonClick(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 1);
    // A buffer needs room for its longest layer and that layer's release: here 0.03 + 0.01 = 0.04
    // s, half of what is reserved.
    Buffer b(kSfxRate, 0.08f);
    // No attack at all: this tick is meant to start at full strength, as the contact of the click.
    b.Add({.wave = Wave::Noise, .length = 0.004f, .frequency = 0.f, .amplitude = 0.5f,
           .envelope = Pluck(0.004f, 0.002f, 0.f), .cutoff = 6000.f}, rng);
    b.Add({.wave = Wave::Sine, .length = 0.03f, .frequency = 1800.f, .frequencyEnd = 1200.f, .amplitude = 0.6f,
           .envelope = Pluck(0.03f, 0.01f)}, rng);
    b.Add({.wave = Wave::Triangle, .length = 0.02f, .frequency = 600.f, .frequencyEnd = 400.f, .amplitude = 0.3f,
           .envelope = Pluck(0.02f, 0.01f)}, rng);
    Finish(b, 0.8f);
    return b.ToClip("ButtonClick");
}

engine::audio::ClipPtr CoinGain(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 2);
    Buffer b(kSfxRate, 0.5f);
    // Notes are MIDI numbers. 83 to 88 is a rise of five semitones, the two-step chime of a coin.
    b.Add({.wave = Wave::Square, .length = 0.07f, .frequency = NoteFrequency(83), .amplitude = 0.35f,
           .envelope = {.attack = 0.002f, .decay = 0.3f, .sustain = 0.6f, .release = 0.02f}, .pulseWidth = 0.25f,
           .cutoff = 5000.f}, rng);
    // Starts exactly where the first note's length ends, so the first note's 20 ms release
    // overlaps it and no gap is heard.
    b.Add({.wave = Wave::Square, .start = 0.07f, .length = 0.3f, .frequency = NoteFrequency(88), .amplitude = 0.35f,
           .envelope = Pluck(0.35f, 0.08f, 0.002f), .pulseWidth = 0.25f, .cutoff = 6000.f}, rng);
    // An octave above the second note (100 against 88). The modulator's ratio of 3.5 is not a
    // whole number, which gives the partials of struck metal.
    b.Add({.wave = Wave::Sine, .start = 0.07f, .length = 0.25f, .frequency = NoteFrequency(100), .amplitude = 0.15f,
           .envelope = Pluck(0.25f, 0.05f), .fmRatio = 3.5f, .fmIndex = 1.5f}, rng);
    Finish(b, 0.8f);
    return b.ToClip("CoinGain");
}

// Expects a variation from 0 to 2: 0 is an even square wave, 1 a saw and 2 a thinner pulse. The
// random pitches differ as well, since the variation is part of the salt.
engine::audio::ClipPtr TurretShot(std::uint64_t seed, int variation)
{
    Rng rng = RecipeRng(seed, 10 + static_cast<std::uint64_t>(variation));
    Buffer b(kSfxRate, 0.22f);
    // Kept in a variable because the end of the sweep is a fraction of it: a start of 1400 Hz
    // falls to somewhere between 252 and 420 Hz, so the drop keeps its character at any starting
    // pitch.
    const float from = rng.Range(1100.f, 1700.f);
    const Wave wave = variation == 1 ? Wave::Saw : Wave::Square;
    b.Add({.wave = wave, .length = 0.12f, .frequency = from, .frequencyEnd = from * rng.Range(0.18f, 0.3f),
           .amplitude = 0.4f, .envelope = Pluck(0.12f, 0.05f), .pulseWidth = variation == 2 ? 0.3f : 0.5f,
           .cutoff = 7000.f, .cutoffEnd = 1200.f}, rng);
    b.Add({.wave = Wave::Sine, .length = 0.08f, .frequency = rng.Range(200.f, 240.f), .frequencyEnd = 70.f,
           .amplitude = 0.35f, .envelope = Pluck(0.08f, 0.03f)}, rng);
    b.Add({.wave = Wave::Noise, .length = 0.01f, .frequency = 0.f, .amplitude = 0.3f, .envelope = Pluck(0.01f),
           .cutoff = 8000.f}, rng);
    Finish(b, 0.7f);
    // Names count from 1, so variation 0 becomes TurretShot_1, matching the name given to the
    // deferred clip.
    return b.ToClip("TurretShot_" + std::to_string(variation + 1));
}

engine::audio::ClipPtr Impact(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 3);
    Buffer b(kSfxRate, 0.35f);
    // The thump, brightened at its start by modulation that dies with it.
    b.Add({.wave = Wave::Sine, .length = 0.14f, .frequency = 180.f, .frequencyEnd = 60.f, .amplitude = 0.4f,
           .envelope = Pluck(0.12f, 0.06f), .fmRatio = 2.f, .fmIndex = 1.5f}, rng);
    // The knock: the body's pitch an octave and a half up, which a phone plays.
    b.Add({.wave = Wave::Triangle, .length = 0.09f, .frequency = 560.f, .frequencyEnd = 300.f, .amplitude = 0.5f,
           .envelope = Pluck(0.08f, 0.03f)}, rng);
    b.Add({.wave = Wave::Noise, .length = 0.08f, .frequency = 0.f, .amplitude = 0.5f, .envelope = Pluck(0.08f, 0.05f),
           .cutoff = 4000.f, .cutoffEnd = 400.f}, rng);
    Crack(b, rng, 0.f, 0.6f, 0.03f);
    // A higher cut than the default 40 Hz: the thump slides down to 60 Hz, and thinning that end
    // leaves more of the level to the knock and the crack.
    Finish(b, 0.8f, 70.f);
    return b.ToClip("Impact");
}

engine::audio::ClipPtr FragmentDebris(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 4);
    Buffer b(kSfxRate, 0.45f);
    // Seven grains at random moments make the scatter of chips. The latest starts at 0.3 s and,
    // with 0.03 s of length and 0.02 s of release, ends by 0.35 s, inside the 0.45 s buffer.
    for (int i = 0; i < 7; ++i) {
        b.Add({.wave = Wave::Noise, .start = rng.Range(0.f, 0.3f), .length = 0.03f,
               .frequency = rng.Range(1500.f, 4000.f), .amplitude = rng.Range(0.2f, 0.45f),
               .envelope = Pluck(0.04f), .cutoff = 3000.f}, rng);
    }
    // A quiet, dull bed under the grains, so the gaps between them are not silent.
    b.Add({.wave = Wave::Noise, .length = 0.2f, .frequency = 300.f, .amplitude = 0.2f,
           .envelope = {.attack = 0.005f, .decay = 0.25f, .sustain = 0.f, .release = 0.1f}, .cutoff = 600.f}, rng);
    Finish(b, 0.7f);
    return b.ToClip("FragmentDebris");
}

engine::audio::ClipPtr PlanetBurst(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 5);
    // The longest layer ends at 1.2 + 0.6 = 1.8 s; the rest is room for the echo.
    Buffer b(kSfxRate, 2.2f);
    b.Add({.wave = Wave::Sine, .length = 1.2f, .frequency = 90.f, .frequencyEnd = 32.f, .amplitude = 0.45f,
           .envelope = {.attack = 0.005f, .decay = 0.7f, .sustain = 0.f, .release = 0.5f}, .fmRatio = 2.f,
           .fmIndex = 1.2f}, rng);
    b.Add({.wave = Wave::Noise, .length = 1.2f, .frequency = 0.f, .amplitude = 0.8f,
           .envelope = {.attack = 0.002f, .decay = 0.9f, .sustain = 0.f, .release = 0.6f}, .cutoff = 7000.f,
           .cutoffEnd = 800.f}, rng);
    // The crunch of the crust breaking up, in the band a phone speaker plays.
    b.Add({.wave = Wave::Noise, .length = 0.7f, .frequency = 1600.f, .amplitude = 0.5f,
           .envelope = {.attack = 0.01f, .decay = 0.7f, .sustain = 0.f, .release = 0.3f}, .cutoff = 2500.f,
           .cutoffEnd = 700.f}, rng);
    Crack(b, rng, 0.f, 0.8f, 0.05f);
    // The falling pieces begin 0.1 s after the blast and thin out by about 1.57 s, the latest
    // start plus the longest length and release.
    for (int i = 0; i < 25; ++i) {
        b.Add({.wave = Wave::Noise, .start = rng.Range(0.1f, 1.5f), .length = rng.Range(0.02f, 0.05f),
               .frequency = rng.Range(800.f, 3000.f), .amplitude = rng.Range(0.15f, 0.35f), .envelope = Pluck(0.05f),
               .cutoff = 2500.f}, rng);
    }
    // Comes before Finish because repeats pile up on the sound and can raise its peak.
    b.Echo(0.18f, 0.3f, 0.25f);
    Finish(b, 0.9f, 80.f);
    // Takes the last 0.3 s, from 1.9 s on, down to silence so that the echo is not cut off with a
    // click. It can only lower the level, so the 0.9 peak set before still holds as a ceiling.
    b.FadeOut(0.3f);
    return b.ToClip("PlanetBurst");
}

engine::audio::ClipPtr RevealedObject(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 6);
    Buffer b(kSfxRate, 1.6f);
    // A C major chord climbing to its octave. The notes start 80 ms apart but last 0.5 s plus
    // release, so they ring together as a chord.
    const float arpeggio[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        b.Add({.wave = Wave::Sine, .start = 0.08f * static_cast<float>(i), .length = 0.5f,
               .frequency = NoteFrequency(arpeggio[i]), .amplitude = 0.35f, .envelope = Pluck(0.8f, 0.4f, 0.002f),
               .fmRatio = 2.f, .fmIndex = 1.2f}, rng);
    }
    // The root and fifth, an octave below the arpeggio's first and third notes; the 0.1 s attack
    // lets them swell in behind the bells.
    for (float note : {72.f, 79.f}) {
        b.Add({.wave = Wave::Triangle, .length = 0.9f, .frequency = NoteFrequency(note), .amplitude = 0.15f,
               .envelope = {.attack = 0.1f, .decay = 1.f, .sustain = 0.6f, .release = 0.5f}, .vibratoRate = 5.f,
               .vibratoDepth = 0.1f}, rng);
    }
    b.Echo(0.15f, 0.35f, 0.3f);
    Finish(b, 0.8f);
    return b.ToClip("RevealedObject");
}

// Noise whose filter opens from a few hundred hertz to several thousand, heard as something
// rushing past. The attack scales with the length: 0.9 s peaks at 0.36 s and 0.5 s at 0.2 s. The
// random cutoffs keep repeated calls from sounding alike.
void Whoosh(Buffer& b, Rng& rng, float start, float length, float amplitude)
{
    b.Add({.wave = Wave::Noise, .start = start, .length = length, .frequency = 0.f, .amplitude = amplitude,
           .envelope = {.attack = 0.4f * length, .decay = 0.6f, .sustain = 0.4f, .release = 0.3f},
           .cutoff = rng.Range(250.f, 400.f), .cutoffEnd = rng.Range(3000.f, 5000.f)}, rng);
}

engine::audio::ClipPtr MeteoriteLaunch(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 7);
    Buffer b(kSfxRate, 1.2f);
    Crack(b, rng, 0.f, 0.5f, 0.04f); // ignition
    Whoosh(b, rng, 0.f, 0.9f, 0.9f);
    b.Add({.wave = Wave::Saw, .length = 0.9f, .frequency = 60.f, .frequencyEnd = 40.f, .amplitude = 0.12f,
           .envelope = {.attack = 0.2f, .decay = 1.f, .sustain = 0.7f, .release = 0.3f}, .cutoff = 300.f}, rng);
    // The burning roar, grainy and mid-pitched so a phone carries the rumble.
    b.Add({.wave = Wave::Noise, .length = 0.9f, .frequency = 1500.f, .amplitude = 0.35f,
           .envelope = {.attack = 0.15f, .decay = 1.f, .sustain = 0.6f, .release = 0.3f}, .cutoff = 2000.f}, rng);
    // The saw slides from 60 to 40 Hz, under this cut, so it is mainly its overtones that remain.
    Finish(b, 0.8f, 60.f);
    return b.ToClip("MeteoriteLaunch");
}

engine::audio::ClipPtr NukeLaunch(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 8);
    Buffer b(kSfxRate, 1.8f);
    // A climb from 200 to 900 Hz with a slow wobble gives the siren.
    b.Add({.wave = Wave::Square, .length = 1.f, .frequency = 200.f, .frequencyEnd = 900.f, .amplitude = 0.3f,
           .envelope = {.attack = 0.05f, .decay = 1.f, .sustain = 0.8f, .release = 0.3f}, .pulseWidth = 0.4f,
           .vibratoRate = 6.f, .vibratoDepth = 0.3f, .cutoff = 2500.f}, rng);
    // With its release this layer ends at 1.4 + 0.4 = 1.8 s, the full buffer; a longer roar needs
    // a longer buffer.
    b.Add({.wave = Wave::Noise, .length = 1.4f, .frequency = 120.f, .amplitude = 0.4f,
           .envelope = {.attack = 0.3f, .decay = 1.5f, .sustain = 0.6f, .release = 0.4f}, .cutoff = 500.f}, rng);
    Finish(b, 0.8f);
    return b.ToClip("NukeLaunch");
}

engine::audio::ClipPtr MeteoriteRainLaunch(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 9);
    Buffer b(kSfxRate, 1.6f);
    // Launches come a quarter of a second apart with up to 0.05 s of jitter, and overlap because
    // each lasts 0.5 s. The last can start at 0.8 s and then ends, with 0.3 s of release, at 1.6
    // s, exactly the buffer's length.
    for (int i = 0; i < 4; ++i)
        Whoosh(b, rng, 0.25f * static_cast<float>(i) + rng.Range(0.f, 0.05f), 0.5f, rng.Range(0.35f, 0.5f));
    Finish(b, 0.8f);
    return b.ToClip("MeteoriteRainLaunch");
}

engine::audio::ClipPtr LightningLaunch(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 20);
    Buffer b(kSfxRate, 1.f);
    // The strike itself: zero attack and a very high cutoff, so it opens at full brightness.
    b.Add({.wave = Wave::Noise, .length = 0.05f, .frequency = 0.f, .amplitude = 0.9f,
           .envelope = Pluck(0.05f, 0.03f, 0.f), .cutoff = 10000.f}, rng);
    // At 40 wobbles a second the vibrato is heard as an electric buzz, not as a moving pitch.
    b.Add({.wave = Wave::Saw, .length = 0.25f, .frequency = 2400.f, .frequencyEnd = 300.f, .amplitude = 0.35f,
           .envelope = Pluck(0.25f, 0.1f), .vibratoRate = 40.f, .vibratoDepth = 2.f, .cutoff = 6000.f,
           .cutoffEnd = 1500.f}, rng);
    // The low thunder enters as the strike's 0.05 s run out, which keeps the first instant sharp.
    b.Add({.wave = Wave::Noise, .start = 0.05f, .length = 0.6f, .frequency = 200.f, .amplitude = 0.35f,
           .envelope = {.attack = 0.02f, .decay = 0.7f, .sustain = 0.f, .release = 0.3f}, .cutoff = 800.f,
           .cutoffEnd = 150.f}, rng);
    // The thunder's crackle after the strike, where a phone can play it.
    b.Add({.wave = Wave::Noise, .start = 0.06f, .length = 0.45f, .frequency = 1200.f, .amplitude = 0.3f,
           .envelope = {.attack = 0.01f, .decay = 0.5f, .sustain = 0.f, .release = 0.2f}, .cutoff = 3000.f,
           .cutoffEnd = 800.f}, rng);
    Finish(b, 0.85f, 60.f);
    return b.ToClip("LightningLaunch");
}

// Two saws about 7 cents apart beat slowly against each other, which thickens the tone: near 523
// Hz the beat is roughly 2 per second.
void Brass(Buffer& b, Rng& rng, float start, float length, float midi, float vibrato)
{
    for (float detune : {1.f, 1.004f}) {
        b.Add({.wave = Wave::Saw, .start = start, .length = length, .frequency = NoteFrequency(midi) * detune,
               .amplitude = 0.22f, .envelope = {.attack = 0.01f, .decay = 0.4f, .sustain = 0.7f, .release = 0.35f},
               .vibratoRate = 5.f, .vibratoDepth = vibrato, .cutoff = 4500.f, .cutoffEnd = 1500.f}, rng);
    }
}

engine::audio::ClipPtr UnlockFanfare(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 21);
    Buffer b(kSfxRate, 2.f);
    const float lead[] = {67, 72, 76};
    // Three short pick-up notes at 0, 0.12 and 0.24 s lead to the held chord at 0.4 s. They get no
    // vibrato, since one cycle at 5 Hz takes 0.2 s, longer than the note.
    for (int i = 0; i < 3; ++i) Brass(b, rng, 0.12f * static_cast<float>(i), 0.12f, lead[i], 0.f);
    // Four notes of two saws at 0.22 can add up to 1.76, far above full scale; the levelling in
    // Finish brings the sum back down.
    for (float note : {72.f, 76.f, 79.f, 84.f}) Brass(b, rng, 0.4f, 1.f, note, 0.08f);
    b.Echo(0.2f, 0.25f, 0.2f);
    Finish(b, 0.85f);
    return b.ToClip("UnlockFanfare");
}

// A calm 8-bar loop at 80 bpm (24 s): Am7 - Fmaj7 - Cmaj7 - Gadd9, two bars
// each, under soft pads, a sine bass and a bell arpeggio that the seed varies.
engine::audio::ClipPtr MusicTheme(std::uint64_t seed)
{
    Rng rng = RecipeRng(seed, 30);
    constexpr float beat = 0.75f;
    constexpr float bar = 4.f * beat;
    constexpr float loop = 8.f * bar;
    // The 4 s beyond the loop catch the tails. The last pad starts at 18 s, lasts 6 s and releases
    // over 1.5 s, so it rings until 25.5 s, before any echo.
    Buffer b(kMusicRate, loop + 4.f);

    struct Chord {
        float bass;
        float tones[4];
    };
    // MIDI notes, the bass first. The third chord has its fifth at the bottom (55, 60, 64, 71), so
    // the pads move by small steps instead of jumping with the root.
    const Chord chords[] = {{45, {57, 60, 64, 67}}, {41, {53, 57, 60, 64}}, {48, {55, 60, 64, 71}}, {43, {55, 59, 62, 69}}};
    // Indexes into a chord's four tones, one bar of eight half-beat steps.
    const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 3};

    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        const float start = 2.f * bar * static_cast<float>(c);
        for (float tone : chord.tones) {
            // The pair lies about 4 cents to either side of the note, so the pad shimmers while
            // its pitch stays centred.
            for (float detune : {0.9977f, 1.0023f}) {
                // The 1.5 s release runs under the next chord's 1.2 s attack, so the chords melt
                // into each other.
                b.Add({.wave = Wave::Triangle, .start = start, .length = 2.f * bar, .frequency = NoteFrequency(tone) * detune,
                       .amplitude = 0.07f, .envelope = {.attack = 1.2f, .decay = 3.f, .sustain = 0.7f, .release = 1.5f},
                       .cutoff = 1200.f}, rng);
            }
        }
        // One bass note every two beats, 1.5 s apart, fills the chord's 6 s.
        for (int half = 0; half < 4; ++half) {
            b.Add({.wave = Wave::Sine, .start = start + 2.f * beat * static_cast<float>(half), .length = 1.3f,
                   .frequency = NoteFrequency(chord.bass), .amplitude = 0.25f,
                   .envelope = {.attack = 0.02f, .decay = 1.5f, .sustain = 0.4f, .release = 0.4f}}, rng);
        }
        // Sixteen steps of 0.375 s cover the same 6 s, running the pattern twice.
        for (int step = 0; step < 16; ++step) {
            const bool downbeat = step % 8 == 0;
            // The first step of a bar sounds without fail and draws no number here; of the others
            // about 15 in 100 are left out. A skipped step uses up fewer draws, so changing this
            // chance reshapes the melody that follows.
            if (!downbeat && rng.Uniform() < 0.15f) continue;
            // An octave above the pads, and now and then two, to keep the bells clear of them.
            float note = chord.tones[pattern[step % 8]] + 12.f;
            if (!downbeat && rng.Uniform() < 0.1f) note += 12.f;
            b.Add({.wave = Wave::Sine, .start = start + 0.5f * beat * static_cast<float>(step), .length = 0.3f,
                   .frequency = NoteFrequency(note), .amplitude = rng.Range(0.14f, 0.2f),
                   .envelope = Pluck(0.9f, 0.6f, 0.003f), .fmRatio = 2.f, .fmIndex = 0.8f}, rng);
        }
    }
    // Three quarters of a beat, 0.5625 s, so the repeats fall between the half-beat steps.
    b.Echo(0.75f * beat, 0.3f, 0.2f);
    // What rings past 24 s is added to the start, which makes the loop seamless. It follows the
    // echo so that the echo wraps too, and precedes the levelling because the added tail can raise
    // the peak.
    b.FoldLoop(loop);
    b.Normalize(0.55f);
    return b.ToClip("MusicTheme");
}

} // namespace

std::shared_ptr<const SoundClips> SynthesiseSoundClips(std::uint64_t seed)
{
    // Lives as long as the program: asking again with the same seed returns the same set and
    // starts no new jobs.
    static std::map<std::uint64_t, std::shared_ptr<const SoundClips>> made;
    if (auto it = made.find(seed); it != made.end()) return it->second;
    // Each recipe runs on a start-up worker; a clip is waited for only when
    // first played. The longest, the theme, is queued first.
    using Recipe = engine::audio::ClipPtr (*)(std::uint64_t);
    // The job outlives this call, so it captures by value. The name is captured as a bare pointer
    // and must therefore be a literal or something equally lasting.
    const auto later = [seed](const char* name, Recipe recipe) -> engine::audio::ClipPtr {
        return std::make_shared<engine::audio::AudioClip>(
            name, engine::Deferred<engine::audio::ClipPtr>::Start([seed, recipe, name] {
                engine::audio::ClipPtr clip = recipe(seed);
                // Marked on the worker after rendering, so the timeline shows when the clip was
                // ready, not when it was queued.
                engine::platform::StartupTimeline::Mark(std::string("clip ") + name);
                return clip;
            }));
    };
    auto clips = std::make_shared<SoundClips>();
    clips->musicTheme = later("MusicTheme", MusicTheme);
    clips->buttonClick = later("ButtonClick", ButtonClick);
    clips->coinGain = later("CoinGain", CoinGain);
    for (int i = 0; i < 3; ++i) {
        // TurretShot takes a second argument and does not fit the Recipe pointer, so these three
        // are started directly. Capturing i by value gives each job its own variation.
        clips->turretShots[static_cast<std::size_t>(i)] = std::make_shared<engine::audio::AudioClip>("TurretShot_" + std::to_string(i + 1),
            engine::Deferred<engine::audio::ClipPtr>::Start([seed, i] { return TurretShot(seed, i); }));
    }
    clips->impact = later("Impact", Impact);
    clips->fragmentDebris = later("FragmentDebris", FragmentDebris);
    clips->planetBurst = later("PlanetBurst", PlanetBurst);
    clips->revealedObject = later("RevealedObject", RevealedObject);
    clips->meteoriteLaunch = later("MeteoriteLaunch", MeteoriteLaunch);
    clips->nukeLaunch = later("NukeLaunch", NukeLaunch);
    clips->meteoriteRainLaunch = later("MeteoriteRainLaunch", MeteoriteRainLaunch);
    clips->lightningLaunch = later("LightningLaunch", LightningLaunch);
    clips->unlockFanfare = later("UnlockFanfare", UnlockFanfare);
    // Stored as a set of const clips once all jobs are queued; the cache and the callers share it.
    made.emplace(seed, clips);
    return clips;
}

} // namespace Nimbo::Content
