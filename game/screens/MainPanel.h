#pragma once
// MainPanel: the home screen and root panel of the main scene. It shows the
// player's name and rank and the level dots, and its start button (or a
// slide) opens the HUD and starts play.

#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/AUIPanel.h"

#include <glm/vec4.hpp>

namespace engine::gfx {
class VirtualCamera;
}

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}

namespace Nimbo::InputControllers {
class SlideArea;
}

namespace Nimbo::UI {
class MoveAndFadeRect;
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class LevelProgressionContainer;

class MainPanel : public Nimbo::UI::AUIPanel {
public:
    bool m_skipMainPanel = false;
    engine::ui::Image* m_modalImg = nullptr;
    engine::gfx::VirtualCamera* m_homeCamera = nullptr;
    engine::ui::CanvasGroup* m_fadeGroup = nullptr;
    Nimbo::UI::MoveAndFadeRect* m_playerContainerMoveAndFade = nullptr;
    engine::ui::Text* m_playerNameText = nullptr;
    engine::ui::Text* m_playerRankText = nullptr;
    Nimbo::UI::MoveAndFadeRect* m_levelProgressionContainerMoveAndFade = nullptr;
    LevelProgressionContainer* m_levelProgressionContainer = nullptr;
    Nimbo::UI::MoveAndFadeRect* m_upgraderMoveAndFade = nullptr;
    bool m_useSlideAreaToStart = false;
    InputControllers::SlideArea* m_slideArea = nullptr;
    Nimbo::UI::PushButton* m_startBtn = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;
    engine::Routine ShowPanelCR(float _delay, bool _instant) override;
    void OnShowFinished() override;
    engine::Routine HidePanelCR(float _delay, bool _instant) override;

    void Init() {}
    void UpdatePlayerInfos();
    void OnClickStartBtn();

private:
    void SetBlocksVisible(bool visible, bool instant);
    void FadeModal(float alpha, float duration);
    void FadeGroup(float alpha, float duration);

    glm::vec4 m_modalColor{0.f, 0.f, 0.f, 0.f};
    engine::tween::TweenHandle m_fadeContainerTween;
    engine::tween::TweenHandle m_modalTween;
    engine::Subscription m_startClick;
    engine::Subscription m_slideStart;
    engine::Subscription m_skipStart;
};

} // namespace Nimbo::Scene::MainScene::UI
