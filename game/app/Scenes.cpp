/*
 * Builds the two scenes in code as trees of nodes and components. RegisterGameScenes gives the
 * engine one builder for each; a builder creates the fixed parts, then hands them to the hooks in
 * the order they were added. A hook must be added before its scene is built, and it stays until
 * ClearHooks, so a scene built again runs it again.
 */
#include "game/app/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/runtime/EngineSystems.h"
#include "game/app/ApplicationManager.h"
#include "game/session/Session.h"
#include "game/app/MLSGameManager.h"
#include "game/screens/MainSceneManager.h"
#include "game/config/GameConfig.h"
#include "game/services/EditorAdAgent.h"
#include "game/services/EditorRewardedVideoScreen.h"
#include "game/app/LocalNotificationManager.h"

#include <vector>

namespace Nimbo::Scene {
namespace {

// A static inside the function is created at first use, so a hook can be added even while other
// files' globals are still being initialized.
std::vector<InitSceneHook>& InitHooks()
{
    static std::vector<InitSceneHook> hooks;
    return hooks;
}

std::vector<MainSceneHook>& MainHooks()
{
    static std::vector<MainSceneHook> hooks;
    return hooks;
}

void BuildInitScene()
{
    // A second root (a reload of this scene) dies at once and must not
    // disturb the first.
    const bool firstRoot = !Session::isInitialized();
    InitSceneParts parts;
    parts.root = engine::Node::Create("ApplicationManager");
    // Nothing is shown until the launch cover hands over to the first level.
    if (firstRoot)
        if (auto* systems = parts.root->engine().systems()) systems->SetPresentable(false);
    parts.applicationManager = parts.root->AddComponent<ApplicationManager>();
    parts.adsAgent = parts.root->AddComponent<AdsManagement::EditorAdAgent>();
    parts.adsAgent->m_rewardedVideoTemplate = AdsManagement::EditorRewardedVideoScreen();
    parts.applicationManager->m_adsAgent = parts.adsAgent;
    ApplicationSettings& application = parts.applicationManager->m_gameConfig->application;
    application.enableAds = true;
    application.enableNofications = true;
    // Run last, so hooks find every part filled in and can still change the settings above.
    for (const auto& hook : InitHooks()) hook(parts);
}

void BuildMainScene()
{
    MainSceneParts parts;
    parts.root = engine::Node::Create("MainScene");
    parts.sceneManager = engine::Node::Create("MainSceneManager", parts.root)
                             ->AddComponent<Scene::MainScene::MainSceneManager>();
    parts.gameManager = engine::Node::Create("GameManager", parts.root)->AddComponent<MLSGameManager>();
    parts.levelContainer = engine::Node::Create("LevelContainer", parts.root);
    // May be set after AddComponent, because GameManager::Awake does not read it; the first load
    // does.
    parts.gameManager->levelContainer = parts.levelContainer;
    parts.notificationManager =
        engine::Node::Create("LocalNotificationManager", parts.root)->AddComponent<LocalNotificationManager>();
    parts.uiRoot = engine::Node::Create("UI", parts.root);
    // A hook must not add another main scene hook while it runs: the list could reallocate under
    // this loop.
    for (const auto& hook : MainHooks()) hook(parts);
}

} // namespace

void AddInitSceneHook(InitSceneHook hook)
{
    // An empty hook is dropped here because the builders call each entry unchecked.
    if (hook) InitHooks().push_back(std::move(hook));
}

void AddMainSceneHook(MainSceneHook hook)
{
    if (hook) MainHooks().push_back(std::move(hook));
}

void ClearHooks()
{
    InitHooks().clear();
    MainHooks().clear();
}

void RegisterGameScenes()
{
    engine::Engine::RegisterScene(kInitScene, BuildInitScene);
    engine::Engine::RegisterScene(kMainScene, BuildMainScene);
}

} // namespace Nimbo::Scene
