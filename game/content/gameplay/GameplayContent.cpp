#include "game/content/gameplay/GameplayContent.h"

#include <memory>

#include "engine/physics/Physics.h"
#include "game/app/ApplicationManager.h"
#include "game/app/Scenes.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/content/gameplay/Arsenal.h"
#include "game/content/gameplay/Effects.h"
#include "game/content/gameplay/Planets.h"
#include "game/content/gameplay/Stage.h"
#include "game/gameplay/GameplayLayers.h"

namespace Nimbo::Content {

namespace {
// These indices have to differ from each other and stay below kLayerCount, since the collision
// loop below runs over exactly that range.
constexpr int kPlanetPartLayer = 8;
constexpr int kPlanetPartExplodingLayer = 9;
constexpr int kTileLayer = 10;
} // namespace

void DefineGameplayLayers()
{
    using engine::physics::LayerMask;
    using engine::physics::Physics;
    LayerMask::SetLayerName(kPlanetPartLayer, GameplayLayers::kPlanetPart);
    LayerMask::SetLayerName(kPlanetPartExplodingLayer, GameplayLayers::kPlanetPartExploding);
    LayerMask::SetLayerName(kTileLayer, "Tile");
    // Debris flies outwards and away: it touches nothing, not even itself,
    // which also lets physics move it without a broadphase.
    for (int layer = 0; layer < engine::physics::kLayerCount; ++layer)
        Physics::IgnoreLayerCollision(kPlanetPartExplodingLayer, layer);
}

void AuthorGameplay(GameAssets& assets, GameConfig& config)
{
    assets.planets = PlanetTemplates(&assets);
    assets.objectsAtCenterOfPlanets = RevealedObjectTemplates();
    assets.planetPartPhysicMaterial = std::make_shared<engine::physics::PhysicsMaterial>(
        engine::physics::PhysicsMaterial{"PlanetPart", 0.4f, 0.15f});
    assets.mergeObjects = TurretTemplates();
    assets.tileColors.clear();
    config.game.moneyFromProjectile.clear();
    for (int level = 1; level <= kTurretLevels; ++level) {
        assets.tileColors.push_back(TileColour(level));
        config.game.moneyFromProjectile.push_back(MoneyPerShot(level));
    }
    assets.meteoriteProjectile = MeteoriteTemplate();
    assets.nukeProjectile = NukeTemplate();
    assets.lightningProjectile = LightningTemplate();
    assets.moneyWonNumber = Effects::MoneyNumber();
    assets.gameLevels = {LevelTemplate()};
    config.game.percentageOfDestructionRequired = 0.7f;
    // A player at the phone, buying, merging and launching powers, bursts the
    // boss in time; one who looked away through most of the fight meets the
    // lose popup and its free retry.
    config.game.bossCountdownDuration = 80.f;
}

void AddGameplayToMainScene(Scene::MainSceneParts& parts) { BuildStage(parts); }

void RegisterGameplayContent()
{
    Scene::AddInitSceneHook([](Scene::InitSceneParts& parts) {
        DefineGameplayLayers();
        AuthorGameplay(*parts.applicationManager->m_gameAssets, *parts.applicationManager->m_gameConfig);
    });
    Scene::AddMainSceneHook([](Scene::MainSceneParts& parts) { AddGameplayToMainScene(parts); });
}

} // namespace Nimbo::Content
