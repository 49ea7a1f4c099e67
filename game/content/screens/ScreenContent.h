#pragma once
// The authored screens of the main scene and the scene's UI root: the canvas
// and its UI manager, the money bar, the wait overlay, the fades and the
// launch cover, the tutorial overlay, and the three panels (main panel
// first, the HUD, the win panel).

namespace engine {
class Node;
}

namespace Nimbo::Scene::MainScene::UI {
class GamePanel;
class MainPanel;
class WinPanel;
}

namespace Nimbo::Content {

// Adds the screens to the main scene (and the nickname list to the text
// resources); GameContent calls it.
void RegisterScreenContent();

namespace screens {
Scene::MainScene::UI::MainPanel* BuildMainPanel(engine::Node* canvas);
Scene::MainScene::UI::GamePanel* BuildGamePanel(engine::Node* canvas);
Scene::MainScene::UI::WinPanel* BuildWinPanel(engine::Node* canvas);
// One friendly gamer tag per line.
const char* NicknameList();
} // namespace screens

} // namespace Nimbo::Content
