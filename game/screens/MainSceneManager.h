#pragma once
// The main scene's manager: opens the first panel once the configuration is
// ready, hands the rating dialog its thresholds, and quits when the player
// leaves the game.

#include "engine/sdk/RatingDialog.h"
#include "game/ui/ASceneManager.h"

namespace Nimbo::UI {
class AUIPanel;
}

namespace Nimbo::Scene::MainScene {

class MainSceneManager final : public ASceneManager {
public:
    Nimbo::UI::AUIPanel* panelToOpen = nullptr;

    void Start() override;
    void OnQuit() override;

    engine::sdk::RatingDialog& rateBox() { return m_rateBox; }

private:
    void OpenFirstPanel();

    engine::sdk::RatingDialog m_rateBox;
};

} // namespace Nimbo::Scene::MainScene
