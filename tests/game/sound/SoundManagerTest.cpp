/*
 * Drives SoundManager through its public calls: the voice pool, release times, routing, volumes
 * and mutes, fades, solo, scene changes and the queue for bursts. A test creates the manager,
 * plays definitions or bare clips, steps the engine and then looks at the voice, the manager's
 * records or the mixer's parameters. A pooled voice is free when its node is inactive. That is
 * separate from whether it is playing, so many tests check isPlaying and activeSelf side by side.
 */
#include "game/sound/SoundManagerFixture.h"

#include "game/sound/SaveLoadAudioSettings.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Nimbo;
using soundtest::ConstantClip;
using engine::audio::AudioSource;

namespace {

class SoundManagerBasics : public soundtest::SoundManagerFixture {
protected:
    // Searches the root nodes only and passes over destroyed ones that are still listed. Gives
    // null when none matches.
    engine::Node* FindRoot(const std::string& name) const
    {
        for (engine::Node* root : engine.roots())
            if (root->IsAlive() && root->name() == name) return root;
        return nullptr;
    }
};

} // namespace

TEST_F(SoundManagerBasics, SoundManagerStartsPersistentWithTenFreeVoices)
{
    CreateManager();
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_TRUE(manager->node()->dontDestroyOnLoad());
    ASSERT_EQ(manager->pool()->count(), 10);
    for (int i = 0; i < 10; ++i) {
        AudioSource* voice = manager->pool()->source(i);
        EXPECT_EQ(voice->node()->name(), "AudioSourcePool_" + std::to_string(i));
        EXPECT_EQ(voice->node()->parent(), manager->node());
        EXPECT_FALSE(voice->node()->activeSelf());
    }
    EXPECT_TRUE(manager->sounds.empty());
}

TEST_F(SoundManagerBasics, SoundManagerSecondInstanceRemovesItself)
{
    CreateManager();
    engine::Node* second = engine::Node::Create("Another");
    // The newcomer destroys its whole node, not just the component, and Instance stays with the
    // first manager.
    second->AddComponent<SoundManager>();
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(SoundManager::Instance(), manager);
}

TEST_F(SoundManagerBasics, SoundManagerPoolGrowsForAnEleventhSound)
{
    CreateManager();
    // A blip lasts 1 s, so the first ten voices are still busy when the eleventh sound asks for
    // one.
    for (int i = 0; i < 11; ++i) ASSERT_NE(manager->PlaySound(blip.get()), nullptr);
    ASSERT_EQ(manager->pool()->count(), 11);
    EXPECT_EQ(manager->pool()->source(10)->node()->name(), "AudioSourcePool_10");
    EXPECT_TRUE(manager->pool()->source(10)->isPlaying());

    // Just past the length of the clip, so all the releases have run. The next sound then gets the
    // first free voice, at index 0.
    StepSeconds(1.05f);
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(manager->pool()->source(i)->node()->activeSelf()) << i;
    EXPECT_EQ(manager->PlaySound(blip.get()), manager->pool()->source(0));
}

TEST_F(SoundManagerBasics, SoundManagerFixedPoolPlaysOnAnExtraNode)
{
    // The second argument turns PoolCanExpand off, so the eleventh sound gets a node of its own
    // outside the pool.
    CreateManager(true, false);
    for (int i = 0; i < 10; ++i) manager->PlaySound(blip.get());
    engine::LogCapture log;
    AudioSource* extra = manager->PlaySound(blip.get());
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->node()->name(), "Audio_blip");
    EXPECT_TRUE(extra->isPlaying());
    EXPECT_EQ(manager->pool()->count(), 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "An additional Audio Source has been created in run time"));

    // The extra node is there at 0.9 s and gone at 1.1 s: it is destroyed when its 1 s clip is
    // over instead of joining the pool.
    StepSeconds(0.9f);
    EXPECT_NE(FindRoot("Audio_blip"), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(FindRoot("Audio_blip"), nullptr);
    manager->PauseAllSounds(); // the record of the removed voice reaches nothing
}

TEST_F(SoundManagerBasics, SoundManagerLoopKeepsItsVoiceUntilFreed)
{
    CreateManager();
    AudioSource* music = manager->PlaySound(song.get());
    // The song is 2 s long, so 5 s take it past its end twice.
    StepSeconds(5.f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->node()->activeSelf());
    manager->StopTrack(SoundManagerTracks::Music);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->node()->activeSelf()); // stopped, still not free
    manager->FreeTrack(SoundManagerTracks::Music);
    EXPECT_FALSE(music->node()->activeSelf());
}

