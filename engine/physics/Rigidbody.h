#pragma once
// Rigidbody: makes its node's collider move under physics. Kinematic bodies
// follow their node; dynamic ones are moved by gravity, forces and contacts
// and write their pose back to the node each physics step (moving the node
// by hand teleports them). A body uses the first collider on its node.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine::physics {

namespace detail {
class World;
struct Actor;
} // namespace detail

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
public:
    float mass() const { return m_mass; }
    void mass(float m);
    bool useGravity() const { return m_useGravity; }
    void useGravity(bool on);
    bool isKinematic() const { return m_isKinematic; }
    void isKinematic(bool on);
    CollisionDetectionMode collisionDetectionMode() const { return m_ccd; }
    void collisionDetectionMode(CollisionDetectionMode mode);
    float drag = 0.f;          // linear damping per second
    float angularDrag = 0.05f; // angular damping per second

    glm::vec3 velocity() const;
    void velocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const; // radians per second
    void angularVelocity(const glm::vec3& w);

    // Ignored by kinematic bodies. Force and Acceleration act over the next
    // step; Impulse and VelocityChange change the velocity at once.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    glm::vec3 position() const;
    glm::quat rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::World;
    detail::Actor* m_actor = nullptr;
    float m_mass = 1.f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    CollisionDetectionMode m_ccd = CollisionDetectionMode::Discrete;
    glm::vec3 m_velocity{0.f};
    glm::vec3 m_angularVelocity{0.f};
    glm::vec3 m_force{0.f};
    glm::vec3 m_torque{0.f};
};

} // namespace engine::physics
