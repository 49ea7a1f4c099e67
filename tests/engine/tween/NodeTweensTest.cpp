/*
 * Checks tweens that drive scene nodes: moves, scales, turns, punches and shakes. A test starts
 * tweens on a node, calls Game to advance the tween manager's game time by hand, then reads the
 * node's transform back. No test steps the engine in between, so values halfway through a tween
 * can be compared with exact numbers.
 */
#include <glm/gtc/quaternion.hpp>

#include "TweenFixture.h"
#include "engine/tween/NodeTweens.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {
class TweenNode : public testsupport::EngineFixture {
protected:
    static void Game(float dt) { TweenManager::Get().UpdateGameTime(dt); }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST_F(TweenNode, MoveScaleRotateReachTheirEnds)
{
    Node* parent = Node::Create("parent");
    parent->SetLocalPosition({10, 0, 0});
    Node* n = Node::Create("n", parent);
    // The target is in world space: with the parent at x = 10, world (10, 5, 0) ends up as local
    // (0, 5, 0).
    MoveTo(*n, {10, 5, 0}, 1.0f);
    ScaleTo(*n, 2.0f, 1.0f).SetEase(Ease::Linear);
    LocalRotateTo(*n, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 1.0f);
    Game(0.5f);
    ExpectNear(n->localScale(), glm::vec3(1.5f));
    Game(0.5f);
    ExpectNear(n->position(), {10, 5, 0});
    ExpectNear(n->localPosition(), {0, 5, 0});
    ExpectNear(n->localScale(), glm::vec3(2));
    ExpectNear(n->forward(), {1, 0, 0});
}

TEST_F(TweenNode, EulerTweensTurnTheWholeAngle)
{
    Node* n = Node::Create("n");
    // A turn by -370 degrees passes -185 halfway and ends up looking like -10. Blending the two
    // end orientations the short way would show about -5 halfway instead.
    LocalRotateBy(*n, {0, 0, -370}, 1.0f).SetEase(Ease::Linear);
    Game(0.5f);
    ExpectNear(n->right(), {std::cos(glm::radians(-185.0f)), std::sin(glm::radians(-185.0f)), 0});
    Game(0.5f);
    ExpectNear(n->right(), {std::cos(glm::radians(-10.0f)), std::sin(glm::radians(-10.0f)), 0});

    Node* m = Node::Create("m");
    // Halfway to 270 is 135, whereas the shorter turn of -90 would show -45.
    LocalRotateTo(*m, glm::vec3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
    Game(0.5f);
    ExpectNear(m->forward(), {std::sin(glm::radians(135.0f)), 0, std::cos(glm::radians(135.0f))});
}

TEST_F(TweenNode, PunchesAndShakesSettleAndAreKilledWithTheNode)
{
    Node* n = Node::Create("n");
    n->SetLocalPosition({1, 2, 3});
    n->SetLocalScale(glm::vec3(10));
    PunchScale(*n, glm::vec3(0.3f), 0.5f, 10, 1.0f);
    PunchPosition(*n, {0, 1, 0}, 0.5f);
    PunchRotation(*n, {0, 0, 20}, 0.5f);
    Game(0.05f);
    EXPECT_NE(n->localScale(), glm::vec3(10));
    Game(1.0f);
    EXPECT_EQ(n->localScale(), glm::vec3(10));
    EXPECT_EQ(n->localPosition(), glm::vec3(1, 2, 3));
    ExpectNear(n->up(), {0, 1, 0});

    ShakePosition(*n, {1, 1, 0}, 1.0f);
    ShakeRotation(*n, {0, 0, 10}, 1.0f);
    Game(0.1f);
    EXPECT_TRUE(TweenManager::Get().IsTweening(n));
    // The three punches have already finished, so only the two shakes are left to count.
    EXPECT_EQ(KillTweens(*n), 2);
    EXPECT_FALSE(TweenManager::Get().IsTweening(n));
}
