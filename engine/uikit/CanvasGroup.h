#pragma once
// CanvasGroup: alpha, interactability and raycast blocking for a whole
// subtree. Groups multiply down the hierarchy until one ignores its parents.

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Product of the group alphas above and on the node (1 without groups).
float InheritedAlpha(const Node* node);
// False when a group above (or on) the node is not interactable.
bool GroupsAllowInteraction(const Node* node);
// False when a group above (or on) the node lets raycasts through.
bool GroupsBlockRaycasts(const Node* node);

} // namespace engine::ui
