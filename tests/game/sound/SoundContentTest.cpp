#include "game/sound/SoundManagerFixture.h"

#include "game/app/GameConfig.h"
#include "game/content/sounds/SoundRecipes.h"
#include "game/sound/RotationConstraint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Nimbo;
namespace names = Nimbo::Content::SoundNames;

namespace {

double MeanSquare(const engine::audio::AudioClip& clip, int from, int to)
{
    double sum = 0.0;
    const int channels = clip.channels();
    for (int i = from * channels; i < to * channels; ++i) sum += static_cast<double>(clip.data()[i]) * clip.data()[i];
    return sum / std::max(1, (to - from) * channels);
}

class SoundContentTest : public soundtest::SoundManagerFixture {
protected:
    void UseGameLibrary() { library = Content::CreateSoundLibrary(); }
};

} // namespace

TEST_F(SoundContentTest, SoundContentCoinIsHeardOnTheSfxTrackOnly)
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

    mixer().ResetMeters();
    ASSERT_NE(manager->PlaySound(coin.get(), PlaySoundOptions::Default(), 1.f, 1.f), nullptr);
    Step(12);
    EXPECT_GT(Energy(SoundManagerTracks::Sfx), 1e-3);
    EXPECT_GT(Energy(SoundManagerTracks::Master), 1e-3);
    EXPECT_EQ(Energy(SoundManagerTracks::Music), 0.0);
    EXPECT_EQ(Energy(SoundManagerTracks::UI), 0.0);

    manager->MuteTrack(SoundManagerTracks::Sfx);
    Step(); // the track's gain glides down within one block
    mixer().ResetMeters();
    manager->PlaySound(coin.get(), PlaySoundOptions::Default(), 1.f, 1.f);
    Step(12);
    EXPECT_EQ(Energy(SoundManagerTracks::Sfx), 0.0);
    EXPECT_EQ(mixer().ReadOutputMeter().sumSquares, 0.0);

    manager->UnmuteTrack(SoundManagerTracks::Sfx);
    Step();
    mixer().ResetMeters();
    manager->PlaySound(coin.get());
    Step(12);
    EXPECT_GT(Energy(SoundManagerTracks::Sfx), 1e-3);
}

TEST_F(SoundContentTest, SoundContentLibraryHasEverySound)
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
        EXPECT_GT(MeanSquare(clip, 0, clip.samples()), 1e-4);
        float peak = 0.f;
        for (int i = 0; i < clip.samples() * clip.channels(); ++i) peak = std::max(peak, std::fabs(clip.data()[i]));
        EXPECT_LE(peak, 0.95f);
    }
    auto shot = Content::FindSound(*library, names::TurretShot);
    ASSERT_EQ(shot->randomClips.size(), 3u);
    EXPECT_TRUE(HasFlag(shot->soundType, SoundType::RandomClip));
    EXPECT_NE(shot->randomClips[0].clip->name(), shot->randomClips[1].clip->name());
    EXPECT_EQ(Content::FindSound(*library, "Missing"), nullptr);
}

TEST_F(SoundContentTest, SoundContentIsDeterministicFromTheSeed)
{
    auto a = Content::SynthesiseSoundClips(Content::kSoundSeed);
    auto b = Content::SynthesiseSoundClips(Content::kSoundSeed + 1);
    EXPECT_EQ(a, Content::SynthesiseSoundClips(Content::kSoundSeed));
    const auto& x = *a->fragmentDebris;
    const auto& y = *b->fragmentDebris;
    ASSERT_EQ(x.samples(), y.samples());
    EXPECT_FALSE(std::equal(x.data(), x.data() + x.samples(), y.data()));
}

TEST_F(SoundContentTest, SoundContentThemeLoopsWithoutASeam)
{
    const auto& theme = *Content::SynthesiseSoundClips(Content::kSoundSeed)->musicTheme;
    const int n = theme.samples();
    ASSERT_GT(n, 1000);
    // The jump from the last sample back to the first is no larger than the
    // steps inside the loop.
    float largestStep = 0.f;
    for (int i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(theme.data()[i] - theme.data()[i - 1]));
    EXPECT_LE(std::fabs(theme.data()[0] - theme.data()[n - 1]), largestStep);
    // And the loop is quiet nowhere: the tail of each pass carries into the next.
    EXPECT_GT(MeanSquare(theme, 0, theme.frequency() / 2), 1e-4);
}

TEST_F(SoundContentTest, SoundContentListenerHangsUnderTheCameraRig)
{
    GameConfig::ResetStatics();
    engine::Node* rig = engine::Node::Create("CameraRig");
    rig->SetPosition({0.f, 4.f, -9.f});
    engine::Node* ears = Content::CreateAudioListener(rig);
    EXPECT_EQ(ears->parent(), rig);
    EXPECT_NE(ears->GetComponent<engine::audio::AudioListener>(), nullptr);
    auto* constraint = ears->GetComponent<RotationConstraint>();
    ASSERT_NE(constraint, nullptr);
    EXPECT_FALSE(constraint->enabled());
    Step(); // the setter registers for the configuration when it starts
    GameConfig().Initialize();
    EXPECT_TRUE(constraint->constraintActive);
    GameConfig::ResetStatics();
}
