#pragma once
// physics: rigid bodies, colliders, layers and queries over Bullet.
//
// Every collider lives in one of three places, chosen from its body and layer:
// - the Bullet world: static colliders, kinematic bodies, and dynamic bodies
//   whose layer collides with something (contacts, triggers, CCD);
// - a PhysicsFrame: static and kinematic colliders below a frame node, kept
//   in the frame's space, so thousands of them cost nothing when it moves;
// - free: dynamic bodies whose layer collides with no layer. Nothing can touch
//   them, so they skip the broadphase and are integrated directly.
// Queries look in all three and answer through one exact geometry layer, so a
// collider answers the same wherever it lives. Overlaps list colliders in the
// order they were created; ray casts report the nearest hit.
//
// The world steps right after input and before any Update (see
// runtime/EngineSystems.h) at a fixed step of 1 / the target frame rate, on
// game time (time scale 2 runs two steps a frame at 60 fps).

#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsFrame.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    Node* node() const { return collider ? collider->node() : nullptr; }
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Rays asked to go on for ever stop here (world units).
    static constexpr float kMaxRayLength = 100000.f;

    // The nearest collider on the ray within maxDistance whose node's layer is
    // in the mask. Rays starting inside a collider do not see it.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                LayerMask mask = LayerMask::Everything(),
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                              LayerMask mask = LayerMask::Everything(),
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Settings (global, like a project's physics settings).
    static glm::vec3 gravity();
    static void gravity(const glm::vec3& g);
    static bool queriesHitTriggers();
    static void queriesHitTriggers(bool hit);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Layers that the given layer collides with.
    static LayerMask GetLayerCollisionMask(int layer);
    // Gravity, trigger queries and the collision matrix back to their defaults.
    static void ResetSettings();
    // 1 / the target frame rate (1/60 when the rate is unpaced).
    static float fixedDeltaTime();

    // Brings static and kinematic colliders moved since the last step up to date
    // for queries (steps do it themselves).
    static void SyncTransforms();
    // Bodies currently in each home (diagnostics and tests).
    struct Counts {
        int bullet = 0;
        int framed = 0;
        int free = 0;
    };
    static Counts counts();
};

} // namespace engine::physics
