// Mixing cost: 32 looping voices at assorted pitches and pans through the four
// track groups, rendered in the SDL device's 512-frame blocks at 48 kHz.
// "core_%" is the share of one core the mix takes in real time (goal <= 5).

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace engine::audio;

namespace {

// Builds a fixed mix once, then times nothing but repeated block renders of it. The voices share
// four synthesised clips, and a voice's index alone picks its clip, group, pitch and pan, so the
// load is the same on each run. The loop's wall time is then set against the length of audio it
// produced.
constexpr int kRate = 48000;
constexpr int kBlock = 512;

void BM_Mix32Voices(benchmark::State& state)
{
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer(kRate, kBlock);
    GroupId master = mixer.CreateGroup("Master");
    // The fourth slot is Master itself, so a quarter of the voices skip the intermediate group.
    GroupId tracks[] = {mixer.CreateGroup("Sfx", master), mixer.CreateGroup("Music", master),
                        mixer.CreateGroup("UI", master), master};

    synth::Rng rng(42);
    std::vector<ClipPtr> clips;
    for (int i = 0; i < 4; ++i) {
        synth::Buffer b(kRate, 1.f + 0.5f * static_cast<float>(i), i == 1 ? 2 : 1);
        b.Add({.wave = synth::Wave::Saw, .length = 1.f, .frequency = 110.f * static_cast<float>(i + 1)}, rng);
        clips.push_back(b.ToClip("clip"));
    }
    for (int i = 0; i < voices; ++i) {
        VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, clips[static_cast<std::size_t>(i % 4)]);
        mixer.SetLoop(v, true);
        // Eleven steps from 0.75 to 1.25: voice 10 gets 1.25 and voice 11 starts again at 0.75.
        mixer.SetPitch(v, 0.75f + 0.05f * static_cast<float>(i % 11));
        mixer.SetPanStereo(v, -1.f + 2.f * static_cast<float>(i % 8) / 7.f);
        mixer.SetVolume(v, 0.2f);
        mixer.SetOutput(v, tracks[i % 4]);
        if (i % 5 == 0) mixer.SetSpatial(v, SpatialSettings{1.f, RolloffMode::Linear, 1.f, 5.f});
        mixer.Play(v);
    }

    std::vector<float> out(2 * kBlock);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.Render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // One iteration yields 512 / 48000 s = 10.67 ms of audio, so blocks that take 0.1 ms each
    // report about 0.94.
    const double audioSeconds = static_cast<double>(state.iterations()) * kBlock / kRate;
    state.counters["core_%"] = 100.0 * spent.count() / audioSeconds;
}

} // namespace

BENCHMARK(BM_Mix32Voices)->Arg(32)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
