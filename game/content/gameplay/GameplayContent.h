#pragma once
// The game's authored gameplay: planets, turrets, projectiles, powers, tiles,
// cameras, effects, the physics layers and the tuned numbers.

namespace Nimbo {
class GameAssets;
class GameConfig;
namespace Scene {
struct MainSceneParts;
}
} // namespace Nimbo

namespace Nimbo::Content {

// Fills the registry's gameplay templates and the gameplay settings.
void AuthorGameplay(GameAssets& assets, GameConfig& config);
// Names the gameplay layers and sets which of them collide.
void DefineGameplayLayers();
// The main scene's gameplay objects: camera rig, merge grid, managers.
void AddGameplayToMainScene(Scene::MainSceneParts& parts);
// Hooks the three above into the game's scenes.
void RegisterGameplayContent();

} // namespace Nimbo::Content
