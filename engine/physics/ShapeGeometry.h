#pragma once
// Exact geometry of the collider shapes in their own (node-local) space:
// boxes, spheres and convex hulls. Queries run here after being moved into
// a shape's space, so every kind of collider answers the same way wherever
// it lives (the Bullet world, a physics frame or a free body).

#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/ConvexHull.h"

namespace engine::physics::detail {

using Aabb = HullBounds;

struct ShapeGeometry {
    enum class Kind { Box, Sphere, Hull };
    Kind kind = Kind::Box;
    glm::vec3 center{0.f};
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    std::shared_ptr<const ConvexHull> hull;

    Aabb Bounds() const;
    // Segment from + t * delta, t in [0, 1]; a segment starting inside finds nothing.
    bool Raycast(const glm::vec3& from, const glm::vec3& delta, float& t, glm::vec3& normal) const;
    // The point itself when inside.
    glm::vec3 ClosestPoint(const glm::vec3& p) const;
    bool OverlapsSphere(const glm::vec3& c, float r) const;
};

} // namespace engine::physics::detail
