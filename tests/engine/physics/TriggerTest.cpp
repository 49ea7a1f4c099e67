/*
 * Moves colliders in and out of a trigger sphere and counts the calls that reach listeners on the
 * nodes. Contact is worked out during Step, so each change of position is followed by a few steps
 * before the counts are read.
 */
#include "PhysicsFixture.h"

using namespace engine;
using namespace engine::physics;

namespace {
struct Listener final : Component, ITriggerListener {
    int enters = 0;
    int exits = 0;
    std::string lastTag;
    void OnTriggerEnter(Collider& other) override
    {
        ++enters;
        lastTag = other.node()->tag;
    }
    void OnTriggerExit(Collider&) override { ++exits; }
};
} // namespace

class PhysicsTrigger : public testsupport::PhysicsFixture {};

TEST_F(PhysicsTrigger, EnterOnceWhileInsideThenExit)
{
    Node* pickup = Node::Create("pickup");
    auto* sphere = pickup->AddComponent<SphereCollider>();
    sphere->radius(1.f);
    sphere->isTrigger(true);
    auto* listener = pickup->AddComponent<Listener>();

    // The player is kinematic but has a Rigidbody, which matters: two colliders without a body do
    // not trigger each other, as the last test shows.
    Node* player = Cube({5.f, 0, 0}, nullptr, true);
    player->tag = "Player";
    auto* other = player->AddComponent<Listener>();
    Step(2);
    EXPECT_EQ(listener->enters, 0);

    // The cube now spans x from 0 to 1, inside the sphere of radius 1. Five steps inside must
    // still give a single enter.
    player->SetPosition({0.5f, 0, 0});
    Step(5);
    EXPECT_EQ(listener->enters, 1);
    EXPECT_EQ(listener->lastTag, "Player");
    // Both nodes are told, although only the sphere is marked as a trigger.
    EXPECT_EQ(other->enters, 1);

    player->SetPosition({5.f, 0, 0});
    Step(2);
    EXPECT_EQ(listener->exits, 1);
    EXPECT_EQ(listener->enters, 1);
}

TEST_F(PhysicsTrigger, StaticCollidersDoNotTriggerEachOther)
{
    Node* pickup = Node::Create("pickup");
    auto* sphere = pickup->AddComponent<SphereCollider>();
    sphere->isTrigger(true);
    auto* listener = pickup->AddComponent<Listener>();
    // The box covers the sphere's centre, so a missing call is due to neither having a Rigidbody,
    // not to distance.
    Box({0, 0, 0}, glm::vec3(1.f));
    Step(3);
    EXPECT_EQ(listener->enters, 0);
}
