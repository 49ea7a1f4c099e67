#pragma once
// The main scene's UI manager: the FPS counter, the popup layer switch and
// the leave-game popup on the root panel's back key.

#include "engine/core/Routine.h"
// Before this namespace exists: the scene manager's header names Nimbo::UI
// types as UI:: from inside Nimbo::Scene::MainScene.
#include "game/screens/MainSceneManager.h"
#include "game/ui/AUIManager.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}

namespace Nimbo::Scene::MainScene::UI {

class MainSceneUIManager : public Nimbo::UI::AUIManager {
public:
    engine::ui::CanvasGroup* m_popUpCanvasGroup = nullptr;
    engine::ui::Text* m_fpsText = nullptr;
    // The popup that asks whether to leave the game.
    Nimbo::UI::AUIPopup* m_leaveGamePopup = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnLeaveRootPanel() override;
    MainSceneManager* mainSceneManager() const;

    bool isFpsCounterRunning() const { return static_cast<bool>(m_fpsRoutine); }

private:
    void UpdateFpsCounter();
    engine::Routine FpsCR();
    engine::RoutineHandle m_fpsRoutine;
    engine::Subscription m_fpsSwitch;
};

} // namespace Nimbo::Scene::MainScene::UI
