/*
 * Blends the source nodes' rotations into one by a weighted quaternion sum, then turns the node
 * that far from identity. Sources are read afresh on each LateUpdate.
 */
#include "game/common/RotationConstraint.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Nimbo {

RotationConstraint::ConstraintSource RotationConstraint::GetSource(int index) const
{
    if (index < 0 || index >= sourceCount()) return {};
    return m_sources[static_cast<std::size_t>(index)];
}

void RotationConstraint::SetSource(int index, ConstraintSource source)
{
    if (index < 0) return;
    // Slots opened between the old end and the index hold default sources, which name no node.
    if (index >= sourceCount()) m_sources.resize(static_cast<std::size_t>(index) + 1);
    m_sources[static_cast<std::size_t>(index)] = std::move(source);
}

void RotationConstraint::LateUpdate()
{
    if (!constraintActive) return;
    glm::vec4 sum(0.f);
    float total = 0.f;
    for (const ConstraintSource& s : m_sources) {
        engine::Node* n = s.sourceTransform.get();
        if (!n || s.weight <= 0.f) continue;
        glm::quat q = n->rotation();
        // Average on one hemisphere, or opposite rotations cancel out.
        if (total > 0.f && glm::dot(glm::vec4(q.x, q.y, q.z, q.w), sum) < 0.f) q = -q;
        sum += s.weight * glm::vec4(q.x, q.y, q.z, q.w);
        total += s.weight;
    }
    // Normalizing a zero sum would give NaN; the node keeps its current rotation instead.
    if (total <= 0.f || glm::length(sum) <= 0.f) return;
    sum = glm::normalize(sum);
    const glm::quat target(sum.w, sum.x, sum.y, sum.z);
    // This is the constraint's own weight: at 0.5, sources turned 90 degrees turn the node 45.
    node()->SetRotation(glm::slerp(glm::quat(1.f, 0.f, 0.f, 0.f), target, std::clamp(weight, 0.f, 1.f)));
}

} // namespace Nimbo
