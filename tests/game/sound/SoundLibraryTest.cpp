/*
 * Checks sound definitions and their library as plain data: adding, filtering and removing
 * entries, editing random clip slots, and finding a sound by key. These tests run without an
 * engine. The preview test does need one, since it looks for a sound manager in the scene.
 */
#include "support/EngineFixture.h"

#include "game/sound/SoundKeys.h"
#include "game/sound/SoundLibrairyInfo.h"

#include <gtest/gtest.h>

using namespace Nimbo;

TEST(SoundLibrary, TrackListsAndAuthoringHelpers)
{
    SoundLibrairyInfo library;
    library.AddNewSound(SoundManagerTracks::Music);
    library.AddNewSound(SoundManagerTracks::Sfx);
    library.AddNewSound(SoundManagerTracks::Music);
    ASSERT_EQ(library.allSounds.size(), 3u);
    const SoundInfo& fresh = *library.allSounds[1];
    EXPECT_EQ(fresh.soundType, SoundType::Default);
    EXPECT_FLOAT_EQ(fresh.volume, 0.8f);
    EXPECT_EQ(fresh.volumeRange, glm::vec2(0.8f, 0.8f));
    EXPECT_EQ(fresh.pitch, glm::vec2(1.f, 1.f));
    EXPECT_EQ(fresh.randomClips.size(), 1u);

    // The filter keeps the library's order and returns the same shared definitions, here entries 0
    // and 2.
    auto music = library.GetAllTrackSound(SoundManagerTracks::Music);
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0], library.allSounds[0]);
    EXPECT_EQ(music[1], library.allSounds[2]);
    EXPECT_TRUE(library.GetAllTrackSound(SoundManagerTracks::UI).empty());

    library.RemoveSound(library.allSounds[0].get());
    EXPECT_EQ(library.GetAllTrackSound(SoundManagerTracks::Music).size(), 1u);
    // Removal goes by identity, so a definition that is not in the list leaves it as it was.
    SoundInfo stranger;
    library.RemoveSound(&stranger);
    EXPECT_EQ(library.allSounds.size(), 2u);

    engine::LogCapture log;
    library.RemoveElement();
    EXPECT_TRUE(log.Contains("Element Removed"));
}

TEST(SoundLibrary, RandomClipSlotsAndRemoval)
{
    SoundInfo sound;
    sound.RemoveRandomClip();
    EXPECT_TRUE(sound.randomClips.empty()); // the one empty slot of a new definition
    // Removing from an empty list does nothing, so the slot added next is the only one.
    sound.RemoveRandomClip();
    sound.AddRandomClip();
    ASSERT_EQ(sound.randomClips.size(), 1u);
    EXPECT_FLOAT_EQ(sound.randomClips[0].weight, 1.f);

    int removed = 0;
    // With no callback set, Remove has to return quietly; the second call reaches the callback
    // once, with this very definition.
    sound.Remove();
    sound.onRemove = [&](SoundInfo& s) { removed += &s == &sound; };
    sound.Remove();
    EXPECT_EQ(removed, 1);
}

TEST(SoundLibrary, KeysResolveAgainstTheSnapshot)
{
    SoundLibrairyInfo library;
    library.AddNewSound(SoundManagerTracks::UI);
    library.allSounds[0]->name = "Click";
    SoundKeys::FindAllKeys(&library);
    library.allSounds.clear(); // the snapshot keeps what it took
    // A null library leaves the earlier snapshot in place instead of emptying it.
    SoundKeys::FindAllKeys(nullptr);
    ASSERT_NE(SoundKeys::Find("Click"), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(SoundKeys::Find("Clack"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Key Clack has not been found in selected sound library"));
}

// An engine with no sound manager in it, which is the case the preview test needs.
class SoundLibraryPreview : public testsupport::EngineFixture {};

TEST_F(SoundLibraryPreview, PreviewWithoutASoundManagerIsReported)
{
    SoundInfo sound;
    engine::LogCapture log;
    sound.Preview();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sound Manager not found in the scene"));
}
