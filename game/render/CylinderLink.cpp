/*
 * Each frame, places, turns and stretches the node between its two ends, and leaves it untouched
 * when either is gone.
 */
#include "game/render/CylinderLink.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"

namespace Nimbo {

void CylinderLink::Update()
{
    engine::Node* from = m_tfmFrom.get();
    engine::Node* to = m_tfmTo.get();
    if (!from || !to) return;
    engine::Node* self = node();
    const glm::vec3 a = from->position();
    const glm::vec3 b = to->position();
    self->SetPosition((a + b) * 0.5f);
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    // Coinciding ends give no direction, so the last rotation stays.
    if (length > 0.f) self->SetRotation(glm::quat(glm::vec3(0.f, 1.f, 0.f), d / length));
    const float worldY = self->lossyScale().y;
    // Converts world length to local: under a parent scaled by 2 the ratio is 0.5, so ends 6 apart
    // give 1.5.
    m_scaleRatio = worldY != 0.f ? self->localScale().y / worldY : 1.f;
    glm::vec3 scale = self->localScale();
    scale.y = length * 0.5f * m_scaleRatio;
    self->SetLocalScale(scale);
}

} // namespace Nimbo
