#pragma once
// A point the camera manager's dynamic follow point may be drawn to.

#include <glm/vec3.hpp>

#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace Nimbo {

struct CameraTarget {
    engine::Weak<engine::Node> targetTransform;
    glm::vec3 targetPosition{0.f};
    float coef = 1.f;
    float playerCoef = 1.f;
    float zoom = 1.f;

    CameraTarget() = default;
    explicit CameraTarget(engine::Node* node, float coef_ = 1.f, float playerCoef_ = 1.f, float zoom_ = 1.f)
        : targetTransform(node), targetPosition(node ? node->position() : glm::vec3(0.f)), coef(coef_),
          playerCoef(playerCoef_), zoom(zoom_)
    {
    }
    explicit CameraTarget(const glm::vec3& position, float coef_ = 1.f, float playerCoef_ = 1.f, float zoom_ = 1.f)
        : targetPosition(position), coef(coef_), playerCoef(playerCoef_), zoom(zoom_)
    {
    }

    // Where the target is now: its node's position while it lives.
    glm::vec3 Position() const
    {
        const engine::Node* n = targetTransform.get();
        return n ? n->position() : targetPosition;
    }
    bool operator==(const CameraTarget& o) const
    {
        return targetTransform.get() == o.targetTransform.get() && targetPosition == o.targetPosition &&
               coef == o.coef && playerCoef == o.playerCoef && zoom == o.zoom;
    }
};

} // namespace Nimbo
