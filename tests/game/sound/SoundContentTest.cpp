/*
 * Checks the generated sound library in two ways: by playing sounds through a manager and reading
 * the mixer's meters, and by measuring the clips' samples directly. The helpers treat clip data as
 * interleaved channels and reduce a clip to one number: mean square for loudness, share of high
 * frequencies for small speakers, mean for DC offset. Tests on the library call UseGameLibrary
 * first, since the inherited SetUp fills the library with constant test clips. Playback tests
 * reset the meters before each measured stretch, because readings otherwise include earlier sound.
 */
#include "game/sound/SoundManagerFixture.h"

#include "game/common/RotationConstraint.h"
#include "game/config/GameConfig.h"
#include "game/content/sounds/SoundRecipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace Nimbo;
namespace names = Nimbo::Content::SoundNames;

namespace {

// The range is in frames, with `to` exclusive; both ends are multiplied by the channel count to
// index the interleaved data. With two channels, frames 10 to 20 cover values 20 to 39 and the
// divisor is 20. An empty range gives 0, because the divisor is held at 1 or more.
double MeanSquare(const engine::audio::AudioClip& clip, int from, int to)
{
    double sum = 0.0;
    const int channels = clip.channels();
    for (int i = from * channels; i < to * channels; ++i) sum += static_cast<double>(clip.data()[i]) * clip.data()[i];
    return sum / std::max(1, (to - from) * channels);
}

// Share of a clip's energy above `hz`, read from the spectrum of the whole
// clip (channels summed, zero-padded to a power of two).
double ShareAbove(const engine::audio::AudioClip& clip, double hz)
{
    // The transform below halves its length repeatedly, so it needs a power of two. 48000 frames
    // become 65536, and the extra entries stay zero. An empty clip leaves n at 1.
    std::size_t n = 1;
    while (n < static_cast<std::size_t>(clip.samples())) n <<= 1;
    std::vector<std::complex<double>> x(n);
    for (int i = 0; i < clip.samples(); ++i)
        for (int c = 0; c < clip.channels(); ++c) x[static_cast<std::size_t>(i)] += clip.data()[i * clip.channels() + c];
    // Reorders the input by reversed index bits, which lets the transform run in place. j is i
    // with its bits mirrored, counted up by carrying from the top bit downwards: for n = 8, i = 1,
    // 2, 3 gives j = 4, 2, 6.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Each pair comes up twice, once from either side; swapping on one of them keeps the
        // second visit from undoing the first.
        if (i < j) std::swap(x[i], x[j]);
    }
    // Each pass joins neighbouring spectra of len / 2 points into spectra of len points, until one
    // of n points is left. The result is not divided by n, which cancels out in the ratio
    // returned.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                // Both inputs are read before either slot is written, since the outputs replace
                // them in the same two places.
                const std::complex<double> a = x[i + k];
                const std::complex<double> b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    double total = 0.0;
    double above = 0.0;
    // For real input the upper half of the spectrum mirrors the lower, so bins 0 to n / 2 hold all
    // that the ratio needs.
    for (std::size_t k = 0; k <= n / 2; ++k) {
        const double e = std::norm(x[k]);
        total += e;
        // Bin k stands for k * frequency / n hertz. At 48000 Hz with n = 65536, a limit of 300 Hz
        // falls at bin 409.6, so counting starts with bin 410.
        if (static_cast<double>(k) * clip.frequency() / static_cast<double>(n) > hz) above += e;
    }
    // A silent clip has no energy to share out; returning 0 avoids dividing by zero and makes it
    // fail a minimum-share check.
    return total > 0.0 ? above / total : 0.0;
}

// Averages the signed samples of all channels together, so a symmetrical wave comes out near 0 and
// a constant offset shows up as itself. An empty clip gives 0.
double Mean(const engine::audio::AudioClip& clip)
{
    double sum = 0.0;
    const int count = clip.samples() * clip.channels();
    for (int i = 0; i < count; ++i) sum += clip.data()[i];
    return sum / std::max(1, count);
}

class SoundContent : public soundtest::SoundManagerFixture {
protected:
    // Swaps the pointer that the fixture filled in SetUp, so it has to run before a manager is
    // built from `library`. The fixture's blip and song are then no longer in the library.
    void UseGameLibrary() { library = Content::CreateSoundLibrary(); }
};

} // namespace

