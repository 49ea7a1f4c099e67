/*
 * Simulates bodies and answers ray and sphere queries for actors, each pairing a node with a
 * collider, a body or both. TargetHome picks an actor's home: the Bullet world, a frame's own
 * tree, or a plain list of free bodies integrated by hand. Rebuild moves it there through Leave
 * and Enter, so enabling, disabling and layer changes end in the same path. Step checks layers,
 * copies node poses into Bullet, simulates, writes dynamic poses back, then reports triggers.
 * Queries gather candidates from broad trees and test them exactly in shape space. Slots stored in
 * actors must match their lists.
 */
#include "engine/physics/World.h"

#include "engine/core/ContextState.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/BlockCache.h"
#include "engine/core/Error.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine::physics::detail {
namespace {
// Bullet's shapes, bodies and tree nodes come and go with every fragment
// knocked off: they take reused blocks. Set before main, so no block made by
// Bullet's default allocator can ever be given to ours.
void* BulletTake(size_t size, int alignment)
{
    ENGINE_ASSERT(alignment <= 16, "Bullet asked for an alignment the block cache does not give");
    return blocks::Take(size);
}
void BulletGive(void* block) { blocks::Give(block); }
[[maybe_unused]] const bool g_bulletBlocks = (btAlignedAllocSetCustomAligned(&BulletTake, &BulletGive), true);

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// The two libraries order quaternions differently: Bullet takes x, y, z, w, while the glm
// constructor takes w first. Swapping the order here would still compile and give wrong rotations.
glm::quat Glm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Applies scale first, then rotation, then translation. Enter chains these matrices to get a
// collider's place inside its frame without touching world transforms.
glm::mat4 LocalMatrix(const Node& n)
{
    return glm::translate(glm::mat4(1.f), n.localPosition()) * glm::mat4_cast(n.localRotation()) *
           glm::scale(glm::mat4(1.f), n.localScale());
}

// Geometric mean of the axis scales: exact for the uniform scales shapes expect.
float ScaleOf(const glm::mat4& m)
{
    // The absolute value lets mirrored nodes through: scales of (-2, 2, 2) give a determinant of
    // -8 and a result of 2. Uneven scales are averaged, so (1, 2, 4) also gives 2.
    return std::cbrt(std::abs(glm::determinant(glm::mat3(m))));
}

// An actor with no body counts as not dynamic, the same as a kinematic one, so static colliders
// need no case of their own.
bool IsDynamic(const Actor& a) { return a.body && !a.body->isKinematic(); }

bool Accepts(const Actor& a, LayerMask mask, bool hitTriggers)
{
    // A body without a collider can sit in the free list, so the null check comes first. The layer
    // is read from the node at query time, not from the copy in the actor.
    if (!a.collider || !mask.Contains(a.node->layer)) return false;
    return hitTriggers || !a.collider->isTrigger();
}

// Corners of a box carried through a matrix, boxed again.
Aabb Transformed(const Aabb& box, const glm::mat4& m)
{
    // Starts inside out, so the first corner replaces both limits.
    Aabb out{glm::vec3(std::numeric_limits<float>::infinity()), glm::vec3(-std::numeric_limits<float>::infinity())};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose min or max per axis: i = 5 is binary 101, giving max x,
        // min y, max z. The new box can be larger than the turned shape, which is fine for a
        // coarse test but not for an exact one.
        const glm::vec3 c((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                          (i & 4) ? box.max.z : box.min.z);
        const glm::vec3 p = glm::vec3(m * glm::vec4(c, 1.f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

// Tests one actor against a ray given in world space; keeps the nearest hit.
struct RayState {
    glm::vec3 origin;
    glm::vec3 dir;
    float length;
    LayerMask mask;
    bool hitTriggers;
    float best = std::numeric_limits<float>::infinity();
    Actor* bestActor = nullptr;
    glm::vec3 bestNormal{0.f};

    bool Wants(const Actor& a) const { return Accepts(a, mask, hitTriggers); }

    // inv carries world space into the actor's shape space.
    void Test(Actor& a, const glm::mat4& inv)
    {
        const glm::vec3 from = glm::vec3(inv * glm::vec4(origin, 1.f));
        // The zero w drops the translation, and the delta is not normalised again. That keeps t
        // the same fraction of the segment in both spaces: with a shape scaled by 2, a ray of
        // length 10 becomes 5 long locally, and a hit at t = 0.3 is still 3 world units away.
        const glm::vec3 delta = glm::vec3(inv * glm::vec4(dir * length, 0.f));
        float t = 0.f;
        glm::vec3 n{0.f};
        if (!a.geometry.Raycast(from, delta, t, n)) return;
        const float dist = t * length;
        // Equal distances go to the collider created first, so the answer does not depend on the
        // order in which the trees hand out candidates.
        if (dist < best || (dist == best && bestActor && a.collider->creationOrder() < bestActor->collider->creationOrder())) {
            best = dist;
            bestActor = &a;
            // Normals go back to world space by the inverse transpose of the shape's matrix. As
            // inv is already the inverse, only the transpose is left to do; the result is
            // normalised because scale changes its length.
            bestNormal = glm::normalize(glm::mat3(glm::transpose(inv)) * n);
        }
    }
};

struct SphereState {
    glm::vec3 center;
    float radius;
    LayerMask mask;
    bool hitTriggers;
    std::vector<Actor*>& hits;

    bool Wants(const Actor& a) const { return Accepts(a, mask, hitTriggers); }

    // The sphere is carried into shape space, so its radius is divided by the shape's world scale:
    // radius 1 against a shape scaled by 2 is tested as 0.5. A scale of zero is turned away before
    // the division.
    void Test(Actor& a, const glm::mat4& inv, float scale)
    {
        if (scale <= 0.f) return;
        const glm::vec3 c = glm::vec3(inv * glm::vec4(center, 1.f));
        if (a.geometry.OverlapsSphere(c, radius / scale)) hits.push_back(&a);
    }
};

// Serves both the ray walk and the box walk of a frame's tree. It only collects, leaving layer,
// trigger and exact geometry tests to the caller.
struct FrameRayCollector : btDbvt::ICollide {
    std::vector<Actor*>* out;
    void Process(const btDbvtNode* leaf) override { out->push_back(static_cast<Actor*>(leaf->data)); }
};

// Collects objects whose broadphase box the ray may cross. Raycast must fill the inverse
// direction, signs and length inherited from Bullet before the walk, since the tree test reads
// them.
struct BroadphaseRay : btBroadphaseRayCallback {
    std::vector<Actor*>* out;
    bool process(const btBroadphaseProxy* proxy) override
    {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        out->push_back(static_cast<Actor*>(obj->getUserPointer()));
        return true;
    }
};

struct BroadphaseBox : btBroadphaseAabbCallback {
    std::vector<Actor*>* out;
    bool process(const btBroadphaseProxy* proxy) override
    {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        out->push_back(static_cast<Actor*>(obj->getUserPointer()));
        return true;
    }
};

struct TriggerContacts : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<Actor*> others;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override
    {
        // Bullet also reports points that are near but still apart; only touching or overlapping
        // ones count. The return value plays no part in the result.
        if (cp.getDistance() > 0.f) return 0.f;
        // Bullet may hand the pair over in either order, so the other object is found by comparing
        // with self.
        const btCollisionObject* other =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        auto* a = static_cast<Actor*>(other->getUserPointer());
        // One pair of shapes can give several contact points, so each actor is listed once.
        if (a && std::find(others.begin(), others.end(), a) == others.end()) others.push_back(a);
        return 0.f;
    }
};

// Removes in constant time by moving the last entry into the gap: taking slot 0 from A, B, C
// leaves C, B with C's slot set to 0. If the entry is itself last, it is written over itself and
// popped. List order is not kept, so code walking a list must not remove from it.
template <class T> void SwapRemove(std::vector<T*>& list, size_t slot, size_t T::*field)
{
    ENGINE_DEBUG_ASSERT(slot < list.size() && list[slot]->*field == slot, "Physics: an actor's slot is out of step with its list");
    T* last = list.back();
    list[slot] = last;
    last->*field = slot;
    list.pop_back();
}
} // namespace

Settings::Settings()
{
    // Each row is a bit mask with one bit per layer, so by default a layer collides with all 32.
    for (uint32_t& row : collides) row = 0xFFFFFFFFu;
}

Settings& GlobalSettings() { return ContextState::State<Settings>(); }

Actor::~Actor() = default;

// Brings the cached matrices up to date only when the node's transform version has changed.
// Callers must call this before reading world, worldInv or scale.
void Frame::Refresh()
{
    const Node* n = component->node();
    // Version 0 stands for never computed, so a node whose version is still 0 is worked out again
    // and does not pass as cached.
    if (version == n->transformVersion() && version != 0) return;
    version = n->transformVersion();
    world = n->localToWorldMatrix();
    const float det = glm::determinant(glm::mat3(world));
    // A frame flattened to almost nothing has no usable inverse. worldInv and scale then keep
    // their old values, so queries must look at this flag first and skip the frame.
    invertible = std::abs(det) > 1e-12f;
    if (invertible) {
        worldInv = glm::inverse(world);
        scale = std::cbrt(std::abs(det));
    }
}

World::World()
    : m_config(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_config.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_world(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                        m_config.get()))
{
    m_gravity = GlobalSettings().gravity;
    m_world->setGravity(Bt(m_gravity));
    m_matrixVersion = GlobalSettings().matrixVersion;
}

World::~World()
{
    // Bullet holds bare pointers to objects owned by the actors, so they are taken out while both
    // sides still exist.
    for (Actor* a : m_bullet) m_world->removeCollisionObject(a->object.get());
    m_bullet.clear();
}

Actor* World::CreateActor(Node* node)
{
    auto owned = std::make_unique<Actor>();
    Actor* a = owned.get();
    a->node = node;
    a->layer = node->layer;
    a->slot = m_actors.size();
    m_actors.push_back(std::move(owned));
    return a;
}

// Clears the back pointers of collider and body, so both may be enabled again later and get a new
// actor. The last actor then takes over the freed slot, and overwriting that entry is what
// destroys this one; the pointer must not be used afterwards.
void World::DestroyActor(Actor* a)
{
    Leave(*a);
    if (a->collider) a->collider->m_actor = nullptr;
    if (a->body) a->body->m_actor = nullptr;
    const size_t slot = a->slot;
    m_actors[slot] = std::move(m_actors.back());
    m_actors[slot]->slot = slot;
    m_actors.pop_back();
}

// Joins the actor of a body already on the node, or makes a new one. A second collider gets no
// actor, which is why ColliderDisabled and the queries pass over it.
void World::ColliderEnabled(Collider& c)
{
    if (c.m_actor) return;
    Rigidbody* body = c.GetComponent<Rigidbody>();
    if (body && body->m_actor) {
        if (body->m_actor->collider) {
            Log::Warning("Physics: '" + c.node()->name() + "' has a second collider on its body; it is ignored");
            return;
        }
        Actor* a = body->m_actor;
        a->collider = &c;
        c.m_actor = a;
        a->geometry = c.Geometry();
        Rebuild(*a);
        return;
    }
    Actor* a = CreateActor(c.node());
    a->collider = &c;
    c.m_actor = a;
    a->geometry = c.Geometry();
    Rebuild(*a);
}

// The actor outlives its collider only while a living node still has a body on it. In that case it
// is rebuilt as a body without a shape.
void World::ColliderDisabled(Collider& c)
{
    Actor* a = c.m_actor;
    if (!a) return;
    if (!a->body || !a->node->IsAlive()) {
        DestroyActor(a);
        return;
    }
    Leave(*a);
    a->collider = nullptr;
    c.m_actor = nullptr;
    // A node going to sleep disables its body next: no home in between.
    if (!a->node->activeInHierarchy()) return;
    Rebuild(*a);
}

// Takes over the first collider actor on the node that has no body yet, so components may be
// enabled in either order. Without one, the body gets an actor of its own and waits for a
// collider.
void World::BodyEnabled(Rigidbody& b)
{
    if (b.m_actor) return;
    std::vector<Collider*> colliders;
    b.node()->GetComponents<Collider>(colliders);
    for (Collider* c : colliders) {
        if (c->m_actor && !c->m_actor->body) {
            Actor* a = c->m_actor;
            a->body = &b;
            b.m_actor = a;
            Rebuild(*a);
            return;
        }
    }
    Actor* a = CreateActor(b.node());
    a->body = &b;
    b.m_actor = a;
    Rebuild(*a);
}

void World::BodyDisabled(Rigidbody& b)
{
    Actor* a = b.m_actor;
    if (!a) return;
    if (!a->collider || !a->node->IsAlive()) {
        if (a->home == Home::Bullet && IsDynamic(*a)) {
            b.m_velocity = Velocity(*a);
            b.m_angularVelocity = AngularVelocity(*a);
        }
        DestroyActor(a);
        return;
    }
    // Must run while the body is still attached, because Leave saves the Bullet velocities into
    // it.
    Leave(*a);
    a->body = nullptr;
    b.m_actor = nullptr;
    // A node going to sleep disables its collider next: no home in between.
    if (!a->node->activeInHierarchy()) return;
    Rebuild(*a);
}

void World::FrameEnabled(PhysicsFrame& f)
{
    if (f.m_frame) return;
    auto frame = std::make_unique<Frame>();
    frame->component = &f;
    // Set before the colliders are moved, since TargetHome accepts a frame only through this
    // pointer. Rebuild changes the Bullet list but not m_actors, so walking m_actors while moving
    // them is sound.
    f.m_frame = frame.get();
    m_frames.push_back(std::move(frame));
    // Colliders that came alive before the frame move in now.
    for (auto& a : m_actors)
        if (a->home == Home::Bullet && !IsDynamic(*a) && a->node->IsChildOf(f.node())) Rebuild(*a);
}

void World::FrameDisabled(PhysicsFrame& f)
{
    Frame* frame = f.m_frame;
    if (!frame) return;
    // Cleared first, so TargetHome no longer finds this frame and sends the actors to a frame
    // further up or to Bullet.
    f.m_frame = nullptr;
    // A copy, because each Leave reorders and shortens the frame's own list.
    const std::vector<Actor*> actors = frame->actors;
    for (Actor* a : actors) {
        Leave(*a);
        // Nodes going away with the frame need no new home.
        if (a->node->IsAlive()) Rebuild(*a);
    }
    // The frame goes last: Leave still needs its tree and list for every actor above.
    std::erase_if(m_frames, [frame](const std::unique_ptr<Frame>& p) { return p.get() == frame; });
}

// Decides where an actor belongs without moving it. Dynamic bodies go to Bullet, unless they have
// no collider or sit on a layer that collides with nothing and are no trigger; those are free.
// Other colliders go to the nearest enabled frame, or to Bullet if there is none. A body that is
// not dynamic and has no collider gets no home.
Home World::TargetHome(const Actor& a, Frame*& frame) const
{
    frame = nullptr;
    if (!a.node->IsAlive()) return Home::None;
    if (!a.collider) return IsDynamic(a) ? Home::Free : Home::None;
    if (IsDynamic(a)) {
        const bool alone = GlobalSettings().collides[a.node->layer & 31] == 0 && !a.collider->isTrigger();
        return alone ? Home::Free : Home::Bullet;
    }
    // The walk starts at the actor's own node, so a frame also takes a collider on the same node,
    // and the closest of several nested frames wins.
    for (const Node* n = a.node; n; n = n->parent())
        if (auto* pf = n->GetComponent<PhysicsFrame>(); pf && pf->m_frame) {
            frame = pf->m_frame;
            return Home::Frame;
        }
    return Home::Bullet;
}

// Moves an actor to the home it should have now. Actors staying in the same frame or staying free
// are left alone unless forced. One staying in Bullet is always remade, because its shape, mass,
// material and flags are fixed when the object is built.
void World::Rebuild(Actor& a, bool force)
{
    Frame* frame = nullptr;
    const Home target = TargetHome(a, frame);
    if (!force && target == a.home && target == Home::Frame && frame == a.frame) return;
    if (!force && target == a.home && target == Home::Free) return;
    Leave(a);
    Enter(a, target, frame);
}

// Takes an actor out of its home and leaves it in none, so calling it twice does no harm. For
// Bullet, the live velocities are first saved in the Rigidbody, from where EnterBullet restores
// them.
void World::Leave(Actor& a)
{
    switch (a.home) {
    case Home::None: break;
    case Home::Bullet:
        if (IsDynamic(a) && a.body) {
            a.body->m_velocity = Velocity(a);
            a.body->m_angularVelocity = AngularVelocity(a);
        }
        // The order matters: the world lets go of the object first, then the object is destroyed,
        // and only then the shape it points to.
        m_world->removeCollisionObject(a.object.get());
        a.object.reset();
        a.shape.reset();
        SwapRemove(m_bullet, a.bulletSlot, &Actor::bulletSlot);
        break;
    case Home::Frame:
        a.frame->tree.remove(a.leaf);
        a.leaf = nullptr;
        SwapRemove(a.frame->actors, a.frameSlot, &Actor::frameSlot);
        a.frame = nullptr;
        break;
    case Home::Free: SwapRemove(m_free, a.freeSlot, &Actor::freeSlot); break;
    }
    a.home = Home::None;
}

void World::Enter(Actor& a, Home home, Frame* frame)
{
    a.layer = a.node->layer;
    a.home = home;
    switch (home) {
    case Home::None: break;
    case Home::Bullet: EnterBullet(a); break;
    case Home::Frame: {
        glm::mat4 rel(1.f);
        // Multiplies local matrices from the node up to, but not including, the frame's node. A
        // collider at x = 2 under a parent at x = 1 with scale 3 ends up at 1 + 3 * 2 = 7 in frame
        // space. This is done on entering only, which relies on nothing below the frame moving
        // relative to it.
        for (const Node* n = a.node; n && n != frame->component->node(); n = n->parent()) rel = LocalMatrix(*n) * rel;
        a.rel = rel;
        a.relInv = glm::inverse(rel);
        const Aabb box = Transformed(a.geometry.Bounds(), rel);
        a.frame = frame;
        // The leaf carries the actor pointer that FrameRayCollector reads back, and it is kept so
        // that Leave can remove exactly this entry.
        a.leaf = frame->tree.insert(btDbvtVolume::FromMM(Bt(box.min), Bt(box.max)), &a);
        a.frameSlot = frame->actors.size();
        frame->actors.push_back(&a);
        break;
    }
    case Home::Free: {
        a.position = a.node->position();
        a.rotation = a.node->rotation();
        // Remembering the version lets IntegrateFree tell its own writes from a node moved by
        // someone else.
        a.writtenVersion = a.node->transformVersion();
        const glm::vec3 size = a.collider ? (a.geometry.Bounds().max - a.geometry.Bounds().min) *
                                                glm::abs(a.node->lossyScale())
                                          : glm::vec3(1.f);
        const float m = std::max(a.body->mass(), 1e-6f);
        // Inertia of a solid box around the shape, or of a unit cube without a collider. A mass of
        // 1 and sides of 1 give 1 / 12 * 2 = 1 / 6 per axis, so the stored inverse is 6.
        const glm::vec3 inertia = m / 12.f * glm::vec3(size.y * size.y + size.z * size.z,
                                                        size.x * size.x + size.z * size.z,
                                                        size.x * size.x + size.y * size.y);
        // An axis with no inertia gets an inverse of 0, so torque does not turn the body about it
        // and nothing divides by zero.
        a.invInertia = glm::vec3(inertia.x > 0.f ? 1.f / inertia.x : 0.f, inertia.y > 0.f ? 1.f / inertia.y : 0.f,
                                 inertia.z > 0.f ? 1.f / inertia.z : 0.f);
        a.freeSlot = m_free.size();
        m_free.push_back(&a);
        break;
    }
    }
}

// Builds the Bullet shape and object from the actor's geometry, body and material, then adds them
// to the world. It needs a collider and an actor that has already left its old home.
void World::EnterBullet(Actor& a)
{
    const glm::vec3 scale = glm::abs(a.node->lossyScale());
    a.shapeScale = scale;
    const ShapeGeometry& g = a.geometry;
    switch (g.kind) {
    case ShapeGeometry::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(Bt(g.halfExtents));
        box->setLocalScaling(Bt(scale));
        a.shape = std::move(box);
        break;
    }
    case ShapeGeometry::Kind::Sphere:
        // A Bullet sphere has a single radius, so the largest axis scale is used: radius 0.5 with
        // scale (1, 3, 2) becomes 1.5.
        a.shape = std::make_unique<btSphereShape>(g.radius * std::max({scale.x, scale.y, scale.z}));
        break;
    case ShapeGeometry::Kind::Hull: {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; recalcLocalAabb does it once
        // after the last.
        if (g.hull)
            for (const glm::vec3& v : g.hull->vertices) hull->addPoint(Bt(v), false);
        hull->recalcLocalAabb();
        hull->setLocalScaling(Bt(scale));
        a.shape = std::move(hull);
        break;
    }
    }
    const Settings& s = GlobalSettings();
    // Turns the layer into a single bit, so layer 3 becomes 8. Masking with 31 keeps the shift and
    // the row index in range.
    const int group = static_cast<int>(1u << (a.node->layer & 31));
    const int mask = static_cast<int>(s.collides[a.node->layer & 31]);
    const PhysicsMaterial defaults;
    const PhysicsMaterial& mat = a.collider->sharedMaterial() ? *a.collider->sharedMaterial() : defaults;
    if (a.body) {
        const bool dynamic = !a.body->isKinematic();
        // Bullet reads a mass of 0 as immovable. Kinematic bodies get just that, while dynamic
        // ones are held above it, so a mass set to 0 does not turn them static.
        const float mass = dynamic ? std::max(a.body->mass(), 1e-6f) : 0.f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) a.shape->calculateLocalInertia(mass, inertia);
        // No motion state is given, since SyncBulletPose and WriteBack carry poses between node
        // and object by hand.
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, a.shape.get(), inertia);
        ci.m_friction = mat.friction;
        ci.m_restitution = mat.bounciness;
        ci.m_linearDamping = std::clamp(a.body->drag, 0.f, 1.f);
        ci.m_angularDamping = std::clamp(a.body->angularDrag, 0.f, 1.f);
        auto rb = std::make_unique<btRigidBody>(ci);
        if (!dynamic) {
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps the body from falling asleep, since it is its node and not the simulation that
            // moves it.
            rb->setActivationState(DISABLE_DEACTIVATION);
        } else {
            if (!a.body->useGravity()) rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            const auto ccd = a.body->collisionDetectionMode();
            if (ccd == CollisionDetectionMode::Continuous || ccd == CollisionDetectionMode::ContinuousDynamic) {
                btVector3 mn, mx;
                a.shape->getAabb(btTransform::getIdentity(), mn, mx);
                const btVector3 size = mx - mn;
                // Half the thinnest side sets the scale for continuous detection. A box of 1 by 1
                // by 0.2 gives r = 0.1, so sweeping starts once a step moves it more than 0.05,
                // with a test sphere of radius 0.04. The floor of 0.01 keeps flat shapes from
                // switching it off with a zero threshold.
                const float r = std::max(0.5f * size[size.minAxis()], 0.01f);
                rb->setCcdMotionThreshold(r * 0.5f);
                rb->setCcdSweptSphereRadius(r * 0.4f);
            }
        }
        a.object = std::move(rb);
    } else {
        a.object = std::make_unique<btCollisionObject>();
        a.object->setCollisionShape(a.shape.get());
        a.object->setFriction(mat.friction);
        a.object->setRestitution(mat.bounciness);
    }
    if (a.collider->isTrigger())
        a.object->setCollisionFlags(a.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    a.object->setUserPointer(&a);
    a.bulletSlot = m_bullet.size();
    m_bullet.push_back(&a);
    // The pose must be set before the object joins the world, so its broadphase box is made in the
    // right place. Forcing it also skips the box update, as there is no broadphase entry yet.
    SyncBulletPose(a, true);
    if (auto* rb = btRigidBody::upcast(a.object.get())) {
        m_world->addRigidBody(rb, group, mask);
        if (a.body && !a.body->isKinematic()) {
            // Set after addRigidBody, which is where Bullet hands out the world's gravity.
            // Together with the flag set earlier, this keeps the body weightless.
            if (!a.body->useGravity()) rb->setGravity(btVector3(0, 0, 0));
            rb->setLinearVelocity(Bt(a.body->m_velocity));
            rb->setAngularVelocity(Bt(a.body->m_angularVelocity));
        }
    } else {
        m_world->addCollisionObject(a.object.get(), group, mask);
    }
}

// Copies the node's pose and scale to the Bullet object, but only if the node has changed since
// the last sync or write back. Unmoved actors therefore cost one version comparison.
void World::SyncBulletPose(Actor& a, bool force)
{
    const uint64_t version = a.node->transformVersion();
    if (!force && version == a.writtenVersion) return;
    const glm::vec3 scale = glm::abs(a.node->lossyScale());
    if (!force && scale != a.shapeScale) {
        a.shapeScale = scale;
        if (a.geometry.kind == ShapeGeometry::Kind::Sphere)
            static_cast<btSphereShape*>(a.shape.get())
                ->setUnscaledRadius(a.geometry.radius * std::max({scale.x, scale.y, scale.z}));
        else
            a.shape->setLocalScaling(Bt(scale));
    }
    const glm::quat rot = a.node->rotation();
    // Bullet's object sits at the shape's centre and not at the node's origin. With a centre of
    // (0, 1, 0) and scale 2, it lies 2 units along the node's own up axis. WriteBack subtracts the
    // same offset.
    const glm::vec3 pos = a.node->position() + rot * (a.geometry.center * scale);
    btTransform t(Bt(rot), Bt(pos));
    a.object->setWorldTransform(t);
    // Setting both transforms makes the move a jump, with no old pose left to interpolate from.
    a.object->setInterpolationWorldTransform(t);
    // Wakes a sleeping body, which would otherwise hang where it was put.
    a.object->activate(true);
    // Without this, queries made before the next step would look for the object at its old place.
    if (!force) m_world->updateSingleAabb(a.object.get());
    a.writtenVersion = version;
}

void World::WriteBack(Actor& a)
{
    const btTransform& t = a.object->getWorldTransform();
    const glm::quat rot = Glm(t.getRotation());
    const glm::vec3 pos = Glm(t.getOrigin()) - rot * (a.geometry.center * a.shapeScale);
    a.node->SetPosition(pos);
    a.node->SetRotation(rot);
    // Recorded after the writes, so the next sync does not take the simulation's own move for one
    // made by hand.
    a.writtenVersion = a.node->transformVersion();
}

glm::mat4 World::WorldMatrix(const Actor& a) const
{
    // For a framed actor the matrix is the frame's world matrix times the stored relative one, so
    // moving the frame refreshes one matrix for all its colliders.
    if (a.home == Home::Frame) {
        a.frame->Refresh();
        return a.frame->world * a.rel;
    }
    return a.node->localToWorldMatrix();
}

// While an actor is in Bullet, the live value is in the Bullet body and the Rigidbody holds only
// an older copy. In the other homes, the Rigidbody's own field is the live one.
glm::vec3 World::Velocity(const Actor& a) const
{
    if (a.home == Home::Bullet)
        if (const auto* rb = btRigidBody::upcast(a.object.get())) return Glm(rb->getLinearVelocity());
    return a.body ? a.body->m_velocity : glm::vec3(0.f);
}

glm::vec3 World::AngularVelocity(const Actor& a) const
{
    if (a.home == Home::Bullet)
        if (const auto* rb = btRigidBody::upcast(a.object.get())) return Glm(rb->getAngularVelocity());
    return a.body ? a.body->m_angularVelocity : glm::vec3(0.f);
}

// Acts on dynamic bodies living in Bullet and does nothing for the rest; IntegrateFree works
// straight from the Rigidbody's fields. The body is woken, because a sleeping one would not move.
void World::SetVelocity(Actor& a, const glm::vec3& v, const glm::vec3& w)
{
    if (a.home == Home::Bullet)
        if (auto* rb = btRigidBody::upcast(a.object.get()); rb && IsDynamic(a)) {
            rb->setLinearVelocity(Bt(v));
            rb->setAngularVelocity(Bt(w));
            rb->activate(true);
        }
}

void World::ApplyImpulse(Actor& a, const glm::vec3& linear, const glm::vec3& angular)
{
    if (a.home == Home::Bullet)
        if (auto* rb = btRigidBody::upcast(a.object.get()); rb && IsDynamic(a)) {
            rb->applyCentralImpulse(Bt(linear));
            rb->applyTorqueImpulse(Bt(angular));
            rb->activate(true);
        }
}

void World::ApplyForce(Actor& a, const glm::vec3& force, const glm::vec3& torque)
{
    if (a.home == Home::Bullet)
        if (auto* rb = btRigidBody::upcast(a.object.get()); rb && IsDynamic(a)) {
            rb->applyCentralForce(Bt(force));
            rb->applyTorque(Bt(torque));
            rb->activate(true);
        }
}

void World::CheckLayers()
{
    const Settings& s = GlobalSettings();
    const bool matrixChanged = m_matrixVersion != s.matrixVersion;
    m_matrixVersion = s.matrixVersion;
    // Framed colliders read their layer at each query; only the others keep
    // layer-dependent state (a broadphase filter, being free).
    std::vector<Actor*> changed;
    for (const auto* list : {&m_bullet, &m_free})
        for (Actor* a : *list)
            if (matrixChanged || a->node->layer != a->layer) changed.push_back(a);
    // Gathered first and handled afterwards, because Rebuild reorders the very lists the search
    // walks. A free body whose layer starts to collide moves to Bullet here, and one whose layer
    // stops colliding moves out.
    for (Actor* a : changed) {
        a->layer = a->node->layer;
        Frame* frame = nullptr;
        const Home target = TargetHome(*a, frame);
        if (target != a->home) {
            Rebuild(*a);
        } else if (a->home == Home::Bullet) {
            btBroadphaseProxy* proxy = a->object->getBroadphaseHandle();
            // If the home stays the same, the filter is edited in place, so object, shape and
            // velocity survive the layer change.
            proxy->m_collisionFilterGroup = static_cast<int>(1u << (a->layer & 31));
            proxy->m_collisionFilterMask = static_cast<int>(s.collides[a->layer & 31]);
            m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher.get());
        }
    }
}

