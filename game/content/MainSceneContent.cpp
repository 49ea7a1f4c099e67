/*
 * Adds the look and then the sound parts to the main scene, through one hook that runs when the
 * scene is built. The sound step looks sounds up by name in the sound manager's library and hands
 * them to the components that use them. Without a manager or a library that step adds nothing,
 * while the look stays in place.
 */
#include "game/content/MainSceneContent.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "game/app/MLSGameManager.h"
#include "game/app/Scenes.h"
#include "game/content/sounds/SoundLibraryContent.h"
#include "game/gameplay/GameSounds.h"
#include "game/gameplay/GoalTracker.h"
#include "game/render/RenderQuality.h"
#include "game/render/ShadingManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UISounds.h"

namespace Nimbo::Content {
namespace {

void AddLook(Scene::MainSceneParts& parts)
{
    auto* shading = engine::Node::Create("ShadingManager", parts.root)->AddComponent<ShadingManager>();
    shading->selectedShadingSetting = std::make_shared<ShadingSettingsInfo>(ShadingSettingsInfo::GameLook());
    // RenderQuality falls back to the root node when the scene has no MainCamera.
    engine::Node* camera = parts.root->FindInDescendants("MainCamera");
    (camera ? camera : parts.root)->AddComponent<RenderQuality>();
}

void AddSounds(Scene::MainSceneParts& parts)
{
    SoundManager* manager = SoundManager::Instance();
    // The manager is created by an init scene hook, so that scene has to be built first. Returning
    // here also leaves out the GoalTracker made below.
    if (!manager || !manager->soundLibrary) return;
    const SoundLibrairyInfo& library = *manager->soundLibrary;
    const auto group = [manager](SoundManagerTracks track) {
        const auto& s = manager->settingsInfo;
        // Without settings a source gets a default GroupId; with them, every track but UI goes to
        // the Sfx group.
        if (!s) return engine::audio::GroupId{};
        return track == SoundManagerTracks::UI ? s->UIAudioMixerGroup : s->SfxAudioMixerGroup;
    };

    engine::Node* uiSounds = engine::Node::Create("UISounds", parts.uiRoot ? parts.uiRoot : parts.root);
    auto* click = uiSounds->AddComponent<engine::audio::AudioSource>();
    if (const auto sound = FindSound(library, SoundNames::ButtonClick)) {
        click->clip(sound->clip);
        click->volume(sound->volume);
        click->outputAudioMixerGroup(group(sound->track));
    }
    // UISounds gets the source even when no click sound was found; the source then has no clip set
    // here.
    uiSounds->AddComponent<UI::UISounds>()->m_clicSound = click;

    engine::Node* themeNode = engine::Node::Create("GameTheme", parts.root);
    auto* themeSource = themeNode->AddComponent<engine::audio::AudioSource>();
    // The game manager and GameSounds are given the same source, so both act on one theme player.
    if (parts.gameManager) parts.gameManager->gameThemeSource = themeSource;
    auto* sounds = themeNode->AddComponent<GameSounds>();
    engine::Node::Create("GoalTracker", parts.root)->AddComponent<GoalTracker>();
    sounds->gameThemeSource = themeSource;
    sounds->theme = FindSound(library, SoundNames::MusicTheme);
    sounds->shot = FindSound(library, SoundNames::TurretShot);
    sounds->impact = FindSound(library, SoundNames::Impact);
    sounds->debris = FindSound(library, SoundNames::FragmentDebris);
    sounds->planetBurst = FindSound(library, SoundNames::PlanetBurst);
    sounds->objectRevealed = FindSound(library, SoundNames::RevealedObject);
    sounds->meteorite = FindSound(library, SoundNames::MeteoriteLaunch);
    sounds->nuke = FindSound(library, SoundNames::NukeLaunch);
    sounds->meteoriteRain = FindSound(library, SoundNames::MeteoriteRainLaunch);
    sounds->lightning = FindSound(library, SoundNames::LightningLaunch);
    sounds->unlock = FindSound(library, SoundNames::UnlockFanfare);
}

} // namespace

// RegisterGameContent clears the hooks before calling this, so registering the content twice does
// not build these parts twice.
void RegisterMainSceneContent()
{
    Scene::AddMainSceneHook([](Scene::MainSceneParts& parts) {
        AddLook(parts);
        AddSounds(parts);
    });
}

} // namespace Nimbo::Content
