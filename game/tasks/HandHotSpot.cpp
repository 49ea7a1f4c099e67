/*
 * Moves its own node onto the target in the late update, preferring the target's RectTransform
 * position, and stays put without a target.
 */
#include "game/tasks/HandHotSpot.h"

#include "engine/uikit/RectTransform.h"

namespace Nimbo::Tasking {

void HandHotSpot::LateUpdate()
{
    engine::Node* t = target.get();
    if (!t) return;
    auto* targetRect = t->GetComponent<engine::ui::RectTransform>();
    const glm::vec3 position = targetRect ? targetRect->position() : t->position();
    engine::ui::Rt(node())->SetPosition(position);
}

} // namespace Nimbo::Tasking
