/*
 * Builds look rotations and applies them to the axes: +z has to land on the forward direction and
 * +y on the side of the given up. The cases include forward and up on one line, where up alone
 * cannot settle the roll.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Rotation.h"

namespace {

// Neither vector has to be of unit length, so the test normalizes forward before comparing.
struct LookCase {
    glm::vec3 forward;
    glm::vec3 up;
};

TEST(CoreLookRotation, ForwardIsKeptAndUpStaysUpright)
{
    const LookCase cases[] = {
        {{0.f, 0.f, 1.f}, {0.f, 1.f, 0.f}},
        {{1.f, 2.f, -3.f}, {0.f, 1.f, 0.f}},
        {{0.f, 5.f, 0.f}, {0.f, 1.f, 0.f}},   // parallel to up
        {{0.f, -2.f, 0.f}, {0.f, 1.f, 0.f}},  // opposite to up
        {{0.f, 0.f, 3.f}, {0.f, 0.f, 1.f}},   // parallel to the first stand-in too
        {{0.3f, -0.2f, 0.9f}, {1.f, 0.f, 0.f}},
    };
    for (const LookCase& c : cases) {
        const glm::quat q = engine::LookRotation(c.forward, c.up);
        const glm::vec3 f = q * glm::vec3(0.f, 0.f, 1.f);
        const glm::vec3 u = q * glm::vec3(0.f, 1.f, 0.f);
        EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
        EXPECT_NEAR(glm::dot(f, glm::normalize(c.forward)), 1.f, 1e-5f);
        // When forward is parallel to up this product is 0, so rounding may take it slightly
        // negative.
        EXPECT_GE(glm::dot(u, c.up), -1e-5f) << "up never flips below the plane";
    }
}

TEST(CoreLookRotation, ZeroForwardIsIdentity)
{
    const glm::quat q = engine::LookRotation(glm::vec3(0.f));
    EXPECT_FLOAT_EQ(q.w, 1.f);
    EXPECT_FLOAT_EQ(glm::length(glm::vec3(q.x, q.y, q.z)), 0.f);
}

} // namespace
