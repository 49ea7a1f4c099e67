#pragma once
// The physics world behind the components (internal to physics): the Bullet
// world, the frames, the free bodies, the fixed step and the queries. One
// world per engine: the engine's systems create it with the engine and drop
// it with it.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeGeometry.h"

class btCollisionShape;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {
class Node;
}

namespace engine::physics::detail {

enum class Home { None, Bullet, Frame, Free };

// The global physics settings (Physics.h's setters write them).
struct Settings {
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    bool queriesHitTriggers = true;
    uint32_t collides[kLayerCount];
    uint64_t matrixVersion = 1;
    Settings();
};
Settings& GlobalSettings();

struct Frame;

struct Actor {
    Node* node = nullptr;
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    Home home = Home::None;
    size_t slot = 0;
    int layer = 0;
    ShapeGeometry geometry;
    // Bullet
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    glm::vec3 shapeScale{1.f};
    size_t bulletSlot = 0;
    uint64_t writtenVersion = 0;
    // Frame: pose relative to the frame node and its inverse.
    Frame* frame = nullptr;
    btDbvtNode* leaf = nullptr;
    size_t frameSlot = 0;
    glm::mat4 rel{1.f};
    glm::mat4 relInv{1.f};
    // Free
    size_t freeSlot = 0;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 invInertia{1.f};

    ~Actor();
};

struct Frame {
    PhysicsFrame* component = nullptr;
    btDbvt tree;
    std::vector<Actor*> actors;
    uint64_t version = 0;
    glm::mat4 world{1.f};
    glm::mat4 worldInv{1.f};
    float scale = 1.f;
    bool invertible = false;
    void Refresh();
};

class World {
    static inline World* s_current = nullptr;

public:
    // The current engine's world (its context owns it); null without an engine.
    static World* Current() { return s_current; }
    // The context names its world here while it holds one.
    static void SetCurrent(World* world) { s_current = world; }
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void ColliderEnabled(Collider& c);
    void ColliderDisabled(Collider& c);
    void BodyEnabled(Rigidbody& b);
    void BodyDisabled(Rigidbody& b);
    void FrameEnabled(PhysicsFrame& f);
    void FrameDisabled(PhysicsFrame& f);
    // A property that decides the actor's home or its Bullet object changed;
    // force also rebuilds an actor that stays where it is (a new shape).
    void Rebuild(Actor& a, bool force = false);

    void Step();
    void SyncTransforms();

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask, bool hitTriggers);
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask,
                       bool hitTriggers);
    glm::mat4 WorldMatrix(const Actor& a) const;

    // Bullet-side body state.
    glm::vec3 Velocity(const Actor& a) const;
    glm::vec3 AngularVelocity(const Actor& a) const;
    void SetVelocity(Actor& a, const glm::vec3& v, const glm::vec3& w);
    void ApplyImpulse(Actor& a, const glm::vec3& linear, const glm::vec3& angular);
    void ApplyForce(Actor& a, const glm::vec3& force, const glm::vec3& torque);

    Physics::Counts counts() const;

private:
    Actor* CreateActor(Node* node);
    void DestroyActor(Actor* a);
    Home TargetHome(const Actor& a, Frame*& frame) const;
    void Leave(Actor& a);
    void Enter(Actor& a, Home home, Frame* frame);
    void EnterBullet(Actor& a);
    void SyncBulletPose(Actor& a, bool force);
    void WriteBack(Actor& a);
    void IntegrateFree(float dt, int steps);
    void UpdateTriggers();
    void CheckLayers();

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    std::vector<std::unique_ptr<Actor>> m_actors;
    std::vector<Actor*> m_bullet;
    std::vector<Actor*> m_free;
    std::vector<Actor*> m_queryCandidates;
    std::vector<Actor*> m_queryHits;
    std::vector<std::unique_ptr<Frame>> m_frames;
    std::vector<std::pair<Weak<Collider>, Weak<Collider>>> m_triggerPairs;
    double m_accumulator = 0.0;
    uint64_t m_matrixVersion = 0;
    glm::vec3 m_gravity{0.f};
};

} // namespace engine::physics::detail