TEST_F(SoundContent, SoundContentCoinIsHeardOnTheSfxTrackOnly)
{
    UseGameLibrary();
    manager = Content::CreateSoundManager(library);
    ASSERT_EQ(SoundManager::Instance(), manager);
    ASSERT_EQ(manager->pool()->count(), 10);
    GameAssets assets;
    assets.mainCurrencyAssetList.push_back(std::make_shared<CurrencyAsset>("Soft"));
    Content::AssignCurrencySounds(assets, *library);
    const auto& coin = assets.mainCurrencyAssetList[0]->soundToPlay;
    ASSERT_NE(coin, nullptr);
    ASSERT_EQ(coin->name, names::CoinGain);

    // Starts the measurement here, so the energies below belong to the coin alone.
    mixer().ResetMeters();
    ASSERT_NE(manager->PlaySound(coin.get(), PlaySoundOptions::Default(), 1.f, 1.f), nullptr);
    Step(12);
    EXPECT_GT(Energy(SoundManagerTracks::Sfx), 1e-3);
    EXPECT_GT(Energy(SoundManagerTracks::Master), 1e-3);
    // Exact zero is a fair demand: nothing is routed to this track, so its meter adds up zeros and
    // not small remainders.
    EXPECT_EQ(Energy(SoundManagerTracks::Music), 0.0);
    EXPECT_EQ(Energy(SoundManagerTracks::UI), 0.0);

    manager->MuteTrack(SoundManagerTracks::Sfx);
    Step(); // the track's gain glides down within one block
    // Reset after the glide, because the block in which the gain was still falling may carry
    // sound.
    mixer().ResetMeters();
    manager->PlaySound(coin.get(), PlaySoundOptions::Default(), 1.f, 1.f);
    Step(12);
    EXPECT_EQ(Energy(SoundManagerTracks::Sfx), 0.0);
    // The final output is checked as well, so a coin that bypassed its muted track would be
    // noticed.
    EXPECT_EQ(mixer().ReadOutputMeter().sumSquares, 0.0);

    manager->UnmuteTrack(SoundManagerTracks::Sfx);
    Step();
    mixer().ResetMeters();
    // Uses the short form this time, which leaves options, volume and pitch to the manager.
    manager->PlaySound(coin.get());
    Step(12);
    EXPECT_GT(Energy(SoundManagerTracks::Sfx), 1e-3);
}

TEST_F(SoundContent, SoundContentLibraryHasEverySound)
{
    UseGameLibrary();
    struct Case {
        const char* name;
        SoundManagerTracks track;
        bool loops;
    };
    const Case cases[] = {
        {names::ButtonClick, SoundManagerTracks::UI, false},
        {names::CoinGain, SoundManagerTracks::Sfx, false},
        {names::TurretShot, SoundManagerTracks::Sfx, false},
        {names::Impact, SoundManagerTracks::Sfx, false},
        {names::FragmentDebris, SoundManagerTracks::Sfx, false},
        {names::PlanetBurst, SoundManagerTracks::Sfx, false},
        {names::RevealedObject, SoundManagerTracks::Sfx, false},
        {names::MeteoriteLaunch, SoundManagerTracks::Sfx, false},
        {names::NukeLaunch, SoundManagerTracks::Sfx, false},
        {names::MeteoriteRainLaunch, SoundManagerTracks::Sfx, false},
        {names::LightningLaunch, SoundManagerTracks::Sfx, false},
        {names::UnlockFanfare, SoundManagerTracks::UI, false},
        {names::MusicTheme, SoundManagerTracks::Music, true},
    };
    // The equal count closes the gap left by the lookups below: a sound added to the library
    // without a row here fails at this point.
    EXPECT_EQ(library->allSounds.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sound = Content::FindSound(*library, c.name);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->track, c.track);
        EXPECT_EQ(HasFlag(sound->soundType, SoundType::Loop), c.loops);
        ASSERT_NE(sound->clip, nullptr);
        const auto& clip = *sound->clip;
        EXPECT_GT(clip.length(), 0.05f);
        // A mean square of 1e-4 is an RMS level of 0.01, a floor that catches silent or nearly
        // silent clips.
        EXPECT_GT(MeanSquare(clip, 0, clip.samples()), 1e-4);
        float peak = 0.f;
        for (int i = 0; i < clip.samples() * clip.channels(); ++i) peak = std::max(peak, std::fabs(clip.data()[i]));
        // Full scale is 1.0, so the limit leaves a little room before clipping.
        EXPECT_LE(peak, 0.95f);
    }
    auto shot = Content::FindSound(*library, names::TurretShot);
    // Stops the test on a wrong count, since the checks below index into the variations.
    ASSERT_EQ(shot->randomClips.size(), 3u);
    EXPECT_TRUE(HasFlag(shot->soundType, SoundType::RandomClip));
    EXPECT_NE(shot->randomClips[0].clip->name(), shot->randomClips[1].clip->name());
    EXPECT_EQ(Content::FindSound(*library, "Missing"), nullptr);
}

