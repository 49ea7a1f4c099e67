/*
 * Turns synthesised clips into named sound definitions, lays out the mixer groups and puts the
 * sound manager and the listener into the scene. CreateSoundLibrary has to come first: its result
 * feeds CreateSoundManager and, through FindSound, the currencies, which then share their sound
 * object with the library. CreateSoundManager also binds the manager to the engine's mixer by way
 * of CreateSoundSettings. The two functions that build nodes need an existing engine instance and
 * do their wiring inside a construction scope.
 */
#include "game/content/sounds/SoundLibraryContent.h"

#include "game/app/AudioListenerSetter.h"
#include "game/content/sounds/SoundRecipes.h"
#include "game/sound/AudioListenerManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace Nimbo::Content {
namespace {

// The sound returned is the very object stored in the library, so callers can go on tuning it
// after it has been added. The volume range starts with both ends at the given volume, for example
// 0.7 to 0.7.
std::shared_ptr<SoundInfo> Define(SoundLibrairyInfo& library, const char* name, SoundManagerTracks track,
    engine::audio::ClipPtr clip, float volume)
{
    auto sound = std::make_shared<SoundInfo>();
    sound->name = name;
    sound->track = track;
    sound->clip = std::move(clip);
    sound->volume = volume;
    sound->volumeRange = {volume, volume};
    library.allSounds.push_back(sound);
    return sound;
}

// A little pitch spread keeps sounds that repeat fast from sounding mechanical.
void SpreadPitch(SoundInfo& sound, float spread)
{
    // Adds the flag and keeps those already set. A spread of 0.03 gives pitches from 0.97 to 1.03,
    // so it has to stay well below 1.
    sound.soundType = sound.soundType | SoundType::RandomPitch;
    sound.pitch = {1.f - spread, 1.f + spread};
}

// Looks up by name first, which makes repeated set-up harmless; for a group that already exists,
// the parent argument is ignored.
engine::audio::GroupId FindOrCreateGroup(engine::audio::Mixer& mixer, const char* name, engine::audio::GroupId parent)
{
    engine::audio::GroupId group = mixer.FindGroup(name);
    return group.valid() ? group : mixer.CreateGroup(name, parent);
}

} // namespace

std::shared_ptr<SoundLibrairyInfo> CreateSoundLibrary(std::uint64_t seed)
{
    // The clips may still be rendering on workers at this point. The definitions just share the
    // pointers, so building the library does not wait for them.
    const std::shared_ptr<const SoundClips> clips = SynthesiseSoundClips(seed);
    auto library = std::make_shared<SoundLibrairyInfo>();
    using T = SoundManagerTracks;

    Define(*library, SoundNames::ButtonClick, T::UI, clips->buttonClick, 0.7f);
    SpreadPitch(*Define(*library, SoundNames::CoinGain, T::Sfx, clips->coinGain, 0.6f), 0.03f);

    auto shot = Define(*library, SoundNames::TurretShot, T::Sfx, clips->turretShots[0], 0.45f);
    // Plain assignment, unlike SpreadPitch: it replaces the type the definition started with.
    shot->soundType = SoundType::RandomClip | SoundType::RandomVolume | SoundType::RandomPitch;
    shot->randomClips.clear();
    // The three variations get equal values, so none is favoured. The volume range below replaces
    // the flat 0.45 to 0.45 that Define set.
    for (const auto& clip : clips->turretShots) shot->randomClips.push_back({clip, 1.f});
    shot->volumeRange = {0.38f, 0.5f};
    shot->pitch = {0.94f, 1.06f};

    SpreadPitch(*Define(*library, SoundNames::Impact, T::Sfx, clips->impact, 0.5f), 0.08f);
    SpreadPitch(*Define(*library, SoundNames::FragmentDebris, T::Sfx, clips->fragmentDebris, 0.4f), 0.1f);
    Define(*library, SoundNames::PlanetBurst, T::Sfx, clips->planetBurst, 0.9f);
    Define(*library, SoundNames::RevealedObject, T::Sfx, clips->revealedObject, 0.8f);
    Define(*library, SoundNames::MeteoriteLaunch, T::Sfx, clips->meteoriteLaunch, 0.8f);
    Define(*library, SoundNames::NukeLaunch, T::Sfx, clips->nukeLaunch, 0.8f);
    Define(*library, SoundNames::MeteoriteRainLaunch, T::Sfx, clips->meteoriteRainLaunch, 0.8f);
    Define(*library, SoundNames::LightningLaunch, T::Sfx, clips->lightningLaunch, 0.8f);
    Define(*library, SoundNames::UnlockFanfare, T::UI, clips->unlockFanfare, 0.8f);
    auto theme = Define(*library, SoundNames::MusicTheme, T::Music, clips->musicTheme, 0.6f);
    // Relies on the theme clip being rendered as a seamless loop, with its tail folded back onto
    // its start.
    theme->soundType = SoundType::Loop;
    return library;
}