// Raycast and OverlapSphere do not sync by themselves, so nodes moved since the last step need
// this first for the Bullet broadphase to find them. Framed and free actors need none, as queries
// read their matrices directly.
void World::SyncTransforms()
{
    for (Actor* a : m_bullet) SyncBulletPose(*a, false);
}

void World::Step()
{
    const float fixed = Physics::fixedDeltaTime();
    m_accumulator += Time::deltaTime();
    // Limits one call to about a third of a second of simulation: a step of 0.02 allows 16. The
    // outer max keeps at least one step for very long step times.
    const int maxSteps = std::max(1, static_cast<int>(0.3333f / fixed));
    int steps = 0;
    // The small tolerance lets a sum of frame times that rounding left just short of a step still
    // count as one.
    while (m_accumulator >= fixed * 0.9999 && steps < maxSteps) {
        m_accumulator -= fixed;
        ++steps;
    }
    // Drops the backlog after a long frame so it cannot pile up. One second at 0.02 per step runs
    // 16 steps and leaves 0.68, which is cut to 0.02.
    if (steps == maxSteps) m_accumulator = std::min(m_accumulator, static_cast<double>(fixed));
    // An engine without bodies (most tests, the UI-only scenes) costs no Bullet step.
    if (steps == 0 || m_actors.empty()) return;

    CheckLayers();
    if (GlobalSettings().gravity != m_gravity) {
        m_gravity = GlobalSettings().gravity;
        m_world->setGravity(Bt(m_gravity));
        // Bullet's own setGravity passes over sleeping bodies, so each dynamic body that uses
        // gravity is set here too.
        for (Actor* a : m_bullet)
            if (auto* rb = btRigidBody::upcast(a->object.get()); rb && IsDynamic(*a) && a->body->useGravity())
                rb->setGravity(Bt(m_gravity));
    }
    for (Actor* a : m_bullet) SyncBulletPose(*a, false);
    // With 0 as the number of substeps, Bullet advances by exactly the time given, leaving the
    // accumulator above as the only place where time is split.
    for (int i = 0; i < steps; ++i) m_world->stepSimulation(fixed, 0, fixed);
    for (Actor* a : m_bullet)
        if (IsDynamic(*a)) WriteBack(*a);
    IntegrateFree(fixed, steps);
    // Comes last, once the poses are written and no list is being walked, because listeners may
    // run code that creates or removes actors.
    UpdateTriggers();
}

