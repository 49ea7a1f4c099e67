/*
 * Replaces the global allocation functions with counting ones and renders a deliberately mixed
 * crowd of voices between switching the counter on and off. Setup happens before the counted span,
 * so only parameter changes and rendering are held to zero.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

// Counts heap allocations while a render runs: the audio thread must not
// allocate, whatever the voices and groups do.
namespace {
bool g_counting = false;
int g_allocations = 0;
} // namespace

void* operator new(std::size_t size)
{
    if (g_counting) ++g_allocations;
    // malloc(0) may return null, which operator new must not, so at least one byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine::audio;

TEST(AudioMixerAllocation, RenderAllocatesNothing)
{
    Mixer mixer(48000, 512);
    GroupId master = mixer.CreateGroup("Master");
    GroupId sfx = mixer.CreateGroup("Sfx", master);
    mixer.ExposeParameter("SfxVolume", sfx);
    auto clip = std::make_shared<AudioClip>("c", 22050, 2, std::vector<float>(2 * 2000, 0.25f));
    // The remainders vary looping, pitch, routing and delay independently. At pitch 1 a clip lasts
    // 2000 * 48000 / 22050, about 4354 frames, well inside the 30000 rendered.
    for (int i = 0; i < 40; ++i) {
        VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, clip);
        mixer.SetLoop(v, i % 2 == 0);
        mixer.SetPitch(v, 0.5f + 0.1f * static_cast<float>(i % 7));
        mixer.SetOutput(v, i % 3 == 0 ? GroupId{} : sfx);
        mixer.SetSpatial(v, SpatialSettings{0.5f, RolloffMode::Linear, 1.f, 5.f});
        mixer.Play(v, i % 4 == 0 ? 0.01 : 0.0);
    }
    std::vector<float> out(2 * 4096);

    g_allocations = 0;
    g_counting = true;
    for (int block = 0; block < 20; ++block) {
        mixer.SetFloat("SfxVolume", -3.f * static_cast<float>(block % 5));
        mixer.Render(out.data(), 1500); // longer than a block, and voices end on the way
    }
    // Counting stops before the assertion, which may allocate on its own.
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
}
