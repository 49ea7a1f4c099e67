#pragma once
// The two scenes of the build. InitScene holds the services root and the ads
// agent and hands over to MainScene as soon as start-up has finished.
// MainScene holds the scene manager, the game manager, the level container,
// the notification manager and the UI root. The other parts of the game add
// their objects to a scene through hooks, run in the order they were added,
// after the scene's own objects exist and before any of them wakes.

#include <functional>

namespace engine {
class Node;
}

namespace AdsManagement {
class EditorAdAgent;
}

namespace Nimbo {

class ApplicationManager;
class LocalNotificationManager;
class MLSGameManager;

namespace Scene::MainScene {
class MainSceneManager;
}

namespace Scene {

inline constexpr const char* kInitScene = "InitScene";
inline constexpr const char* kMainScene = "MainScene";

struct InitSceneParts {
    engine::Node* root = nullptr;
    ApplicationManager* applicationManager = nullptr; // its config and assets are the authored content
    AdsManagement::EditorAdAgent* adsAgent = nullptr;
};

struct MainSceneParts {
    engine::Node* root = nullptr;
    Scene::MainScene::MainSceneManager* sceneManager = nullptr;
    MLSGameManager* gameManager = nullptr;
    engine::Node* levelContainer = nullptr;
    LocalNotificationManager* notificationManager = nullptr;
    engine::Node* uiRoot = nullptr; // the UI manager, the panels and the fades go here
};

using InitSceneHook = std::function<void(InitSceneParts&)>;
using MainSceneHook = std::function<void(MainSceneParts&)>;

void AddInitSceneHook(InitSceneHook hook);
void AddMainSceneHook(MainSceneHook hook);
void ClearHooks();

// Registers both scenes with the engine; calling it again changes nothing.
void RegisterGameScenes();

} // namespace Scene
} // namespace Nimbo
