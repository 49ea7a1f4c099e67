/*
 * Steps the physics world and compares the motion of bodies with values worked out by hand.
 * Physics::counts tells which home holds a collider: free for bodies whose layer meets nothing,
 * framed for kinematic parts under a PhysicsFrame, bullet for the others here. Several tests check
 * that a change of layer, body kind or parent lifetime moves a collider to the right home. The
 * numbers rest on 60 steps to the second, so a test that alters the rate has to put it back.
 */
#include "PhysicsFixture.h"

#include <glm/geometric.hpp>

#include "engine/platform/FrameRate.h"

using namespace engine;
using namespace engine::physics;

class PhysicsDynamics : public testsupport::PhysicsFixture {
protected:
    // Switches off the layer's collisions with every layer, itself included. Bodies on it then
    // have nothing to meet, which is what makes them count as free.
    static void Isolate(int layer)
    {
        for (int i = 0; i < kLayerCount; ++i) Physics::IgnoreLayerCollision(layer, i);
    }
};

TEST_F(PhysicsDynamics, FreeBodyFallsAndTakesImpulses)
{
    Isolate(8);
    Node* n = Cube({0, 0, 0}, nullptr, false, 8);
    auto* rb = n->GetComponent<Rigidbody>();
    rb->angularDrag = 0.f;
    // Sixty steps are one second, so the speed is -9.81 and the exact drop 4.905. Adding up step
    // by step, speed first, would give about 4.987, hence the wide tolerance of 0.1 on the
    // position.
    Step(60);
    EXPECT_EQ(Physics::counts().free, 1);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(n->position().y, -0.5f * 9.81f, 0.1f);

    rb->useGravity(false);
    rb->velocity(glm::vec3(0.f));
    rb->AddForce({3.f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 3.f, 1e-5f);
    // An impulse is divided by the mass: 3 at the starting mass adds 3 to the speed, 2 at mass 2
    // adds only 1, giving 4.
    rb->mass(2.f);
    rb->AddForce({2.f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 4.f, 1e-5f);
    const float x = n->position().x;
    // Half a second at 4 units a second without gravity is 2 units.
    Step(30);
    EXPECT_NEAR(n->position().x - x, 2.f, 1e-3f);

    // Kinematic bodies ignore forces.
    rb->isKinematic(true);
    rb->AddForce({100.f, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.f));
}

TEST_F(PhysicsDynamics, StepsFollowGameTimeAtTheTargetRate)
{
    Isolate(8);
    Node* n = Cube({0, 0, 0}, nullptr, false, 8);
    auto* rb = n->GetComponent<Rigidbody>();
    rb->useGravity(false);
    rb->velocity({1.f, 0, 0});
    Time::timeScale(2.f);
    Step(30); // half a second of real time is a second of game time
    EXPECT_NEAR(n->position().x, 1.f, 1e-3f);
    Time::timeScale(0.f);
    Step(30);
    EXPECT_NEAR(n->position().x, 1.f, 1e-3f);
    Time::timeScale(1.f);
    platform::FrameRate::target(30);
    // The step length follows the target rate at once, with no Step in between.
    EXPECT_FLOAT_EQ(Physics::fixedDeltaTime(), 1.f / 30.f);
    platform::FrameRate::target(60);
}

TEST_F(PhysicsDynamics, BodyRestsOnGroundUnlessTheirLayersIgnoreEachOther)
{
    // Centred at -0.5 and 1 high, the ground has its top at y = 0, so a unit cube comes to rest at
    // 0.5.
    Box({0, -0.5f, 0}, {20.f, 1.f, 20.f}, nullptr, 0);
    Node* a = Cube({0, 2.f, 0}, nullptr, false, 0);
    Node* b = Cube({5.f, 2.f, 0}, nullptr, false, 9);
    // Only the pair 0 and 9 is ignored. Layer 9 can still meet other layers, so its cube counts
    // under bullet with the other two, but it falls through the ground: two seconds of free fall
    // take it far below -5.
    Physics::IgnoreLayerCollision(0, 9);
    StepSeconds(2.f);
    EXPECT_EQ(Physics::counts().bullet, 3);
    EXPECT_NEAR(a->position().y, 0.5f, 0.1f);
    EXPECT_LT(b->position().y, -5.f);
}

TEST_F(PhysicsDynamics, ContinuousDetectionStopsAFastBodyAtAThinWall)
{
    Box({0, 0, 10.f}, {10.f, 10.f, 0.1f});
    Node* n = Cube({0, 0, 0}, nullptr, false);
    auto* rb = n->GetComponent<Rigidbody>();
    rb->useGravity(false);
    rb->collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    rb->velocity({0, 0, 300.f}); // 5 units a step
    // Unhindered, 20 steps of 5 units would end at z = 100, far behind a wall only 0.1 thick.
    Step(20);
    EXPECT_LT(n->position().z, 10.f);
}

TEST_F(PhysicsDynamics, KnockedOffPartLeavesItsFrameAndFlies)
{
    Isolate(13);
    Node* planet = Node::Create("planet");
    planet->AddComponent<PhysicsFrame>();
    Node* part = Cube({0, 3.f, 0}, planet, true, 12);
    auto* rb = part->GetComponent<Rigidbody>();
    rb->useGravity(false);
    Step();
    ASSERT_EQ(Physics::counts().framed, 1);
    // Layer 13 was isolated above, so once the part stops being kinematic it becomes a free body.
    // The counts show this before the next Step.
    part->layer = 13;
    rb->useGravity(true);
    rb->isKinematic(false);
    rb->AddForce({0, 9.f, 0}, ForceMode::Impulse);
    EXPECT_EQ(Physics::counts().framed, 0);
    EXPECT_EQ(Physics::counts().free, 1);
    Step(60);
    // After one second the height is 3 + 9 - 4.905 = 7.095; the 0.2 leaves room for the error of
    // stepping.
    EXPECT_GT(part->position().y, 3.f + 9.f - 0.5f * 9.81f - 0.2f);
    EXPECT_EQ(planet->GetComponent<PhysicsFrame>()->colliderCount(), 0);
}

TEST_F(PhysicsDynamics, DestroyingAFrameWithItsCollidersLeavesNothingBehind)
{
    Node* planet = Node::Create("planet");
    planet->AddComponent<PhysicsFrame>();
    for (int i = 0; i < 50; ++i) Cube({static_cast<float>(i), 0, 0}, planet, true);
    Step();
    EXPECT_EQ(Physics::counts().framed, 50);
    Destroy(planet);
    Step();
    EXPECT_EQ(Physics::counts().framed, 0);
    EXPECT_EQ(Physics::counts().bullet, 0);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 100.f).empty());
}