TEST_F(SoundManagerBasics, SoundManagerKeptVoiceIsNotFreedByItself)
{
    CreateManager();
    // Keep holds the voice after the clip ends at 1 s; at 1.5 s it is silent but still taken,
    // until FreeSound gives it back.
    AudioSource* kept = manager->PlaySound(blip.get(), PlaySoundOptions::Keep());
    StepSeconds(1.5f);
    EXPECT_FALSE(kept->isPlaying());
    EXPECT_TRUE(kept->node()->activeSelf());
    manager->FreeSound(kept);
    EXPECT_FALSE(kept->node()->activeSelf());
}

TEST_F(SoundManagerBasics, SoundManagerReleaseWaitsForDelayAndPitch)
{
    CreateManager();
    PlaySoundOptions delayed;
    // A voice is released after its delay plus its length divided by its pitch. The delayed one is
    // due at 0.5 + 1 = 1.5 s and the slow one at 1 / 0.5 = 2 s; the checks fall at 1.2, 1.6 and
    // 2.1 s.
    delayed.Delay = 0.5f;
    AudioSource* late = manager->PlaySound(blip.get(), delayed);
    AudioSource* slow = manager->PlaySound(blip.get(), PlaySoundOptions::Default(), 1.f, 0.5f);
    StepSeconds(1.2f);
    EXPECT_TRUE(late->isPlaying());
    EXPECT_TRUE(late->node()->activeSelf());
    EXPECT_TRUE(slow->isPlaying());
    StepSeconds(0.4f);
    EXPECT_FALSE(late->node()->activeSelf());
    EXPECT_TRUE(slow->node()->activeSelf());
    StepSeconds(0.5f);
    EXPECT_FALSE(slow->node()->activeSelf());
}

TEST_F(SoundManagerBasics, SoundManagerReusedVoiceIsNotCutByTheOldRelease)
{
    CreateManager();
    AudioSource* first = manager->PlaySound(blip.get());
    // The first sound would have been released at 1.0 s. Its voice is freed at 0.2 s, taken again
    // at 0.5 s and checked at 1.2 s, before the second sound's own end at 1.5 s. A release left
    // over from the first sound must not free the voice under the second.
    StepSeconds(0.2f);
    manager->FreeSound(first);
    StepSeconds(0.3f);
    AudioSource* second = manager->PlaySound(blip.get());
    ASSERT_EQ(second, first);
    StepSeconds(0.7f); // past the first sound's release time
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(second->node()->activeSelf());
}

TEST_F(SoundManagerBasics, SoundManagerRoutesVoicesToTrackGroups)
{
    CreateManager();
    auto ui = Define("Tap", SoundManagerTracks::UI, ConstantClip("tap", 1.f), 1.f);
    auto master = Define("All", SoundManagerTracks::Master, ConstantClip("all", 1.f), 1.f);
    EXPECT_EQ(manager->PlaySound(blip.get())->outputAudioMixerGroup(), settings->SfxAudioMixerGroup);
    EXPECT_EQ(manager->PlaySound(song.get())->outputAudioMixerGroup(), settings->MusicAudioMixerGroup);
    EXPECT_EQ(manager->PlaySound(ui.get())->outputAudioMixerGroup(), settings->UIAudioMixerGroup);
    EXPECT_EQ(manager->PlaySound(master.get())->outputAudioMixerGroup(), settings->MasterAudioMixerGroup);
    // A group given in the options wins over the group of the sound's track.
    PlaySoundOptions overridden;
    overridden.AudioGroup = settings->UIAudioMixerGroup;
    EXPECT_EQ(manager->PlaySound(blip.get(), overridden)->outputAudioMixerGroup(), settings->UIAudioMixerGroup);
}

TEST_F(SoundManagerBasics, SoundManagerWithoutSettingsDoesNotRoute)
{
    // A saved volume of 0.5 is on disk, so the music level staying at 0 dB shows that a manager
    // without settings does not apply it. Muting then has no effect on the mixer either.
    settings->Settings.MusicVolume = 0.5f;
    SaveLoadAudioSettings::Save(settings->Settings, "sound.settings");
    CreateManager(false);
    Step();
    EXPECT_FALSE(manager->PlaySound(blip.get())->outputAudioMixerGroup().valid());
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0.f);
    manager->MuteTrack(SoundManagerTracks::Music);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0.f);
}