std::shared_ptr<SoundManagerSettingsInfo> CreateSoundSettings(engine::audio::Mixer& mixer)
{
    auto info = std::make_shared<SoundManagerSettingsInfo>();
    const SoundManagerSettings& s = info->Settings;
    info->TargetAudioMixer = &mixer;
    // Master has to exist before the other three, which take its id as their parent.
    info->MasterAudioMixerGroup = FindOrCreateGroup(mixer, "Master", {});
    info->MusicAudioMixerGroup = FindOrCreateGroup(mixer, "Music", info->MasterAudioMixerGroup);
    info->SfxAudioMixerGroup = FindOrCreateGroup(mixer, "Sfx", info->MasterAudioMixerGroup);
    info->UIAudioMixerGroup = FindOrCreateGroup(mixer, "UI", info->MasterAudioMixerGroup);
    mixer.ExposeParameter(s.MasterVolumeParameter, info->MasterAudioMixerGroup);
    mixer.ExposeParameter(s.MusicVolumeParameter, info->MusicAudioMixerGroup);
    mixer.ExposeParameter(s.SfxVolumeParameter, info->SfxAudioMixerGroup);
    mixer.ExposeParameter(s.UIVolumeParameter, info->UIAudioMixerGroup);
    return info;
}

std::shared_ptr<SoundInfo> FindSound(const SoundLibrairyInfo& library, std::string_view name)
{
    // An exact, case-sensitive match in list order: empty entries are skipped and the first of two
    // equal names wins.
    for (const auto& sound : library.allSounds)
        if (sound && sound->name == name) return sound;
    return nullptr;
}

void AssignCurrencySounds(GameAssets& assets, const SoundLibrairyInfo& library)
{
    // Looked up once and shared by all currencies. If the library lacks it, the result is null,
    // and that null is what the currencies receive.
    const std::shared_ptr<SoundInfo> coin = FindSound(library, SoundNames::CoinGain);
    for (const auto* list : {&assets.mainCurrencyAssetList, &assets.secondaryCurrencyAssetList})
        for (const auto& currency : *list)
            if (currency) currency->soundToPlay = coin;
}

SoundManager* CreateSoundManager(std::shared_ptr<SoundLibrairyInfo> library)
{
    engine::Engine& engine = *engine::Engine::Instance();
    // The scope opens before AddComponent and closes after the last field is set, so the manager
    // does not wake without its library and settings.
    engine.BeginConstruction();
    SoundManager* manager = engine::Node::Create("SoundManager")->AddComponent<SoundManager>();
    manager->soundLibrary = std::move(library);
    manager->settingsInfo = CreateSoundSettings(engine::audio::AudioSystem::mixer());
    engine.EndConstruction();
    return manager;
}

engine::Node* CreateAudioListener(engine::Node* defaultParent)
{
    engine::Engine& engine = *engine::Engine::Instance();
    engine.BeginConstruction();
    // Created without a parent; the camera rig is passed to the listener manager as a target
    // instead.
    engine::Node* node = engine::Node::Create("AudioListener");
    node->AddComponent<engine::audio::AudioListener>();
    // Made before the setter, which needs the pointer to it.
    auto* constraint = node->AddComponent<RotationConstraint>();
    node->AddComponent<AudioListenerSetter>()->m_constraint = constraint;
    node->AddComponent<AudioListenerManager>()->m_defaultPositionTarget = defaultParent;
    engine.EndConstruction();
    return node;
}

} // namespace Nimbo::Content
