/*
 * Checks the shape maths on its own, with no engine or physics world running. A hull, a box and a
 * sphere, all reaching 0.5 from the origin along each axis, are given the same questions, so their
 * answers can be compared with each other and with values worked out by hand. The box also serves
 * as a cross-check for the hull's closest points.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/ShapeGeometry.h"

using engine::physics::ConvexHull;
using engine::physics::detail::ShapeGeometry;

namespace {
// Eight corners come from the bits of i, one bit for each axis.
ShapeGeometry UnitCubeHull()
{
    std::vector<glm::vec3> pts;
    for (int i = 0; i < 8; ++i) pts.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    pts.emplace_back(0.f, 0.f, 0.f); // an inner point the hull drops
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Hull;
    g.hull = ConvexHull::Build(pts);
    return g;
}

ShapeGeometry Box()
{
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Box;
    g.halfExtents = glm::vec3(0.5f);
    return g;
}

ShapeGeometry Sphere()
{
    ShapeGeometry g;
    g.kind = ShapeGeometry::Kind::Sphere;
    g.radius = 0.5f;
    return g;
}
} // namespace

TEST(PhysicsShape, HullOfCubeHasSixFacesAndEightCorners)
{
    const ShapeGeometry g = UnitCubeHull();
    ASSERT_TRUE(g.hull);
    EXPECT_EQ(g.hull->vertices.size(), 8u);
    // Six faces, not twelve triangles: pieces in the same plane must be joined. Each offset is the
    // distance from the origin to the face's plane, 0.5 for this cube.
    EXPECT_EQ(g.hull->faces.size(), 6u);
    for (const auto& f : g.hull->faces) EXPECT_NEAR(f.offset, 0.5f, 1e-5f);
}

TEST(PhysicsShape, FlatPointsMakeNoHull)
{
    // Four points in one plane enclose no volume and two points not even an area, so Build returns
    // an empty result that callers have to test for.
    EXPECT_FALSE(ConvexHull::Build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_FALSE(ConvexHull::Build({{0, 0, 0}, {1, 0, 0}}));
}

TEST(PhysicsShape, EveryKindAnswersRaysAlike)
{
    for (const ShapeGeometry& g : {UnitCubeHull(), Box(), Sphere()}) {
        float t = -1.f;
        glm::vec3 n{0.f};
        // The direction is not of unit length: its length is the reach of the ray, and t is a
        // fraction of it. From x = -2 to the surface at -0.5 is 1.5 of 4, so t = 0.375.
        ASSERT_TRUE(g.Raycast({-2.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, t, n));
        EXPECT_NEAR(t, 1.5f / 4.f, 1e-5f);
        EXPECT_NEAR(n.x, -1.f, 1e-5f);
        // Too short, pointing away, starting inside: no hit.
        EXPECT_FALSE(g.Raycast({-2.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, t, n));
        EXPECT_FALSE(g.Raycast({-2.f, 0.f, 0.f}, {-4.f, 0.f, 0.f}, t, n));
        EXPECT_FALSE(g.Raycast({0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, t, n));
        // A ray at height 0.8 passes above all three shapes, which end at 0.5.
        EXPECT_FALSE(g.Raycast({-2.f, 0.8f, 0.f}, {4.f, 0.f, 0.f}, t, n));
    }
}

TEST(PhysicsShape, ClosestPointOnHullFaceEdgeCornerAndInside)
{
    const ShapeGeometry g = UnitCubeHull();
    struct Case {
        glm::vec3 p;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{2.f, 0.1f, -0.2f}, {0.5f, 0.1f, -0.2f}},  // face
        {{2.f, 2.f, 0.1f}, {0.5f, 0.5f, 0.1f}},     // edge
        {{2.f, -2.f, 3.f}, {0.5f, -0.5f, 0.5f}},    // corner
        {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},   // inside: itself
    };
    for (const Case& c : cases) {
        const glm::vec3 q = g.ClosestPoint(c.p);
        EXPECT_NEAR(glm::length(q - c.expected), 0.f, 1e-5f) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_NEAR(glm::length(Box().ClosestPoint(c.p) - c.expected), 0.f, 1e-5f);
    }
    // The centre is 0.5 from the surface, so a radius of 0.51 just reaches it, for the hull and
    // the sphere alike.
    EXPECT_TRUE(g.OverlapsSphere({1.f, 0.f, 0.f}, 0.51f));
    EXPECT_FALSE(g.OverlapsSphere({1.f, 1.f, 0.f}, 0.7f)); // 0.707 from the edge
    EXPECT_TRUE(Sphere().OverlapsSphere({1.f, 0.f, 0.f}, 0.51f));
}
