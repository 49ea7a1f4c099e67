#pragma once
// Where the game is played: the level template with its phase cameras, and
// the main scene's camera rig, merge grid and gameplay managers.

#include "engine/core/Template.h"

namespace Nimbo::Scene {
struct MainSceneParts;
}

namespace Nimbo::Content {

engine::Template LevelTemplate();
void BuildStage(Scene::MainSceneParts& parts);

} // namespace Nimbo::Content
