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
class ItemUnlockPopup;
class LoginCalendarStrip;
class MainPanel;
class ShopPanel;
class UpgradePopup;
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
// The main panel's upgrade cards, above START.
void BuildUpgradeCards(Scene::MainScene::UI::MainPanel* panel, engine::Node* root);
// The main panel's shop button with its badge.
void BuildShopButton(Scene::MainScene::UI::MainPanel* panel, engine::Node* root);
// The shop, with its preview rig under the scene's root.
Scene::MainScene::UI::ShopPanel* BuildShopPanel(engine::Node* canvas, engine::Node* sceneRoot);
// The powers' upgrade popup and the main panel's button that opens it.
Scene::MainScene::UI::UpgradePopup* BuildUpgradePopup(engine::Node* popups);
void BuildUpgradePopupButton(Scene::MainScene::UI::MainPanel* panel, engine::Node* root);
// The gift popup, under the popup layer.
Scene::MainScene::UI::ItemUnlockPopup* BuildItemUnlockPopup(engine::Node* popups);
// The login calendar's seven days, on the gift popup.
Scene::MainScene::UI::LoginCalendarStrip* BuildLoginCalendarStrip(engine::Node* popupRoot);
// One friendly gamer tag per line.
const char* NicknameList();
} // namespace screens

} // namespace Nimbo::Content
