/*
 * Physics settings are static, so they are put back to their defaults both before and after each
 * test, with the engine up in both cases. Box makes a collider without a Rigidbody, which stays
 * static; Cube makes a convex mesh collider with a Rigidbody, kinematic or moving as asked.
 */
#pragma once
// A fresh engine with default physics settings and a few helpers that build
// colliders and bodies.

#include "support/EngineFixture.h"

#include <memory>

#include "engine/gfx/Mesh.h"
#include "engine/physics/Physics.h"

namespace testsupport {

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::physics::Physics::ResetSettings();
    }
    void TearDown() override
    {
        engine::physics::Physics::ResetSettings();
        EngineFixture::TearDown();
    }

    // The bits of i choose the sign of x, y and z in turn: i = 5 gives (half, -half, half). Only
    // positions are filled in, with no triangles.
    static std::shared_ptr<engine::gfx::Mesh> CubeMesh(float half = 0.5f)
    {
        auto mesh = engine::gfx::Mesh::Create("cube");
        for (int i = 0; i < 8; ++i)
            mesh->positions.emplace_back((i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half);
        return mesh;
    }

    static engine::Node* Box(const glm::vec3& pos, const glm::vec3& size, engine::Node* parent = nullptr, int layer = 0)
    {
        engine::Node* n = engine::Node::Create("box", parent);
        n->layer = layer;
        n->SetPosition(pos);
        n->AddComponent<engine::physics::BoxCollider>()->size(size);
        return n;
    }

    static engine::Node* Cube(const glm::vec3& pos, engine::Node* parent, bool kinematic, int layer = 0)
    {
        engine::Node* n = engine::Node::Create("cube", parent);
        n->layer = layer;
        n->SetPosition(pos);
        // The body is added and its kinematic flag set first, so both are in place when the
        // collider arrives.
        auto* rb = n->AddComponent<engine::physics::Rigidbody>();
        rb->isKinematic(kinematic);
        n->AddComponent<engine::physics::MeshCollider>()->sharedMesh(CubeMesh());
        return n;
    }
};

} // namespace testsupport
