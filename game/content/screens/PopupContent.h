#pragma once
// The authored popups of the main scene: the lose popup, the turret-unlock
// popup with the camera rig that draws the new turret, the leave-game
// confirmation, the rating popup and the settings popup. Every authored
// reference is a node named after its field (m_noThanksBtn: "NoThanksBtn");
// each popup's root is named after its class.

namespace engine {
class Node;
}

namespace Nimbo {
class UnlockTurretRenderer;
}

namespace Nimbo::UI {
class TurretUnlockPopup;
}

namespace Nimbo::Scene::MainScene::UI {
class LeaveGamePopup;
class LeaveLevelPopup;
class LosePopup;
class RatingPopup;
class SettingsPopup;
}

namespace Nimbo::Content {

// Adds the popups to the main scene's UI manager; GameContent calls it after
// the screens.
void RegisterPopupContent();

namespace screens {
Scene::MainScene::UI::LosePopup* BuildLosePopup(engine::Node* popups);
Scene::MainScene::UI::SettingsPopup* BuildSettingsPopup(engine::Node* popups);
Scene::MainScene::UI::LeaveGamePopup* BuildLeaveGamePopup(engine::Node* popups);
Scene::MainScene::UI::LeaveLevelPopup* BuildLeaveLevelPopup(engine::Node* popups);
Scene::MainScene::UI::RatingPopup* BuildRatingPopup(engine::Node* popups);
// The models of turret levels 2 and up (the first merge makes a level 2),
// far below the play area, and the camera that draws them into a texture.
UnlockTurretRenderer* BuildUnlockTurretRig(engine::Node* sceneRoot);
Nimbo::UI::TurretUnlockPopup* BuildTurretUnlockPopup(engine::Node* popups, UnlockTurretRenderer* rig);
} // namespace screens

} // namespace Nimbo::Content
