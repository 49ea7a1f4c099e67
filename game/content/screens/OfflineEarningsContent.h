#pragma once
// The "while you were away" popup in the main scene, the component that
// offers it, and the offline-cap upgrader entry of the progression settings.

namespace engine {
class Node;
}

namespace Nimbo {
struct UpgraderConfig;
}

namespace Nimbo::Scene::MainScene::UI {
class OfflineEarningPopup;
}

namespace Nimbo::Content {

// GameContent calls it after the screens and the progression content.
void RegisterOfflineEarningsContent();

// The card entry that raises the offline cap: 4 h, +2 h a level, 12 h at most.
UpgraderConfig OfflineCapUpgrader();

namespace screens {
Scene::MainScene::UI::OfflineEarningPopup* BuildOfflineEarningPopup(engine::Node* popups);
}

} // namespace Nimbo::Content
