/*
 * Holds a body's settings and motion, and passes changes on to its actor in the current world.
 * Setters that alter how the body is simulated store the value first and then have the actor
 * rebuilt. Velocities come from the world when there are both an actor and a world, and from the
 * stored fields otherwise. Forces go straight to an actor in the Bullet home; for other bodies
 * they gather in the fields.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/World.h"

namespace engine::physics {
namespace {
void Rebuild(detail::Actor* actor)
{
    if (actor)
        if (auto* w = detail::World::Current()) w->Rebuild(*actor, actor->home == detail::Home::Bullet);
}
} // namespace

void Rigidbody::mass(float m)
{
    // The floor keeps the divisions by mass finite: a mass of 0 or -5 becomes 1e-6.
    m_mass = std::max(m, 1e-6f);
    Rebuild(m_actor);
}

void Rigidbody::useGravity(bool on)
{
    if (on == m_useGravity) return;
    m_useGravity = on;
    Rebuild(m_actor);
}

void Rigidbody::isKinematic(bool on)
{
    if (on == m_isKinematic) return;
    if (m_actor && m_actor->home == detail::Home::Bullet)
        if (auto* w = detail::World::Current()) {
            // The live velocities are copied into the fields before the flag changes and the actor
            // is rebuilt. They are kept when the body turns dynamic and zeroed below when it turns
            // kinematic.
            m_velocity = w->Velocity(*m_actor);
            m_angularVelocity = w->AngularVelocity(*m_actor);
        }
    m_isKinematic = on;
    if (on) {
        m_velocity = glm::vec3(0.f);
        m_angularVelocity = glm::vec3(0.f);
    }
    Rebuild(m_actor);
}

void Rigidbody::collisionDetectionMode(CollisionDetectionMode mode)
{
    if (mode == m_ccd) return;
    m_ccd = mode;
    Rebuild(m_actor);
}

glm::vec3 Rigidbody::velocity() const
{
    const auto* w = detail::World::Current();
    return m_actor && w ? w->Velocity(*m_actor) : m_velocity;
}

void Rigidbody::velocity(const glm::vec3& v)
{
    m_velocity = v;
    // SetVelocity takes both parts together, so the current spin is read back and passed along to
    // leave it unchanged.
    if (m_actor)
        if (auto* w = detail::World::Current()) w->SetVelocity(*m_actor, v, angularVelocity());
}

glm::vec3 Rigidbody::angularVelocity() const
{
    const auto* w = detail::World::Current();
    return m_actor && w ? w->AngularVelocity(*m_actor) : m_angularVelocity;
}

void Rigidbody::angularVelocity(const glm::vec3& v)
{
    m_angularVelocity = v;
    if (m_actor)
        if (auto* w = detail::World::Current()) w->SetVelocity(*m_actor, velocity(), v);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode)
{
    if (m_isKinematic) return;
    auto* w = detail::World::Current();
    const bool bullet = m_actor && w && m_actor->home == detail::Home::Bullet;
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
        const glm::vec3 f = mode == ForceMode::Force ? force : force * m_mass;
        if (bullet) w->ApplyForce(*m_actor, f, glm::vec3(0.f));
        else m_force += f;
        break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        // Both modes are brought to an impulse first. With mass 2, a velocity change of 3 becomes
        // an impulse of 6, and the stored velocity then gains 6 / 2 = 3.
        const glm::vec3 impulse = mode == ForceMode::Impulse ? force : force * m_mass;
        if (bullet) w->ApplyImpulse(*m_actor, impulse, glm::vec3(0.f));
        else m_velocity += impulse / m_mass;
        break;
    }
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode)
{
    if (m_isKinematic) return;
    auto* w = detail::World::Current();
    const bool bullet = m_actor && w && m_actor->home == detail::Home::Bullet;
    // Without an actor there is no inertia to read, so the inverse mass is used on all three axes.
    // Only the stored-velocity path below needs this value.
    const glm::vec3 invInertia = m_actor ? m_actor->invInertia : glm::vec3(1.f / m_mass);
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
        const glm::vec3 t = mode == ForceMode::Force ? torque : torque * m_mass;
        if (bullet) w->ApplyForce(*m_actor, glm::vec3(0.f), t);
        else m_torque += t;
        break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        const glm::vec3 j = mode == ForceMode::Impulse ? torque : torque * m_mass;
        if (bullet) w->ApplyImpulse(*m_actor, glm::vec3(0.f), j);
        else m_angularVelocity += invInertia * j;
        break;
    }
    }
}

glm::vec3 Rigidbody::position() const { return node()->position(); }
glm::quat Rigidbody::rotation() const { return node()->rotation(); }

void Rigidbody::OnEnable()
{
    if (auto* w = detail::World::Current()) w->BodyEnabled(*this);
}

void Rigidbody::OnDisable()
{
    if (auto* w = detail::World::Current()) w->BodyDisabled(*this);
}

} // namespace engine::physics