void World::IntegrateFree(float dt, int steps)
{
    const glm::vec3 g = GlobalSettings().gravity;
    // Free bodies are mostly siblings (debris of one planet layer): their
    // parent's pose is worked out once, not once per body.
    struct ParentPose {
        const Node* node = nullptr;
        uint64_t version = 0;
        glm::mat4 world{1.f};
        glm::mat4 inverse{1.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::quat inverseRotation{1.f, 0.f, 0.f, 0.f};
    } parent;
    for (Actor* a : m_free) {
        Rigidbody& b = *a->body;
        Node& n = *a->node;
        const Node* p = n.parent();
        // The parent's version is checked as well as its address, so a parent that moved since the
        // last body is worked out again.
        if (p && (p != parent.node || p->transformVersion() != parent.version)) {
            parent.node = p;
            parent.version = p->transformVersion();
            parent.world = p->localToWorldMatrix();
            parent.inverse = glm::inverse(parent.world);
            parent.rotation = p->rotation();
            parent.inverseRotation = glm::inverse(parent.rotation);
        }
        if (n.transformVersion() != a->writtenVersion) {
            // Moved by hand or carried by a parent: the body goes with it.
            a->position = p ? glm::vec3(parent.world * glm::vec4(n.localPosition(), 1.f)) : n.localPosition();
            a->rotation = p ? parent.rotation * n.localRotation() : n.localRotation();
        }
        const float m = std::max(b.m_mass, 1e-6f);
        for (int i = 0; i < steps; ++i) {
            // Velocity is updated before position, which stays steadier than the reverse. From
            // rest with gravity -10 and dt 0.02, velocity becomes -0.2 and the body drops 0.004 in
            // the first step.
            b.m_velocity += ((b.m_useGravity ? g : glm::vec3(0.f)) + b.m_force / m) * dt;
            b.m_angularVelocity += a->invInertia * b.m_torque * dt;
            // Cleared inside the loop, so a force acts for the first step only when several run in
            // one call, as it does in Bullet.
            b.m_force = glm::vec3(0.f);
            b.m_torque = glm::vec3(0.f);
            // Drag 5 at dt 0.02 keeps 0.9 of the speed. From drag 50 up the factor would reach
            // zero or turn negative and reverse the motion, hence the floor.
            b.m_velocity *= std::max(0.f, 1.f - b.drag * dt);
            b.m_angularVelocity *= std::max(0.f, 1.f - b.angularDrag * dt);
            a->position += b.m_velocity * dt;
            const glm::vec3& w = b.m_angularVelocity;
            // Adds half the angular velocity times the rotation, scaled by dt, which is a
            // first-order step. It stretches the quaternion slightly, so it is normalised each
            // time.
            a->rotation = glm::normalize(a->rotation + glm::quat(0.f, w.x, w.y, w.z) * a->rotation * (0.5f * dt));
        }
        if (p) {
            n.SetLocalPosition(glm::vec3(parent.inverse * glm::vec4(a->position, 1.f)));
            n.SetLocalRotation(parent.inverseRotation * a->rotation);
        } else {
            n.SetLocalPosition(a->position);
            n.SetLocalRotation(a->rotation);
        }
        a->writtenVersion = n.transformVersion();
    }
}

// Finds the pairs touching now, compares them with the last call's and tells the listeners on both
// sides what changed. Weak references are kept, because a collider may be destroyed between calls
// or by a listener.
void World::UpdateTriggers()
{
    std::vector<std::pair<Weak<Collider>, Weak<Collider>>> now;
    for (Actor* a : m_bullet) {
        if (!a->collider || !a->collider->isTrigger()) continue;
        TriggerContacts cb;
        cb.self = a->object.get();
        // The callback has filters of its own, so the trigger's are copied over; otherwise
        // contactTest would ignore the layer matrix.
        cb.m_collisionFilterGroup = a->object->getBroadphaseHandle()->m_collisionFilterGroup;
        cb.m_collisionFilterMask = a->object->getBroadphaseHandle()->m_collisionFilterMask;
        m_world->contactTest(a->object.get(), cb);
        for (Actor* o : cb.others) {
            if (!o || o == a || !o->collider) continue;
            if (!a->body && !o->body) continue; // two static colliders never meet
            now.emplace_back(a->collider, o->collider);
        }
    }
    auto contains = [](const auto& list, const std::pair<Weak<Collider>, Weak<Collider>>& p) {
        return std::any_of(list.begin(), list.end(), [&](const auto& q) {
            return q.first.get() == p.first.get() && q.second.get() == p.second.get();
        });
    };
    std::vector<std::pair<Weak<Collider>, Weak<Collider>>> entered, exited;
    for (const auto& p : now)
        if (!contains(m_triggerPairs, p)) entered.push_back(p);
    // A pair with a destroyed collider is dropped without an exit event, as one side no longer
    // exists to be named.
    for (const auto& p : m_triggerPairs)
        if (p.first && p.second && !contains(now, p)) exited.push_back(p);
    // Stored before anyone is told, so the list is already complete when listeners run.
    m_triggerPairs = std::move(now);

    auto tell = [](const Weak<Collider>& to, const Weak<Collider>& other, bool enter) {
        Collider* target = to.get();
        Collider* o = other.get();
        if (!target || !o) return;
        // Gathered first, since a callback may change the node's components. Before each call, the
        // listener and the other collider are checked again, because an earlier listener may have
        // destroyed either.
        std::vector<Component*> listeners;
        for (const auto& c : target->node()->components())
            if (c->IsAlive() && dynamic_cast<ITriggerListener*>(c.get())) listeners.push_back(c.get());
        for (Component* c : listeners) {
            if (!c->IsAlive() || !other.get()) continue;
            auto* l = dynamic_cast<ITriggerListener*>(c);
            if (enter) l->OnTriggerEnter(*o);
            else l->OnTriggerExit(*o);
        }
    };
    for (const auto& p : entered) {
        tell(p.first, p.second, true);
        tell(p.second, p.first, true);
    }
    for (const auto& p : exited) {
        tell(p.first, p.second, false);
        tell(p.second, p.first, false);
    }
}

// Tests Bullet, each frame and the free bodies in turn with one RayState, so the nearest hit wins
// across all homes. hit is left untouched when nothing is found.
bool World::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                    LayerMask mask, bool hitTriggers)
{
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is refused too.
    if (len <= 0.f || !(maxDistance > 0.f)) return false;
    RayState ray{origin, direction / len, std::min(maxDistance, Physics::kMaxRayLength), mask, hitTriggers};
    const glm::vec3 to = ray.origin + ray.dir * ray.length;
    // A list shared with OverlapSphere to save allocations, so two queries must not run on one
    // world at the same time.
    std::vector<Actor*>& candidates = m_queryCandidates;
    candidates.clear();

    if (!m_bullet.empty()) {
        BroadphaseRay cb;
        cb.out = &candidates;
        const btVector3 d = Bt(ray.dir);
        // A direction component of 0 has no inverse; a huge number stands in for it in the box
        // test.
        cb.m_rayDirectionInverse = btVector3(d.x() == 0 ? BT_LARGE_FLOAT : 1 / d.x(), d.y() == 0 ? BT_LARGE_FLOAT : 1 / d.y(),
                                             d.z() == 0 ? BT_LARGE_FLOAT : 1 / d.z());
        cb.m_signs[0] = cb.m_rayDirectionInverse[0] < 0.0;
        cb.m_signs[1] = cb.m_rayDirectionInverse[1] < 0.0;
        cb.m_signs[2] = cb.m_rayDirectionInverse[2] < 0.0;
        cb.m_lambda_max = ray.length;
        m_broadphase->rayTest(Bt(ray.origin), Bt(to), cb);
        for (Actor* a : candidates)
            if (ray.Wants(*a)) ray.Test(*a, glm::inverse(a->node->localToWorldMatrix()));
    }
    for (auto& f : m_frames) {
        // An empty tree has no root, and the static rayTest is given the root directly.
        if (!f->tree.m_root) continue;
        f->Refresh();
        if (!f->invertible) continue;
        // The segment is moved into the frame once, and the tree there sorts out its colliders.
        // Only those it returns cost a matrix product, which takes world space to frame space and
        // then to shape space.
        const glm::vec3 from = glm::vec3(f->worldInv * glm::vec4(ray.origin, 1.f));
        const glm::vec3 end = glm::vec3(f->worldInv * glm::vec4(to, 1.f));
        candidates.clear();
        FrameRayCollector cb;
        cb.out = &candidates;
        btDbvt::rayTest(f->tree.m_root, Bt(from), Bt(end), cb);
        for (Actor* a : candidates)
            if (ray.Wants(*a)) ray.Test(*a, a->relInv * f->worldInv);
    }
    for (Actor* a : m_free)
        if (ray.Wants(*a)) ray.Test(*a, glm::inverse(a->node->localToWorldMatrix()));
    if (!ray.bestActor) return false;
    hit.collider = ray.bestActor->collider;
    hit.distance = ray.best;
    hit.point = ray.origin + ray.dir * ray.best;
    hit.normal = ray.bestNormal;
    return true;
}

