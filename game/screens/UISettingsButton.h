/*
 * Keeps one sprite and one title for each of two states, and SetState puts the matching pair on
 * the widgets.
 */
#pragma once
// UISettingsButton: an icon-and-caption button for an on/off setting.

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
struct Sprite;
}

namespace Nimbo::UI {
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class UISettingsButton : public engine::Component {
public:
    const engine::ui::Sprite* m_enabledImage = nullptr;
    const engine::ui::Sprite* m_disableImage = nullptr;
    std::string m_enableTooltip;
    std::string m_disableTooltip;
    Nimbo::UI::PushButton* m_button = nullptr;
    engine::ui::Image* m_IconImg = nullptr;

    // The flag is not stored, so the caller passes the current setting again whenever it changes.
    void SetState(bool enabled);
};

} // namespace Nimbo::Scene::MainScene::UI
