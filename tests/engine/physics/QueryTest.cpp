/*
 * Asks the physics world what a ray or sphere touches and checks that the answer does not depend
 * on where a collider is kept. Colliders may be in Bullet, in a PhysicsFrame or free, and a query
 * has to search all three and merge the results. Many checks change a node, frame or layer and
 * query again without a Step, since queries must see the present state and not that of the last
 * step. The layer masks that filter queries are tested here as well.
 */
#include "PhysicsFixture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace engine;
using namespace engine::physics;

class PhysicsQuery : public testsupport::PhysicsFixture {};

TEST_F(PhysicsQuery, RaycastFindsNearestAcrossEveryHome)
{
    Node* frameNode = Node::Create("planet");
    frameNode->AddComponent<PhysicsFrame>();
    Box({0, 0, 10}, glm::vec3(1.f));                    // Bullet, static
    Cube({0, 0, 6}, frameNode, true);                   // framed, kinematic
    Physics::IgnoreLayerCollision(8, 8);
    // Layer 8 must ignore all 32 layers, its own included; if one were left, the body on it would
    // not count as free.
    for (int i = 0; i < 32; ++i) Physics::IgnoreLayerCollision(8, i);
    Node* freeBody = Cube({0, 0, 3}, nullptr, false, 8); // free: layer 8 meets nothing
    freeBody->GetComponent<Rigidbody>()->useGravity(false);
    Step();
    const Physics::Counts c = Physics::counts();
    EXPECT_EQ(c.bullet, 1);
    EXPECT_EQ(c.framed, 1);
    EXPECT_EQ(c.free, 1);

    RaycastHit hit;
    // The three cubes stand in a row at z = 3, 6 and 10, one in each home. The nearest has its
    // front face at 3 - 0.5 = 2.5, and the normal points back at the ray's origin.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.node(), freeBody);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);

    // The mask leaves out the free body on layer 8. Of the two left on layer 0, the framed cube's
    // face at 5.5 comes before the Bullet box's at 9.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask::Of(0)));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 5.5f, 1e-4f);

    // Three ways to miss: a reach of 2 ends before the face at 2.5, nothing lies behind the
    // origin, and no collider is on layer 3.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 2.f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask::Of(3)));
}

TEST_F(PhysicsQuery, OverlapSphereListsInCreationOrderAndHonoursMaskAndTriggers)
{
    Node* frameNode = Node::Create("planet");
    frameNode->AddComponent<PhysicsFrame>();
    Node* a = Cube({1.f, 0, 0}, frameNode, true, 9);
    Node* b = Box({-1.f, 0, 0}, glm::vec3(1.f));
    Node* c = Cube({0, 1.f, 0}, frameNode, true, 9);
    Node* far = Cube({0, 5.f, 0}, frameNode, true, 9);
    b->GetComponent<Collider>()->isTrigger(true);
    Step();

    // The cubes around the origin have their near faces 0.5 away, so radius 0.6 touches three and
    // 0.4 none; the fourth begins at 4.5. Framed and Bullet colliders were created in turn, so
    // listing one home after the other would give the wrong order.
    std::vector<Collider*> hits = Physics::OverlapSphere({0, 0, 0}, 0.6f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->node(), a);
    EXPECT_EQ(hits[1]->node(), b);
    EXPECT_EQ(hits[2]->node(), c);

    // The mask keeps the two framed cubes on layer 9 and drops the box on layer 0. Ignoring
    // triggers drops the same box for another reason, so both give 2.
    hits = Physics::OverlapSphere({0, 0, 0}, 0.6f, LayerMask::Of(9));
    ASSERT_EQ(hits.size(), 2u);
    hits = Physics::OverlapSphere({0, 0, 0}, 0.6f, LayerMask::Everything(), QueryTriggerInteraction::Ignore);
    EXPECT_EQ(hits.size(), 2u);
    // Calls that name no trigger handling follow this setting, so the box is left out again.
    Physics::queriesHitTriggers(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.6f).size(), 2u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.4f).empty());
    (void)far;
}

