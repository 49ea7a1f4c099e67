#pragma once
// VibrateButton: one vibration toggle. Its image follows the setting after
// each click; before the first click it shows what was authored.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Image;
struct Sprite;
}

namespace Nimbo::UI {
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class VibrateButton : public engine::Component {
public:
    const engine::ui::Sprite* m_vibration = nullptr;
    const engine::ui::Sprite* m_noVibration = nullptr;
    engine::ui::Image* m_image = nullptr;
    Nimbo::UI::PushButton* m_pushButton = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void ShowState();
    void OnVibrateButtonClick();

private:
    engine::Subscription m_click;
};

} // namespace Nimbo::Scene::MainScene::UI
