/*
 * Drives the mixer without a sound card: a test sets up voices, renders a chosen number of frames
 * into a buffer and compares samples, play state and time with values worked out by hand. Most
 * clips are constant, so a sample directly shows the product of the gains applied to it. Later
 * tests cover distance attenuation, the null device, and advancing voices without mixing them.
 * Render calls build on each other, since playback time and gains carry over from one to the next.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "support/BuildSkips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <numbers>
#include <vector>

using namespace engine::audio;

namespace {

ClipPtr Constant(float value, int frames, int rate = 48000)
{
    return std::make_shared<AudioClip>("constant", rate, 1, std::vector<float>(static_cast<std::size_t>(frames), value));
}

ClipPtr Sine(float hz, float seconds, int rate = 48000)
{
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(2.f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / static_cast<float>(rate));
    return std::make_shared<AudioClip>("sine", rate, 1, std::move(s));
}

// The mixer runs at 48000 frames a second in blocks of 256. Output is interleaved stereo, so frame
// n has its left sample at out[2 * n] and its right one just after it.
struct AudioMixer : ::testing::Test {
    Mixer mixer{48000, 256};
    std::vector<float> out;

    VoiceId Voice(ClipPtr clip)
    {
        VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, std::move(clip));
        return v;
    }
    const std::vector<float>& Render(int frames)
    {
        // Two floats a frame, zeroed so that nothing from the previous call can pass for new
        // output.
        out.assign(static_cast<std::size_t>(2 * frames), 0.f);
        mixer.Render(out.data(), frames);
        return out;
    }
    int CountCrossings() const
    {
        int n = 0;
        // Compares neighbouring left samples only, with zero counted as positive. A sine crosses
        // twice a cycle, so 100 Hz over 0.05 s gives about 10.
        for (std::size_t i = 2; i < out.size(); i += 2) n += (out[i - 2] < 0.f) != (out[i] < 0.f);
        return n;
    }
};

} // namespace

TEST_F(AudioMixer, AudioMixerPlaysAtVolumeAndStopsAtTheEnd)
{
    VoiceId v = Voice(Constant(0.5f, 1000));
    mixer.SetVolume(v, 0.5f);
    mixer.Play(v);
    Render(600);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_NEAR(mixer.GetTime(v), 600.f / 48000.f, 1e-6f);
    Render(600);
    // The clip has 1000 frames and 600 are already played, so frame 399 of this call is its last
    // and frame 400 is silent. Volume 0.5 on samples of 0.5 gives 0.25. Reaching the end also puts
    // the time back to zero.
    EXPECT_FLOAT_EQ(out[2 * 399], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 400], 0.f);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_FLOAT_EQ(mixer.GetTime(v), 0.f);
}

TEST_F(AudioMixer, AudioMixerPitchResamples)
{
    struct Case {
        float pitch;
        int crossings; // of a 100 Hz sine over the first 0.05 s of output
        int framesToEnd;
    };
    // The clip lasts 4800 frames at pitch 1, so its end comes at 4800 divided by the pitch. A
    // crossing may fall right at the edge of the window, hence the tolerance of one.
    for (Case c : {Case{1.f, 10, 4800}, Case{2.f, 20, 2400}, Case{0.5f, 5, 9600}}) {
        SCOPED_TRACE(c.pitch);
        VoiceId v = Voice(Sine(100.f, 0.1f));
        mixer.SetPitch(v, c.pitch);
        mixer.Play(v);
        Render(2398);
        EXPECT_NEAR(CountCrossings(), c.crossings, 1);
        // Brings the total to two frames before the end, and the next four go past it. At pitch 2
        // this call asks for zero frames, which must change nothing.
        Render(c.framesToEnd - 2398 - 2);
        EXPECT_TRUE(mixer.IsPlaying(v));
        Render(4);
        EXPECT_FALSE(mixer.IsPlaying(v));
        mixer.DestroyVoice(v);
    }
}

TEST_F(AudioMixer, AudioMixerClipAtAnotherRateKeepsItsDuration)
{
    // 2205 frames at 22050 Hz take 0.1 s, or 4800 output frames. The checks fall ten frames before
    // that and ten after.
    VoiceId v = Voice(Constant(0.5f, 2205, 22050)); // 0.1 s
    mixer.Play(v);
    Render(4790);
    EXPECT_TRUE(mixer.IsPlaying(v));
    Render(20);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(AudioMixer, AudioMixerLoopWrapsAround)
{
    VoiceId v = Voice(Constant(0.5f, 100));
    mixer.SetLoop(v, true);
    mixer.Play(v);
    Render(1000);
    EXPECT_TRUE(mixer.IsPlaying(v));
    // The clip wraps about ten times in this call, and a gap at a seam would show up as a sample
    // other than 0.5.
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.5f);
    mixer.SetLoop(v, false);
    // With looping off the voice finishes its current pass, at most 100 frames, so 200 are enough
    // to end it.
    Render(200);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(AudioMixer, AudioMixerPanSilencesTheOtherSide)
{
    VoiceId v = Voice(Constant(0.5f, 10000));
    mixer.SetLoop(v, true);
    mixer.SetPanStereo(v, -1.f);
    mixer.Play(v);
    Render(256);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.f);
    mixer.SetPanStereo(v, 0.5f);
    Render(512);
    // Panning turns down the opposite side and leaves the near one at full level: 0.5 to the right
    // halves the left, from 0.5 to 0.25. Frame 300 lies past the first block of 256, by which time
    // the gain has settled.
    EXPECT_FLOAT_EQ(out[2 * 300], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 300 + 1], 0.5f);
}

TEST_F(AudioMixer, AudioMixerDelayThenPlays)
{
    VoiceId v = Voice(Constant(0.5f, 10000));
    mixer.Play(v, 0.01);
    EXPECT_TRUE(mixer.IsPlaying(v));
    Render(1000);
    // A delay of 0.01 s is 480 frames, so frame 479 is the last silent one. The voice counts as
    // playing while it waits, but its time covers only the 520 frames after the delay.
    EXPECT_FLOAT_EQ(out[2 * 479], 0.f);
    EXPECT_FLOAT_EQ(out[2 * 480], 0.5f);
    EXPECT_NEAR(mixer.GetTime(v), 520.f / 48000.f, 1e-6f);
}

TEST_F(AudioMixer, AudioMixerMuteKeepsTimeRunning)
{
    VoiceId v = Voice(Constant(0.5f, 10000));
    mixer.SetMute(v, true);
    mixer.Play(v);
    Render(256);
    for (float s : out) ASSERT_EQ(s, 0.f);
    EXPECT_NEAR(mixer.GetTime(v), 256.f / 48000.f, 1e-6f);
}

TEST_F(AudioMixer, AudioMixerPauseFreezesAndPlayResumes)
{
    VoiceId v = Voice(Constant(0.5f, 10000));
    mixer.Play(v);
    Render(300);
    mixer.Pause(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_TRUE(mixer.IsPaused(v));
    Render(300);
    for (float s : out) ASSERT_EQ(s, 0.f);
    EXPECT_NEAR(mixer.GetTime(v), 300.f / 48000.f, 1e-6f);
    mixer.Play(v); // resumes where it was, unlike a stopped voice
    Render(300);
    EXPECT_NEAR(mixer.GetTime(v), 600.f / 48000.f, 1e-6f);
    mixer.Pause(v);
    mixer.UnPause(v);
    EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.Stop(v);
    // Stop drops the position, so this Play starts from zero, whereas the one after Pause went on
    // from frame 300.
    mixer.Play(v);
    EXPECT_FLOAT_EQ(mixer.GetTime(v), 0.f);
}

TEST_F(AudioMixer, AudioMixerStaleVoiceIsIgnored)
{
    VoiceId v = Voice(Constant(0.5f, 1000));
    mixer.DestroyVoice(v);
    // The new voice gets the freed slot under another generation. That difference is what keeps
    // the old handle from reaching the new voice.
    VoiceId reused = mixer.CreateVoice();
    EXPECT_EQ(reused.index, v.index);
    EXPECT_NE(reused.generation, v.generation);
    mixer.Play(v);
    EXPECT_FALSE(mixer.IsValid(v));
    EXPECT_FALSE(mixer.IsPlaying(reused));
    EXPECT_EQ(mixer.liveVoiceCount(), 1);
}

TEST_F(AudioMixer, AudioMixerGroupParametersInDecibels)
{
    GroupId master = mixer.CreateGroup("Master");
    GroupId music = mixer.CreateGroup("Music", master);
    ASSERT_TRUE(mixer.ExposeParameter("MasterVolume", master));
    ASSERT_TRUE(mixer.ExposeParameter("MusicVolume", music));
    EXPECT_EQ(mixer.FindGroup("Music"), music);
    EXPECT_EQ(mixer.GroupParent(music), master);

    VoiceId v = Voice(Constant(0.5f, 48000));
    mixer.SetOutput(v, music);
    mixer.Play(v);

    struct Case {
        float masterDb;
        float musicDb;
        float expected;
    };
    // A level of -6.0206 dB is a factor of about 0.5, and a voice passes through its group and
    // then the parent. With both turned down, 0.5 * 0.5 * 0.5 gives 0.125.
    for (Case c : {Case{0.f, 0.f, 0.5f}, Case{0.f, -6.0206f, 0.25f}, Case{-6.0206f, -6.0206f, 0.125f},
                   Case{0.f, -80.f, 0.f}, Case{-80.f, 0.f, 0.f}}) {
        ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.masterDb));
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.musicDb));
        Render(256); // the gain glides over one block
        Render(256);
        EXPECT_NEAR(out[0], c.expected, 1e-4f) << c.masterDb << " " << c.musicDb;
    }

    float dB = 0.f;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", dB));
    // Zero is what the last case of the loop set. Below, an unknown name or a NaN is refused,
    // while a level out of range is accepted and clamped.
    EXPECT_FLOAT_EQ(dB, 0.f);
    EXPECT_FALSE(mixer.SetFloat("Missing", 0.f));
    EXPECT_FALSE(mixer.GetFloat("Missing", dB));
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    mixer.SetFloat("MusicVolume", -200.f);
    mixer.GetFloat("MusicVolume", dB);
    EXPECT_FLOAT_EQ(dB, Mixer::kSilenceDb);
    mixer.SetFloat("MusicVolume", 50.f);
    mixer.GetFloat("MusicVolume", dB);
    EXPECT_FLOAT_EQ(dB, Mixer::kMaxDb);
}

TEST_F(AudioMixer, AudioMixerMetersEachGroup)
{
    GroupId master = mixer.CreateGroup("Master");
    GroupId sfx = mixer.CreateGroup("Sfx", master);
    GroupId ui = mixer.CreateGroup("UI", master);
    VoiceId v = Voice(Constant(0.5f, 48000));
    mixer.SetOutput(v, sfx);
    mixer.Play(v);
    Render(1000);
    // The signal is metered in its own group and again in the parent, but not in the sibling. A
    // constant 0.5 has a mean square of 0.25 and a peak of 0.5.
    EXPECT_NEAR(mixer.ReadMeter(sfx).MeanSquare(), 0.25, 1e-6);
    EXPECT_NEAR(mixer.ReadMeter(master).MeanSquare(), 0.25, 1e-6);
    EXPECT_EQ(mixer.ReadMeter(ui).MeanSquare(), 0.0);
    EXPECT_FLOAT_EQ(mixer.ReadMeter(sfx).peak, 0.5f);
    EXPECT_EQ(mixer.ReadMeter(sfx).frames, 1000);
    mixer.ResetMeters();
    EXPECT_EQ(mixer.ReadMeter(sfx).frames, 0);
    EXPECT_EQ(mixer.ReadOutputMeter().sumSquares, 0.0);
}

TEST_F(AudioMixer, AudioMixerOutputIsClamped)
{
    for (int i = 0; i < 4; ++i) mixer.Play(Voice(Constant(0.5f, 1000)));
    Render(10);
    EXPECT_FLOAT_EQ(out[0], 1.f);
    // Four voices of 0.5 add up to 2. The meter reads the sum before clamping, so it still shows
    // how far the mix went over.
    EXPECT_NEAR(mixer.ReadOutputMeter().peak, 2.f, 1e-6f);
}

TEST(AudioSpatial, DistanceAttenuationByRolloff)
{
    struct Case {
        RolloffMode mode;
        float min, max, distance, expected;
    };
    // Logarithmic rolloff is min / distance, held at 1 inside min and at its value for max beyond
    // that: 1/500 at distance 1000. Linear falls from 1 at min to 0 at max, so distance 3 between
    // 1 and 5 gives 0.5.
    const Case cases[] = {
        {RolloffMode::Logarithmic, 1.f, 500.f, 0.5f, 1.f},
        {RolloffMode::Logarithmic, 1.f, 500.f, 2.f, 0.5f},
        {RolloffMode::Logarithmic, 1.f, 500.f, 1000.f, 1.f / 500.f},
        {RolloffMode::Linear, 1.f, 5.f, 1.f, 1.f},
        {RolloffMode::Linear, 1.f, 5.f, 3.f, 0.5f},
        {RolloffMode::Linear, 1.f, 5.f, 6.f, 0.f},
    };
    for (const Case& c : cases) {
        SpatialSettings s{1.f, c.mode, c.min, c.max};
        EXPECT_NEAR(DistanceAttenuation(s, c.distance), c.expected, 1e-6f) << c.distance;
    }
}

TEST_F(AudioMixer, AudioMixerSpatialBlendAgainstTheListener)
{
    VoiceId v = Voice(Constant(0.5f, 48000));
    mixer.SetSpatial(v, SpatialSettings{0.5f, RolloffMode::Linear, 1.f, 5.f});
    mixer.SetPosition(v, {6.f, 0.f, 0.f});
    mixer.Play(v);
    Render(10);
    EXPECT_NEAR(out[0], 0.25f, 1e-6f); // half 2D, half fully attenuated
    mixer.SetListenerPosition({6.f, 0.f, 3.f});
    Render(512);
    // The listener is now 3 away, where linear rolloff gives 0.5. The flat half stays whole and
    // the spatial half is halved: 0.5 * 0.75 is 0.375.
    EXPECT_NEAR(out[2 * 300], 0.5f * (0.5f + 0.5f * 0.5f), 1e-6f);
}

TEST(AudioNullDevice, RendersRealTimeStepsWithCarry)
{
    Mixer mixer(44100, 512);
    NullAudioDevice device(mixer);
    // Makes the device mix; without it the steps would only advance the voices and lastOutput
    // would stay empty.
    mixer.ResetMeters();
    for (int i = 0; i < 60; ++i) device.Step(1.0 / 60.0);
    // Each step is 735 frames, and rounding in 1/60 must not lose or add one over the second. Zero
    // and negative steps render nothing.
    EXPECT_EQ(device.renderedFrames(), 44100);
    EXPECT_EQ(device.lastOutput().size(), 2u * 735u);
    device.Step(0.0);
    device.Step(-1.0);
    EXPECT_EQ(device.renderedFrames(), 44100);
}

TEST(AudioNullDevice, MixesOnlyOnceTheOutputIsMetered)
{
    Mixer mixer(48000, 256);
    NullAudioDevice device(mixer);
    const VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, Constant(0.5f, 48000));
    mixer.Play(v);
    device.Step(0.5);
    EXPECT_TRUE(device.lastOutput().empty());
    EXPECT_EQ(mixer.ReadOutputMeter().frames, 0);
    // The voice has moved on by half a second although no samples were mixed.
    EXPECT_NEAR(mixer.GetTime(v), 0.5f, 1e-4f);
    mixer.ResetMeters();
    device.Step(0.25);
    EXPECT_EQ(device.lastOutput().size(), 2u * 12000u);
    EXPECT_NEAR(mixer.ReadOutputMeter().MeanSquare(), 0.25, 1e-6);
}

// Advancing must leave every voice where mixing would have: same time, same
// end, same delay, for plain, pitched, delayed and looping voices alike.
TEST(AudioMixerAdvance, MatchesRenderVoiceForVoice)
{
    struct Case {
        float pitch;
        double delay;
        bool loop;
        int frames; // of the clip
    };
    // The run covers 72000 frames, so each one-shot voice ends within it; the longest needs 30000.
    // The loops wrap at different points, as 7000 and 333 frames are read at different pitches.
    const Case cases[] = {{1.f, 0.0, false, 30000}, {1.7f, 0.0, false, 30000}, {0.6f, 0.01, false, 9000},
        {1.3f, 0.2, true, 7000}, {2.5f, 0.0, true, 333}};
    Mixer mixed(48000, 256);
    Mixer advanced(48000, 256);
    std::vector<VoiceId> a, b;
    for (const Case& c : cases)
        for (auto [mixer, ids] : {std::pair{&mixed, &a}, std::pair{&advanced, &b}}) {
            const VoiceId v = mixer->CreateVoice();
            mixer->SetClip(v, Constant(0.1f, c.frames));
            mixer->SetPitch(v, c.pitch);
            mixer->SetLoop(v, c.loop);
            mixer->Play(v, c.delay);
            ids->push_back(v);
        }
    std::vector<float> out(2 * 800);
    // 800 is not a multiple of the 256-frame block, so calls also end partway through a block.
    for (int step = 0; step < 90; ++step) {
        mixed.Render(out.data(), 800);
        advanced.Advance(800);
        for (std::size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(mixed.IsPlaying(a[i]), advanced.IsPlaying(b[i])) << i << " at step " << step;
            // Exact equality, with no tolerance: a rounding difference between the two paths would
            // grow with each step.
            ASSERT_EQ(mixed.GetTime(a[i]), advanced.GetTime(b[i])) << i << " at step " << step;
        }
    }
}

// A theme still being synthesised must hold up neither the frame that starts
// it nor the audio callback: its voice is silent and still until the clip is
// made, then plays from its start.
TEST_F(AudioMixer, AudioMixerClipInTheMakingWaitsSilently)
{
    // The clip's maker blocks until this test releases it further down, so it has to run on
    // another thread.
    SKIP_WITHOUT_THREADS();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto clip = std::make_shared<AudioClip>("making",
        engine::Deferred<ClipPtr>::Start([released] {
            released.wait();
            return Constant(0.5f, 48000);
        }));
    VoiceId v = Voice(clip);
    mixer.SetLoop(v, true);
    mixer.Play(v);
    Render(512);
    EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_FLOAT_EQ(out[0], 0.f);
    // The last sample of the 512 stereo frames, so the whole call is checked at both ends.
    EXPECT_FLOAT_EQ(out[1023], 0.f);
    mixer.Advance(512);
    EXPECT_FLOAT_EQ(mixer.GetTime(v), 0.f);

    release.set_value();
    // Releasing the maker doesn't mean it has finished, so the sample count is asked for before
    // ready() is checked and the voice rendered.
    ASSERT_EQ(clip->samples(), 48000);
    ASSERT_TRUE(clip->ready());
    Render(480);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_NEAR(mixer.GetTime(v), 0.01f, 1e-6f);
}