TEST_F(SoundManagerBasics, SoundManagerStartLoadsSavedVolumes)
{
    SoundManagerSettings saved;
    saved.MusicVolume = 0.5f;
    saved.UIOn = false;
    // The file has to exist before the step below, in which the manager starts and reads it.
    SaveLoadAudioSettings::Save(saved, "sound.settings");
    CreateManager();
    Step();
    // A linear volume v becomes 20 * log10(v) decibels, so 0.5 gives about -6.02. A track that is
    // switched off sits at the floor of -80.
    EXPECT_NEAR(Db("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(Db("UIVolume"), -80.f);
}

TEST_F(SoundManagerBasics, SoundManagerPlaySoundAppliesTheDefinition)
{
    CreateManager();
    auto varied = Define("Varied", SoundManagerTracks::UI, ConstantClip("varied", 1.f), 0.8f);
    // The definition picks a random volume and pitch, and the call's factors scale them: 0.2 to
    // 0.4 times 2 gives 0.4 to 0.8, and 1.5 to 2 times 0.5 gives 0.75 to 1. The volume, pitch,
    // loop flag and track in the options are ignored here, while pan, location and ID are used.
    varied->soundType = SoundType::RandomVolume | SoundType::RandomPitch;
    varied->volumeRange = {0.2f, 0.4f};
    varied->pitch = {1.5f, 2.f};
    PlaySoundOptions options;
    options.SoundManagerTrack = SoundManagerTracks::Music; // ignored for a definition
    options.Loop = true;
    options.Volume = 0.1f;
    options.Pitch = 3.f;
    options.PanStereo = -0.5f;
    options.Location = {1.f, 2.f, 3.f};
    options.ID = 7;
    for (int i = 0; i < 20; ++i) {
        AudioSource* voice = manager->PlaySound(varied.get(), options, 2.f, 0.5f);
        EXPECT_GE(voice->volume(), 0.4f);
        EXPECT_LE(voice->volume(), 0.8f);
        EXPECT_GE(voice->pitch(), 0.75f);
        EXPECT_LE(voice->pitch(), 1.f);
        EXPECT_FALSE(voice->loop());
        EXPECT_FLOAT_EQ(voice->panStereo(), -0.5f);
        EXPECT_EQ(voice->node()->position(), glm::vec3(1.f, 2.f, 3.f));
        EXPECT_EQ(voice->outputAudioMixerGroup(), settings->UIAudioMixerGroup);
        manager->FreeSound(voice);
    }
    // FreeSound gives the voice back but leaves its record, so the list still has entries after
    // the loop. FindByID returns the source of the first match.
    ASSERT_FALSE(manager->sounds.empty());
    EXPECT_EQ(manager->sounds.back().Track, SoundManagerTracks::UI);
    EXPECT_EQ(manager->FindByID(7), manager->sounds.front().Source.get());

    // A bare clip has no definition behind it, so here the options decide the loop, volume, pitch
    // and track.
    AudioSource* raw = manager->PlaySound(ConstantClip("raw", 1.f), options);
    EXPECT_TRUE(raw->loop());
    EXPECT_FLOAT_EQ(raw->volume(), 0.1f);
    EXPECT_FLOAT_EQ(raw->pitch(), 3.f);
    EXPECT_EQ(raw->outputAudioMixerGroup(), settings->MusicAudioMixerGroup);
}

TEST_F(SoundManagerBasics, SoundManagerWarnsAboutMissingSounds)
{
    CreateManager();
    engine::LogCapture log;
    // The cast names the overload that is meant, since a bare nullptr converts to a ClipPtr as
    // well.
    EXPECT_EQ(manager->PlaySound(static_cast<const SoundInfo*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Trying to play null SoundInfo."));

    SoundInfo empty;
    empty.name = "Silent";
    // A definition without a clip plays nothing either way, but the warning appears only once
    // m_logWarnings is set. The warning for a null definition above did not need it.
    EXPECT_EQ(manager->PlaySound(&empty), nullptr);
    EXPECT_FALSE(log.Contains("Silent"));
    manager->m_logWarnings = true;
    EXPECT_EQ(manager->PlaySound(&empty), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Silent sound has no audio clip. Consider adding one."));
    EXPECT_EQ(manager->PlaySound(engine::audio::ClipPtr(), PlaySoundOptions::Default()), nullptr);

    EXPECT_EQ(manager->FindKey("Blip"), blip);
    EXPECT_EQ(manager->FindKey("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Key Nope has not been found in selected sound library"));
}

TEST_F(SoundManagerBasics, SoundManagerRandomClipFollowsWeights)
{
    CreateManager();
    SoundInfo shots;
    shots.soundType = SoundType::RandomClip;
    shots.clip = ConstantClip("own", 1.f);
    shots.randomClips = {{ConstantClip("a", 1.f), 1.f}, {ConstantClip("never", 1.f), 0.f}, {ConstantClip("c", 1.f), 3.f}};
    // A fixed seed makes the draws repeatable.
    engine::Random::InitState(1234);
    int a = 0;
    int c = 0;
    // The weights 1, 0 and 3 add up to 4, so "a" should come up in a quarter of the draws, about
    // 1000 of 4000. The tolerance of 0.03 allows 120 draws either way, and a weight of 0 must not
    // be drawn.
    for (int i = 0; i < 4000; ++i) {
        const std::string& name = manager->GetRandomClip(shots)->name();
        a += name == "a";
        c += name == "c";
        ASSERT_NE(name, "never");
    }
    EXPECT_EQ(a + c, 4000);
    EXPECT_NEAR(a / 4000.0, 0.25, 0.03);

    // When all the weights are 0 the last entry is taken; when the list is empty, the definition's
    // own clip.
    shots.randomClips = {{ConstantClip("zero", 1.f), 0.f}, {ConstantClip("last", 1.f), 0.f}};
    EXPECT_EQ(manager->GetRandomClip(shots)->name(), "last");
    shots.randomClips.clear();
    EXPECT_EQ(manager->GetRandomClip(shots)->name(), "own");
}

TEST_F(SoundManagerBasics, SoundManagerRecordsEachSoundOnce)
{
    CreateManager();
    PlaySoundOptions kept = PlaySoundOptions::Keep();
    kept.ID = 3;
    // The voice from the first call goes back in through the options, so the following plays use
    // that same voice.
    kept.Source = manager->PlaySound(blip.get(), kept);
    manager->PlaySound(blip.get(), kept);
    // Playing again with the same values adds no second record. A changed Persistent flag makes it
    // a different record, even though the voice is the same.
    ASSERT_EQ(manager->sounds.size(), 1u);
    kept.Persistent = true;
    manager->PlaySound(blip.get(), kept);
    EXPECT_EQ(manager->sounds.size(), 2u);
    EXPECT_EQ(manager->FindByID(3), kept.Source);
    EXPECT_EQ(manager->FindByID(4), nullptr);
    // Unlike FreeSound, this clears the records along with the voices.
    manager->FreeAllSounds();
    EXPECT_TRUE(manager->sounds.empty());
    EXPECT_FALSE(kept.Source->node()->activeSelf());
}

TEST_F(SoundManagerBasics, SoundManagerPausesAndResumesAroundARewardedVideo)
{
    CreateManager();
    AudioSource* music = manager->PlaySound(song.get());
    // Keep leaves this voice taken after its 0.1 s are over, so PlayAllSounds meets a sound that
    // is finished but not freed.
    AudioSource* done = manager->PlaySound(ConstantClip("short", 0.1f), PlaySoundOptions::Keep());
    StepSeconds(0.3f);
    ASSERT_FALSE(done->isPlaying());
    const float musicTime = music->time();

    manager->PauseAllSounds();
    engine::Time::timeScale(0.f);
    // Reset after the pause, so the meter covers just the paused stretch and has to read exactly
    // zero.
    mixer().ResetMeters();
    StepSeconds(2.f); // the video plays; real time runs on
    EXPECT_EQ(mixer().ReadOutputMeter().sumSquares, 0.0);
    EXPECT_FLOAT_EQ(music->time(), musicTime);
    EXPECT_TRUE(music->isPaused());

    engine::Time::timeScale(1.f);
    manager->PlayAllSounds();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(done->isPlaying()); // a finished sound does not replay
    mixer().ResetMeters();
    Step();
    EXPECT_GT(Energy(SoundManagerTracks::Music), 0.0);
    // One step is 1/60 s, so the song goes on from where it was paused and has not moved on with
    // real time.
    EXPECT_NEAR(music->time(), musicTime + 1.f / 60.f, 1e-3f);
}

TEST_F(SoundManagerBasics, SoundManagerTrackOperationsReachTheirTrackOnly)
{
    CreateManager();
    AudioSource* music = manager->PlaySound(song.get());
    AudioSource* effect = manager->PlaySound(blip.get());
    manager->PauseTrack(SoundManagerTracks::Music);
    EXPECT_TRUE(music->isPaused());
    // The effect on the other track is checked as well, since an operation that reached both would
    // otherwise pass.
    EXPECT_TRUE(effect->isPlaying());
    manager->PlayTrack(SoundManagerTracks::Music);
    EXPECT_TRUE(music->isPlaying());
    manager->StopTrack(SoundManagerTracks::Sfx);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    manager->StopAllSounds();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManagerBasics, SoundManagerMuteTrackRemembersItsLevel)
{
    CreateManager();
    manager->SetVolumeTrack(SoundManagerTracks::Music, 0.5f);
    EXPECT_NEAR(Db("MusicVolume"), -6.0206f, 1e-3f);
    // Muting stores the old level in MutedMusicVolume as decibels, while MusicVolume is linear and
    // follows the mixer down: -80 dB is 10^(-80/20) = 0.0001. Unmuting goes back to the stored
    // -6.02 dB, which is 0.5 again.
    manager->MuteTrack(SoundManagerTracks::Music);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -80.f);
    EXPECT_FALSE(settings->Settings.MusicOn);
    EXPECT_NEAR(settings->Settings.MutedMusicVolume, -6.0206f, 1e-3f);
    EXPECT_NEAR(settings->Settings.MusicVolume, 0.0001f, 1e-7f);
    manager->UnmuteTrack(SoundManagerTracks::Music);
    EXPECT_TRUE(settings->Settings.MusicOn);
    EXPECT_NEAR(Db("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(settings->Settings.MusicVolume, 0.5f, 1e-5f);

    // Zero has no logarithm, so the volume is held at 0.0001, which comes out as -80 dB.
    manager->SetVolumeTrack(SoundManagerTracks::Music, 0.f);
    EXPECT_FLOAT_EQ(settings->Settings.MusicVolume, 0.0001f);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -80.f);
    // 9 is not a known mode, so nothing may change; a volume of 0.1 would have shown as -20 dB.
    manager->ControlTrack(SoundManagerTracks::Sfx, static_cast<ControlTrackModes>(9), 0.1f);
    EXPECT_FLOAT_EQ(Db("SfxVolume"), 0.f);
    EXPECT_FALSE(std::filesystem::exists(m_dataDir / "SavedData")); // AutoSave is off

    // With AutoSave on, changing a volume writes the file by itself, without a call to Save.
    settings->Settings.AutoSave = true;
    manager->SetVolumeTrack(SoundManagerTracks::Sfx, 0.25f);
    auto saved = SaveLoadAudioSettings::Load("sound.settings");
    ASSERT_TRUE(saved.has_value());
    EXPECT_NEAR(saved->SfxVolume, 0.25f, 1e-5f);
}

TEST_F(SoundManagerBasics, SoundManagerFadesAVoice)
{
    CreateManager();
    AudioSource* music = manager->PlaySound(song.get());
    int completed = 0;
    // Fades over 1 s from 0 to 1. The start value is set at once, before any step, so the voice is
    // not heard at its old level first.
    manager->FadeSource(music, 1.f, 0.f, 1.f, engine::tween::Ease::Linear, [&] { ++completed; });
    EXPECT_FLOAT_EQ(music->volume(), 0.f);
    StepSeconds(0.5f);
    EXPECT_NEAR(music->volume(), 0.5f, 0.03f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(music->volume(), 1.f);
    EXPECT_EQ(completed, 1);

    struct Case {
        SoundControlMode mode;
        bool playing, paused, active;
    };
    // What each mode leaves behind once the fade is over: Stop keeps the silent voice taken, Free
    // returns it to the pool, Pause holds its place in the clip, and None lets it play on at
    // volume 0.
    for (Case c : {Case{SoundControlMode::Stop, false, false, true}, Case{SoundControlMode::Free, false, false, false},
                   Case{SoundControlMode::Pause, false, true, true}, Case{SoundControlMode::None, true, false, true}}) {
        AudioSource* voice = manager->PlaySound(song.get());
        // The duration comes to 0.4 s, so the check at 0.2 s falls halfway and the one at 0.5 s
        // after the end.
        manager->FadeOutSource(voice, 0.8f * 0.5f, c.mode);
        StepSeconds(0.2f);
        EXPECT_GT(voice->volume(), 0.f);
        EXPECT_LT(voice->volume(), 1.f);
        StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(voice->volume(), 0.f);
        EXPECT_EQ(voice->isPlaying(), c.playing) << static_cast<int>(c.mode);
        EXPECT_EQ(voice->isPaused(), c.paused) << static_cast<int>(c.mode);
        EXPECT_EQ(voice->node()->activeSelf(), c.active) << static_cast<int>(c.mode);
        manager->FreeSound(voice);
    }
}

TEST_F(SoundManagerBasics, SoundManagerFadesInOnPlay)
{
    CreateManager();
    PlaySoundOptions options = PlaySoundOptions::FadeIn();
    options.FadeInitialVolume = 0.2f;
    options.FadeDuration = 0.5f;
    // The fade starts from FadeInitialVolume and ends at the volume the sound would have had
    // without it: the definition's 1 times the 0.8 given here.
    AudioSource* voice = manager->PlaySound(song.get(), options, 0.8f);
    EXPECT_FLOAT_EQ(voice->volume(), 0.2f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(voice->volume(), 0.8f);
}

TEST_F(SoundManagerBasics, SoundManagerFadesATrack)
{
    CreateManager();
    manager->FadeTrack(SoundManagerTracks::Music, 1.f, 0.f, 1.f);
    // The track stood at 0 dB before, so a level under -40 after one step shows that the fade
    // began from its start value.
    Step();
    EXPECT_LT(Db("MusicVolume"), -40.f);
    // Halfway, the linear volume is 0.5, or -6.02 dB. A fade that ran on decibels from -80 to 0
    // would be at -40 here.
    StepSeconds(0.49f);
    EXPECT_NEAR(Db("MusicVolume"), -6.02f, 0.5f);
    StepSeconds(0.6f);
    EXPECT_NEAR(Db("MusicVolume"), 0.f, 1e-4f);
    EXPECT_NEAR(settings->Settings.MusicVolume, 1.f, 1e-6f);
}

TEST_F(SoundManagerBasics, SoundManagerSoloMutesTheOthersUntilItEnds)
{
    CreateManager();
    AudioSource* music = manager->PlaySound(song.get());
    // The blip lasts 1 s; by 1.1 s it has ended and the solo has to be lifted without a further
    // call.
    PlaySoundOptions solo;
    solo.SoloAllTracks = true;
    solo.AutoUnSoloOnEnd = true;
    AudioSource* jingle = manager->PlaySound(blip.get(), solo);
    EXPECT_TRUE(music->mute());
    EXPECT_FALSE(jingle->mute());
    StepSeconds(1.1f);
    EXPECT_FALSE(music->mute());
}

TEST_F(SoundManagerBasics, SoundManagerMutesAllSoundsAfterADelay)
{
    CreateManager();
    AudioSource* music = manager->PlaySound(song.get());
    // Game time stands still, so the 0.5 s delay can only run out on real time. The checks fall at
    // 0.4 and 0.6 s.
    engine::Time::timeScale(0.f);
    manager->StartCoroutine(manager->MuteAllSoundsDelayed(0.5f));
    StepSeconds(0.4f);
    EXPECT_FALSE(music->mute());
    StepSeconds(0.2f);
    EXPECT_TRUE(music->mute());
    manager->MuteAllSounds(false);
    EXPECT_FALSE(music->mute());
    engine::Time::timeScale(1.f);
}

TEST_F(SoundManagerBasics, SoundManagerSceneChangeKeepsPersistentSounds)
{
    engine::Engine::RegisterScene("SoundTestScene", [] {});
    CreateManager();
    AudioSource* effect = manager->PlaySound(blip.get());
    PlaySoundOptions persistent;
    persistent.Persistent = true;
    AudioSource* music = manager->PlaySound(song.get(), persistent);
    // The load has taken effect after the following step: the passing effect is stopped and its
    // voice freed, while the persistent song plays on.
    engine.LoadScene("SoundTestScene");
    Step();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(effect->node()->activeSelf());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(SoundManager::Instance(), manager);

    // A voice that played a passing effect before it took the persistent theme.
    manager->FreeSound(music);
    // The first free voice is the one the blip used, so `reused` and `effect` are the same source.
    // A record left from the blip must not make the second load stop the song.
    AudioSource* reused = manager->PlaySound(song.get(), persistent);
    ASSERT_EQ(manager->FindByID(0), effect);
    engine.LoadScene("SoundTestScene");
    Step();
    EXPECT_TRUE(reused->isPlaying());
}

TEST_F(SoundManagerBasics, SoundManagerThrottlesBurstsOfOneEffect)
{
    auto* recorder = CreateManager<soundtest::RecordingSoundManager>();
    // The real-time clock is already running, so play times are measured from here.
    const float start = engine::Time::realtimeSinceStartup();
    // Asks for the same effect on each of 60 steps, about one second, which is far more often than
    // the queue lets through.
    for (int frame = 0; frame < 60; ++frame) {
        recorder->PlaySfxQueue(blip, 4);
        Step();
    }
    std::vector<float> t;
    for (float time : recorder->playTimes) t.push_back(time - start);
    // One sound per 0.05 s while a queue lives (0.5 s), then a new queue
    // plays at once: about 11 sounds per half second.
    ASSERT_GE(t.size(), 20u);
    EXPECT_LE(t.size(), 24u);
    EXPECT_NEAR(t[0], 0.f, 1e-4f);
    int restarts = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const float gap = t[i] - t[i - 1];
        // Three steps make 0.05 s, the normal spacing. A shorter gap means that the old queue
        // ended and a new one played its first sound at once, which should happen a single time,
        // near 0.5 s.
        if (gap < 0.045f) {
            ++restarts;
            EXPECT_NEAR(t[i], 0.5f, 0.04f) << i;
        } else {
            // Plays fall on whole steps, so a gap may run one step over: 0.05 + 0.017 is still
            // under 0.07.
            EXPECT_LE(gap, 0.07f) << i;
        }
    }
    EXPECT_EQ(restarts, 1);

    // Longer than the 0.5 s a queue lives, so its entry has to be gone from the dictionary.
    StepSeconds(0.6f);
    EXPECT_TRUE(recorder->sfxQueueDictionary.empty());
    recorder->playTimes.clear();
    // All three calls come in the same frame. Indices 4 and 9 each play their first sound at once,
    // and the second request for 4 waits: two plays, two queues and one sound waiting.
    recorder->PlaySfxQueue(blip, 4);
    recorder->PlaySfxQueue(blip, 9); // another index has a queue of its own
    recorder->PlaySfxQueue(blip, 4);
    EXPECT_EQ(recorder->playTimes.size(), 2u);
    EXPECT_EQ(recorder->sfxQueueDictionary.size(), 2u);
    EXPECT_EQ(recorder->sfxQueueDictionary.at(4).sfxQueue.size(), 1u);
}

TEST_F(SoundManagerBasics, SoundManagerPreviewsADefinition)
{
    CreateManager();
    // Preview finds the running manager by itself and plays on a temporary node beneath it.
    blip->Preview();
    engine::Node* preview = manager->node()->Find("EditorTestAS_WillAutoDestroy");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->GetComponent<AudioSource>()->isPlaying());
    manager->StopPreview();
    EXPECT_FALSE(preview->GetComponent<AudioSource>()->isPlaying());
    // Stopping silences the preview but leaves its node, which goes once the time of its 1 s clip
    // has passed.
    StepSeconds(1.1f);
    EXPECT_EQ(manager->node()->Find("EditorTestAS_WillAutoDestroy"), nullptr);
}

TEST_F(SoundManagerBasics, SoundManagerTrackColours)
{
    EXPECT_EQ(SoundManager::GetTrackColor(SoundManagerTracks::Master), glm::vec4(1.f, 196.f / 255.f, 0.f, 1.f));
    // A value outside the enum gives fully transparent black.
    EXPECT_EQ(SoundManager::GetTrackColor(static_cast<SoundManagerTracks>(8)), glm::vec4(0.f));
}
