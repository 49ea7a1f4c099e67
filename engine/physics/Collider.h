#pragma once
// Colliders: the shapes physics knows a node by. A collider belongs to the
// Rigidbody on its own node; without one it is static. Shapes are given in
// the node's local space and scale with the node; keep that scale uniform
// under spheres.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine::gfx {
class Mesh;
}

namespace engine::physics {

class Rigidbody;
namespace detail {
class World;
struct Actor;
} // namespace detail

struct Bounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
};

class Collider : public Component {
public:
    bool isTrigger() const { return m_isTrigger; }
    void isTrigger(bool trigger);
    const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return m_material; }
    void sharedMaterial(std::shared_ptr<PhysicsMaterial> material);

    // The live Rigidbody on this node, if any.
    Rigidbody* attachedRigidbody() const;
    // The point of this collider nearest to position (world space); the
    // position itself when it lies inside.
    glm::vec3 ClosestPoint(const glm::vec3& position) const;
    // World-space box around the collider.
    Bounds bounds() const;
    // Orders query results: colliders created earlier come first.
    uint64_t creationOrder() const { return m_order; }

    void OnEnable() override;
    void OnDisable() override;

    // The shape in node space (internal to physics).
    virtual detail::ShapeGeometry Geometry() const = 0;

protected:
    Collider();
    // Call after any change of the shape.
    void ShapeChanged();

private:
    friend class detail::World;
    detail::Actor* m_actor = nullptr;
    std::shared_ptr<PhysicsMaterial> m_material;
    uint64_t m_order;
    bool m_isTrigger = false;
};

class BoxCollider final : public Collider {
public:
    const glm::vec3& center() const { return m_center; }
    void center(const glm::vec3& c);
    const glm::vec3& size() const { return m_size; }
    void size(const glm::vec3& s);
    detail::ShapeGeometry Geometry() const override;

private:
    glm::vec3 m_center{0.f};
    glm::vec3 m_size{1.f};
};

class SphereCollider final : public Collider {
public:
    const glm::vec3& center() const { return m_center; }
    void center(const glm::vec3& c);
    float radius() const { return m_radius; }
    void radius(float r);
    detail::ShapeGeometry Geometry() const override;

private:
    glm::vec3 m_center{0.f};
    float m_radius = 0.5f;
};

// Always convex: the hull of the mesh's vertices. Without a mesh of its own
// it takes the mesh of the renderer on its node when enabled.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<gfx::Mesh>& sharedMesh() const { return m_mesh; }
    void sharedMesh(std::shared_ptr<gfx::Mesh> mesh);
    void OnEnable() override;
    detail::ShapeGeometry Geometry() const override;

private:
    std::shared_ptr<gfx::Mesh> m_mesh;
    std::shared_ptr<const ConvexHull> m_hull;
};

// Components on either node of a trigger contact hear of it.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

} // namespace engine::physics