TEST_F(SoundContent, SoundContentIsDeterministicFromTheSeed)
{
    auto a = Content::SynthesiseSoundClips(Content::kSoundSeed);
    auto b = Content::SynthesiseSoundClips(Content::kSoundSeed + 1);
    EXPECT_EQ(a, Content::SynthesiseSoundClips(Content::kSoundSeed));
    const auto& x = *a->fragmentDebris;
    const auto& y = *b->fragmentDebris;
    // std::equal is given only the start of the second clip, so the lengths must match first or it
    // could read past the end. It also shows that the seed changes the sample values and not the
    // duration.
    ASSERT_EQ(x.samples(), y.samples());
    EXPECT_FALSE(std::equal(x.data(), x.data() + x.samples(), y.data()));
}

TEST_F(SoundContent, SoundContentThemeLoopsWithoutASeam)
{
    const auto& theme = *Content::SynthesiseSoundClips(Content::kSoundSeed)->musicTheme;
    const int n = theme.samples();
    // Rules out an empty or tiny theme, for which data()[n - 1] would be invalid or the comparison
    // of steps would mean little.
    ASSERT_GT(n, 1000);
    // The jump from the last sample back to the first is no larger than the
    // steps inside the loop.
    float largestStep = 0.f;
    for (int i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(theme.data()[i] - theme.data()[i - 1]));
    EXPECT_LE(std::fabs(theme.data()[0] - theme.data()[n - 1]), largestStep);
    // And the loop is quiet nowhere: the tail of each pass carries into the next.
    EXPECT_GT(MeanSquare(theme, 0, theme.frequency() / 2), 1e-4);
}

TEST_F(SoundContent, SoundContentListenerHangsUnderTheCameraRig)
{
    engine::Node* rig = engine::Node::Create("CameraRig");
    rig->SetPosition({0.f, 4.f, -9.f});
    engine::Node* ears = Content::CreateAudioListener(rig);
    EXPECT_EQ(ears->parent(), rig);
    EXPECT_NE(ears->GetComponent<engine::audio::AudioListener>(), nullptr);
    auto* constraint = ears->GetComponent<RotationConstraint>();
    ASSERT_NE(constraint, nullptr);
    EXPECT_FALSE(constraint->enabled());
    Step(); // the setter registers for the configuration when it starts
    // Comes after the step, so the setter is already registered when the configuration is
    // initialised and can switch the constraint on.
    GameConfig().Initialize();
    EXPECT_TRUE(constraint->constraintActive);
}

// A phone speaker gives little below a few hundred hertz: an effect must
// carry enough of itself above that to be heard, and no clip may sit off
// centre (a DC offset clicks at start and stop and wastes headroom).
TEST_F(SoundContent, SoundContentClipsAreCentredAndReachASmallSpeaker)
{
    UseGameLibrary();
    // Counts the clips that reach the loudspeaker check, so that skipping too many cannot pass
    // unnoticed.
    int effects = 0;
    for (const auto& sound : library->allSounds) {
        std::vector<const engine::audio::AudioClip*> clips{sound->clip.get()};
        for (const auto& alternative : sound->randomClips) clips.push_back(alternative.clip.get());
        for (const engine::audio::AudioClip* clip : clips) {
            if (!clip) continue;
            SCOPED_TRACE(clip->name());
            // Runs before the music is skipped, so the theme has to be centred too. The limit is
            // half a percent of full scale.
            EXPECT_LT(std::fabs(Mean(*clip)), 0.005);
            // The theme is a soft pad over a bass line; the effects must cut through.
            if (sound->track == SoundManagerTracks::Music) continue;
            ++effects;
            EXPECT_GE(ShareAbove(*clip, 300.0), 0.4);
        }
    }
    // Twelve definitions are not on the Music track and give one clip each; the three variations
    // bring 12 to 15.
    EXPECT_EQ(effects, 15); // TurretShot once as the definition's clip, then its three variations
}