TEST_F(PhysicsQuery, FramedCollidersTurnAndScaleWithTheirFrame)
{
    Node* planet = Node::Create("planet");
    Node* rotator = Node::Create("rotator", planet);
    rotator->AddComponent<PhysicsFrame>();
    Node* part = Cube({2.f, 0, 0}, rotator, true);
    Step();
    ASSERT_EQ(Physics::counts().framed, 1);

    // A quarter turn about y carries the part from +x to -z.
    rotator->SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    // No Step runs after the turn: the query must use the frame's present rotation.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, -2.f}, 0.1f).size() == 1);
    EXPECT_TRUE(Physics::OverlapSphere({2.f, 0, 0}, 0.1f).empty());
    // Seen from z = -10, the nearest point is on the outer face, at -2 - 0.5 = -2.5.
    const glm::vec3 closest = part->GetComponent<Collider>()->ClosestPoint({0, 0, -10.f});
    EXPECT_NEAR(glm::length(closest - glm::vec3(0, 0, -2.5f)), 0.f, 1e-4f);

    // Scaling the planet by 10 puts the part 20 units out, 10 units wide.
    planet->SetLocalScale(glm::vec3(10.f));
    RaycastHit hit;
    // The scale of the planet reaches the part through the rotator: its centre is at z = -20 and
    // half its width is 5, so the ray coming from -40 meets it at -25.
    ASSERT_TRUE(Physics::Raycast({0, 0, -40.f}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.point.z, -25.f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, -20.f}, 1.f).size(), 1u);

    // A planet of scale 0 can be hit by nothing.
    planet->SetLocalScale(glm::vec3(0.f));
    EXPECT_FALSE(Physics::Raycast({0, 0, -40.f}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 100.f).empty());
}

TEST_F(PhysicsQuery, LayerChangeIsSeenByQueriesAtOnce)
{
    Node* frameNode = Node::Create("planet");
    frameNode->AddComponent<PhysicsFrame>();
    Node* part = Cube({0, 0, 0}, frameNode, true, 10);
    Step();
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(10)).size(), 1u);
    part->layer = 11;
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(10)).empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(11)).size(), 1u);
}

TEST_F(PhysicsQuery, LayerNamesAndMasks)
{
    LayerMask::SetLayerName(12, "PlanetPart");
    LayerMask::SetLayerName(13, "PlanetPartExploding");
    EXPECT_EQ(LayerMask::NameToLayer("PlanetPart"), 12);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    // An unknown name has layer -1 and must add no bit, so the mask holds just bits 12 and 13.
    EXPECT_EQ(LayerMask::GetMask({"PlanetPart", "Nope", "PlanetPartExploding"}).value, (1u << 12) | (1u << 13));
    Physics::IgnoreLayerCollision(12, 13);
    // Set as (12, 13) and read as (13, 12): the relation holds both ways. Layer 12 still meets
    // itself, as only the pair was ignored.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 12));
    EXPECT_FALSE(Physics::GetLayerCollisionMask(12).Contains(13));
    EXPECT_TRUE(Physics::GetLayerCollisionMask(12).Contains(12));
    Physics::IgnoreLayerCollision(12, 13, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 13));
    LayerMask::SetLayerName(12, "");
    LayerMask::SetLayerName(13, "");
}

TEST_F(PhysicsQuery, CollidersMoveIntoAFrameThatComesLaterAndOutOfOneThatGoes)
{
    Node* planet = Node::Create("planet");
    Node* part = Cube({0, 0, 5.f}, planet, true);
    Step();
    EXPECT_EQ(Physics::counts().bullet, 1);
    // The part was created before the frame and sits in Bullet. Adding the frame takes it over at
    // once, and disabling the frame hands it back, still open to rays; no Step is needed for
    // either.
    auto* frame = planet->AddComponent<PhysicsFrame>();
    EXPECT_EQ(Physics::counts().framed, 1);
    EXPECT_EQ(frame->colliderCount(), 1);
    frame->SetEnabled(false);
    EXPECT_EQ(Physics::counts().framed, 0);
    EXPECT_EQ(Physics::counts().bullet, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.node(), part);
}
