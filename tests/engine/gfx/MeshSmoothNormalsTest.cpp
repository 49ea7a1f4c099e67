#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/gfx/MeshPrimitives.h"

using namespace engine::gfx;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

} // namespace

TEST(GfxMeshSmoothNormals, VerticesAtOnePositionShareTheirNormalsSum)
{
    // A cube's corner holds three vertices, one per face: they share the diagonal.
    auto cube = CreateCube(2.f);
    const auto& smooth = cube->smoothNormals();
    ASSERT_EQ(smooth.size(), cube->positions.size());
    for (size_t i = 0; i < smooth.size(); ++i) ExpectNear(smooth[i], glm::normalize(glm::sign(cube->positions[i])));

    // Moving one vertex off its corner leaves it its own face normal; the two left share theirs.
    const glm::vec3 corner = cube->positions[0];
    cube->positions[0] += glm::vec3(0.f, 0.f, 0.25f);
    ASSERT_TRUE(cube->MarkChanged());
    const auto& moved = cube->smoothNormals();
    ExpectNear(moved[0], glm::normalize(cube->normals[0]));
    glm::vec3 rest(0.f);
    std::vector<size_t> others;
    for (size_t i = 1; i < cube->positions.size(); ++i)
        if (cube->positions[i] == corner) {
            rest += cube->normals[i];
            others.push_back(i);
        }
    ASSERT_EQ(others.size(), 2u);
    for (size_t i : others) ExpectNear(moved[i], glm::normalize(rest));
}
