/*
 * Checks that extruding a planet layer removes the fragments that reach into the maker's sphere
 * and keeps the rest.
 */
#include "support/EngineFixture.h"

#include "engine/gfx/MeshPrimitives.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/PlanetLayerMaker.h"

using namespace Nimbo;

class GameplayPlanetLayerMaker : public testsupport::EngineFixture {};

TEST_F(GameplayPlanetLayerMaker, CarvesTheFragmentsReachingIntoItsSphere)
{
    engine::Node* layer = engine::Node::Create("Layer");
    for (int i = 0; i < 6; ++i) {
        engine::Node* f = engine::Node::Create("Fragment", layer);
        f->SetPosition({static_cast<float>(i), 0.f, 0.f}); // cubes of 0.5 from x = i - 0.25
        f->AddComponent<engine::gfx::MeshRenderer>()->mesh = engine::gfx::CreateCube(0.5f);
    }
    auto* maker = engine::Node::Create("Maker")->AddComponent<PlanetLayerMaker>();
    maker->m_fragmentParent = layer;
    maker->m_extruderRadius = 2.f;
    maker->ExtrudeLayer();
    Step();
    // A fragment goes even when just part of it is inside: cube 2 spans 1.75 to 2.25 and is
    // removed, while cube 3 starts at 2.75 and stays.
    ASSERT_EQ(layer->childCount(), 3u); // 0, 1, 2 reach within 2 (2 - 0.25 = 1.75)
    for (engine::Node* f : layer->children()) {
        EXPECT_GE(f->position().x, 3.f);
        // The fragments were made without colliders, so any that the carving adds must be gone
        // afterwards.
        EXPECT_EQ(f->GetComponent<engine::physics::MeshCollider>(), nullptr);
    }
}