void World::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask,
                          bool hitTriggers)
{
    out.clear();
    // Refuses negative and NaN radii, while 0 is allowed and acts as a point test. The output is
    // already cleared, so old results never remain.
    if (!(radius >= 0.f)) return;
    // Shots query many times a second: the working lists are the world's, kept.
    m_queryHits.clear();
    SphereState sphere{center, radius, mask, hitTriggers, m_queryHits};
    std::vector<Actor*>& candidates = m_queryCandidates;
    candidates.clear();
    if (!m_bullet.empty()) {
        BroadphaseBox cb;
        cb.out = &candidates;
        m_broadphase->aabbTest(Bt(center - glm::vec3(radius)), Bt(center + glm::vec3(radius)), cb);
        for (Actor* a : candidates) {
            if (!sphere.Wants(*a)) continue;
            const glm::mat4 w = a->node->localToWorldMatrix();
            sphere.Test(*a, glm::inverse(w), ScaleOf(w));
        }
    }
    for (auto& f : m_frames) {
        if (!f->tree.m_root) continue;
        f->Refresh();
        if (!f->invertible) continue;
        const glm::vec3 c = glm::vec3(f->worldInv * glm::vec4(center, 1.f));
        // The tree holds boxes in frame units, so a radius of 12 in a frame scaled by 2 is
        // searched as 6. The exact test then divides the world radius by frame scale times
        // relative scale: with a relative scale of 3, that is 12 / 6 = 2.
        const float r = radius / f->scale;
        candidates.clear();
        FrameRayCollector cb;
        cb.out = &candidates;
        f->tree.collideTV(f->tree.m_root, btDbvtVolume::FromCR(Bt(c), r), cb);
        for (Actor* a : candidates)
            if (sphere.Wants(*a)) sphere.Test(*a, a->relInv * f->worldInv, f->scale * ScaleOf(a->rel));
    }
    for (Actor* a : m_free) {
        if (!sphere.Wants(*a)) continue;
        const glm::mat4 w = a->node->localToWorldMatrix();
        sphere.Test(*a, glm::inverse(w), ScaleOf(w));
    }
    // Sorted by creation, so callers get the same order whatever the homes and trees look like. An
    // actor has one home at a time and so appears once.
    std::sort(sphere.hits.begin(), sphere.hits.end(), [](const Actor* x, const Actor* y) {
        return x->collider->creationOrder() < y->collider->creationOrder();
    });
    for (Actor* a : sphere.hits) out.push_back(a->collider);
}

Physics::Counts World::counts() const
{
    Physics::Counts c;
    c.bullet = static_cast<int>(m_bullet.size());
    c.free = static_cast<int>(m_free.size());
    // Framed actors are spread over the frames' own lists, so they are summed. Actors without a
    // home are not counted.
    for (const auto& f : m_frames) c.framed += static_cast<int>(f->actors.size());
    return c;
}

} // namespace engine::physics::detail
