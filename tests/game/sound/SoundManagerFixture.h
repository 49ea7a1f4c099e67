/*
 * SetUp prepares the engine systems, data directory, settings and library, but no manager: a test
 * first adjusts the library or settings and then calls CreateManager. Define puts sounds into the
 * shared library, and Energy and Db read the results back from the mixer. TearDown undoes the
 * directory before the engine goes. RecordingSoundManager can be passed to CreateManager when a
 * test needs the times of play calls.
 */
#pragma once
// A sound manager on a fresh engine, with the game's mixer layout, a temporary
// data directory and a small library of constant-level clips whose energy is
// easy to read back from the mixer's meters.

#include "support/EngineFixture.h"

#include "game/content/sounds/SoundLibraryContent.h"
#include "game/sound/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Paths.h"
#include "engine/runtime/Systems.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace soundtest {

// Makes mono audio at 48000 Hz, with a fractional sample count cut off: 0.5 seconds give 24000
// samples. The mean square of a constant is its level squared, so the default level of 0.5 reads
// as 0.25 at unity gain.
inline engine::audio::ClipPtr ConstantClip(std::string name, float seconds, float level = 0.5f)
{
    return std::make_shared<engine::audio::AudioClip>(std::move(name), 48000, 1,
        std::vector<float>(static_cast<std::size_t>(seconds * 48000.f), level));
}

// Records every call of the full play form, with the real time it came at.
class RecordingSoundManager : public Nimbo::SoundManager {
public:
    // One entry for each call, in call order, in unscaled seconds.
    std::vector<float> playTimes;

    using SoundManager::PlaySound;
    // Notes the time and then passes each argument on unchanged, so playback behaves as in the
    // base class. The using declaration above is needed because this override would otherwise hide
    // the shorter overloads. A new parameter in the base signature has to be added both here and
    // in the forwarding call.
    AudioSource* PlaySound(ClipPtr audioClip, Nimbo::SoundManagerTracks track, glm::vec3 location, bool loop,
        float volume, int ID, bool fade, float fadeInitialVolume, float fadeDuration, Ease fadeEase, bool persistent,
        bool forceKeepSource, AudioSource* source, engine::audio::GroupId audioGroup, float pitch, float panStereo,
        float spatialBlend, bool soloAllTracks, bool autoUnSoloOnEnd, bool bypassEffects, bool bypassListenerEffects,
        bool bypassReverbZones, int priority, float reverbZoneMix, float dopplerLevel, int spread, int rolloffMode,
        float minDistance, float maxDistance, float delay) override
    {
        playTimes.push_back(engine::Time::realtimeSinceStartup());
        return SoundManager::PlaySound(std::move(audioClip), track, location, loop, volume, ID, fade,
            fadeInitialVolume, fadeDuration, fadeEase, persistent, forceKeepSource, source, audioGroup, pitch,
            panStereo, spatialBlend, soloAllTracks, autoUnSoloOnEnd, bypassEffects, bypassListenerEffects,
            bypassReverbZones, priority, reverbZoneMix, dopplerLevel, spread, rolloffMode, minDistance, maxDistance,
            delay);
    }
};

class SoundManagerFixture : public testsupport::EngineFixture {
protected:
    using Tracks = Nimbo::SoundManagerTracks;

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::platform::InstallSystems(engine);

        // mkdtemp writes the generated name over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/shardfall-soundmanager-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dataDir = pattern;
        // Set before the settings and any manager exist, so files they read or write stay inside
        // this test's directory.
        engine::Paths::SetDataDir(m_dataDir);

        settings = Nimbo::Content::CreateSoundSettings(mixer());
        // 0 dB is unity gain. Setting all four makes metered energy depend on clip level and sound
        // volume, whatever the created settings chose.
        for (const char* p : {"MasterVolume", "MusicVolume", "SfxVolume", "UIVolume"}) mixer().SetFloat(p, 0.f);

        library = std::make_shared<Nimbo::SoundLibrairyInfo>();
        blip = Define("Blip", Tracks::Sfx, ConstantClip("blip", 1.f), 1.f);
        song = Define("Song", Tracks::Music, ConstantClip("song", 2.f), 1.f);
        song->soundType = Nimbo::SoundType::Loop;
    }

    void TearDown() override
    {
        // The override is dropped before the directory is deleted, so the engine's own shutdown
        // does not run with a data path that no longer exists.
        engine::Paths::ResetDataDir();
        std::filesystem::remove_all(m_dataDir);
        EngineFixture::TearDown();
    }

    // The library and the caller share the same object, so changes made afterwards, such as the
    // loop type SetUp gives to song, show in the library too. Names are not checked for
    // duplicates.
    std::shared_ptr<Nimbo::SoundInfo> Define(const char* name, Tracks track, engine::audio::ClipPtr clip, float volume)
    {
        auto sound = std::make_shared<Nimbo::SoundInfo>();
        sound->name = name;
        sound->track = track;
        sound->clip = std::move(clip);
        sound->volume = volume;
        library->allSounds.push_back(sound);
        return sound;
    }

    // Builds the manager the way a scene does: fields first, then Awake.
    template <class T = Nimbo::SoundManager>
    T* CreateManager(bool withSettings = true, bool poolCanExpand = true)
    {
        // Holds back Awake until EndConstruction; otherwise the component could wake inside
        // AddComponent with no library set.
        engine.BeginConstruction();
        T* m = engine::Node::Create("SoundManager")->AddComponent<T>();
        m->soundLibrary = library;
        if (withSettings) m->settingsInfo = settings;
        m->PoolCanExpand = poolCanExpand;
        engine.EndConstruction();
        manager = m;
        return m;
    }

    static engine::audio::Mixer& mixer() { return engine::audio::AudioSystem::mixer(); }
    double Energy(Tracks track) const
    {
        // Indexed by the enumerator's value, so the order must follow SoundManagerTracks: Sfx is
        // 0, Master 1, Music 2 and UI 3.
        const char* names[] = {"Sfx", "Master", "Music", "UI"};
        return mixer().ReadMeter(mixer().FindGroup(names[static_cast<int>(track)])).MeanSquare();
    }
    float Db(const char* parameter) const
    {
        // An unlikely level, so that a failed read stands out in the caller's comparison too;
        // EXPECT_TRUE reports the failure but does not stop the test.
        float dB = 1234.f;
        EXPECT_TRUE(mixer().GetFloat(parameter, dB));
        return dB;
    }

    std::shared_ptr<Nimbo::SoundManagerSettingsInfo> settings;
    std::shared_ptr<Nimbo::SoundLibrairyInfo> library;
    std::shared_ptr<Nimbo::SoundInfo> blip;
    std::shared_ptr<Nimbo::SoundInfo> song;
    // Belongs to its node, not to the fixture. It is null until CreateManager runs or a test
    // assigns it.
    Nimbo::SoundManager* manager = nullptr;
    std::filesystem::path m_dataDir;
};

} // namespace soundtest
