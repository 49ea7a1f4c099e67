/*
 * Keeps colliders in step with the current physics world. While m_actor is null, changes are
 * simply stored, and queries use the node's matrix and a freshly built shape. Once it is set, a
 * new shape is copied into the actor and the world is asked to rebuild it. Subclasses describe
 * themselves through Geometry and call ShapeChanged after each edit, once their members hold the
 * new values.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include <glm/mat4x4.hpp>

#include "engine/core/Node.h"
#include "engine/gfx/Renderable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"

namespace engine::physics {
namespace {
std::atomic<uint64_t> g_nextOrder{1};
} // namespace

// The counter is atomic, so colliders created on different threads still get distinct numbers.
Collider::Collider() : m_order(g_nextOrder++) {}

void Collider::isTrigger(bool trigger)
{
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    if (m_actor)
        if (auto* w = detail::World::Current()) w->Rebuild(*m_actor, true);
}

void Collider::sharedMaterial(std::shared_ptr<PhysicsMaterial> material)
{
    m_material = std::move(material);
    // A new material causes a rebuild only when the actor's home is Bullet; otherwise it is just
    // stored.
    if (m_actor && m_actor->home == detail::Home::Bullet)
        if (auto* w = detail::World::Current()) w->Rebuild(*m_actor, true);
}

Rigidbody* Collider::attachedRigidbody() const
{
    if (m_actor) return m_actor->body;
    return node()->GetComponent<Rigidbody>();
}

void Collider::OnEnable()
{
    if (auto* w = detail::World::Current()) w->ColliderEnabled(*this);
}

void Collider::OnDisable()
{
    if (auto* w = detail::World::Current()) w->ColliderDisabled(*this);
}

void Collider::ShapeChanged()
{
    if (!m_actor) return;
    // The actor holds its own copy of the shape, which ClosestPoint and bounds read, so it is
    // refreshed even when no world exists to rebuild it.
    m_actor->geometry = Geometry();
    if (auto* w = detail::World::Current()) w->Rebuild(*m_actor, true);
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const
{
    const detail::World* w = detail::World::Current();
    const glm::mat4 world = m_actor && w ? w->WorldMatrix(*m_actor) : node()->localToWorldMatrix();
    const detail::ShapeGeometry geometry = m_actor ? m_actor->geometry : Geometry();
    const glm::vec3 local = glm::vec3(glm::inverse(world) * glm::vec4(position, 1.f));
    const glm::vec3 closest = geometry.ClosestPoint(local);
    // A point inside comes back exactly as given, without the rounding of a trip through both
    // matrices.
    if (closest == local) return position;
    return glm::vec3(world * glm::vec4(closest, 1.f));
}

Bounds Collider::bounds() const
{
    const detail::World* w = detail::World::Current();
    const glm::mat4 world = m_actor && w ? w->WorldMatrix(*m_actor) : node()->localToWorldMatrix();
    const detail::Aabb box = (m_actor ? m_actor->geometry : Geometry()).Bounds();
    // Starts inside out, so the first corner sets both ends.
    Bounds out{glm::vec3(std::numeric_limits<float>::infinity()), glm::vec3(-std::numeric_limits<float>::infinity())};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 means max x, min y, max z. Because all eight are
        // transformed, the result encloses the turned box and can be larger than the shape: a unit
        // cube turned 45 degrees about y spans about 1.41 in x and z.
        const glm::vec3 c((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                          (i & 4) ? box.max.z : box.min.z);
        const glm::vec3 p = glm::vec3(world * glm::vec4(c, 1.f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

void BoxCollider::center(const glm::vec3& c)
{
    m_center = c;
    ShapeChanged();
}

void BoxCollider::size(const glm::vec3& s)
{
    // A negative size counts as its absolute value, so half extents never go below zero: -2 gives
    // 1.
    m_size = glm::abs(s);
    ShapeChanged();
}

detail::ShapeGeometry BoxCollider::Geometry() const
{
    detail::ShapeGeometry g;
    g.kind = detail::ShapeGeometry::Kind::Box;
    g.center = m_center;
    g.halfExtents = m_size * 0.5f;
    return g;
}

void SphereCollider::center(const glm::vec3& c)
{
    m_center = c;
    ShapeChanged();
}

void SphereCollider::radius(float r)
{
    m_radius = std::max(r, 0.f);
    ShapeChanged();
}

detail::ShapeGeometry SphereCollider::Geometry() const
{
    detail::ShapeGeometry g;
    g.kind = detail::ShapeGeometry::Kind::Sphere;
    g.center = m_center;
    g.radius = m_radius;
    return g;
}

void MeshCollider::sharedMesh(std::shared_ptr<gfx::Mesh> mesh)
{
    m_mesh = std::move(mesh);
    // The hull must be replaced before ShapeChanged, which calls Geometry and would otherwise pass
    // on the old one.
    m_hull = ConvexHull::OfMesh(m_mesh);
    ShapeChanged();
}

void MeshCollider::OnEnable()
{
    // The first living Renderable with a mesh wins. Its mesh is kept in m_mesh, so later enables
    // do not search again, even if the renderer has changed its mesh since.
    if (!m_mesh)
        for (const auto& c : node()->components())
            if (auto* r = dynamic_cast<gfx::Renderable*>(c.get()); r && c->IsAlive() && r->mesh) {
                m_mesh = r->mesh;
                break;
            }
    // Has to come before the base OnEnable, which hands the collider to the world, so that
    // Geometry has its hull by then.
    if (!m_hull) m_hull = ConvexHull::OfMesh(m_mesh);
    Collider::OnEnable();
}

detail::ShapeGeometry MeshCollider::Geometry() const
{
    detail::ShapeGeometry g;
    g.kind = detail::ShapeGeometry::Kind::Hull;
    g.hull = m_hull;
    return g;
}

} // namespace engine::physics
