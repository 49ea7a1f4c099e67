#pragma once
// Building blocks shared by the authored popups: a full-screen dimmed root,
// the rounded card with its title, a plain text button and the click
// blocker every popup ends with.

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

namespace Nimbo::UI {
class AUIPopup;
class PushButton;
}

namespace Nimbo::Content::screens {

// Full screen, dimming what is behind, inactive until the manager opens it.
engine::Node* PopupRoot(const std::string& name, engine::Node* parent, float dim = 0.72f);
// A rounded card centred on the screen, with a title on its top band.
engine::Node* Card(engine::Node* root, glm::vec2 size, const std::string& title, float titleY = -90.f);
// A button that is only its label ("No thanks").
Nimbo::UI::PushButton* TextButton(engine::Node* node, const std::string& text, float size = 46.f);
// The click blocker, as the root's last child.
void FinishPopup(Nimbo::UI::AUIPopup* popup, engine::Node* root);

} // namespace Nimbo::Content::screens
