#pragma once
// The gameplay stage alone (services root, game manager, level container and
// the authored stage), without screens: what the gameplay benchmarks step.

#include "engine/core/Core.h"
#include "game/app/ApplicationManager.h"
#include "game/app/MLSGameManager.h"
#include "game/app/Scenes.h"
#include "game/content/gameplay/GameplayContent.h"
#include "game/content/gameplay/Stage.h"

namespace benchsupport {

inline Nimbo::MLSGameManager* BuildGameplayScene()
{
    using namespace Nimbo;
    Content::DefineGameplayLayers();
    engine::Node* services = engine::Node::Create("Services");
    auto* app = services->AddComponent<ApplicationManager>();
    Content::AuthorGameplay(*app->m_gameAssets, *app->m_gameConfig);
    Scene::MainSceneParts parts;
    parts.root = engine::Node::Create("MainScene");
    parts.gameManager = engine::Node::Create("GameManager", parts.root)->AddComponent<MLSGameManager>();
    parts.levelContainer = engine::Node::Create("LevelContainer", parts.root);
    parts.gameManager->levelContainer = parts.levelContainer;
    Content::BuildStage(parts);
    return parts.gameManager;
}

} // namespace benchsupport
