// The authored planets: each design cut into the fragments it asks for, every
// fragment a closed piece facing out, shells nested around a core that hides
// every revealed object, one template and one revealed object per design, and
// effects shared by every planet of a design.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Core.h"
#include "engine/core/InstancePool.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/Collider.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/content/gameplay/GameplayContent.h"
#include "game/content/gameplay/PlanetFracture.h"
#include "game/content/gameplay/Planets.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"
#include "support/EngineFixture.h"

using namespace Nimbo;
using Content::Fragment;
using Content::PlanetDesign;

namespace {

int StatedFragments(const PlanetDesign& design)
{
    return std::accumulate(design.layers.begin(), design.layers.end(), 0,
                           [](int sum, const PlanetDesign::Layer& l) { return sum + l.fragments; });
}

// Signed volume of a triangle mesh: positive when its triangles wind outward.
float SignedVolume(const engine::gfx::Mesh& mesh)
{
    float six = 0.f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        six += glm::dot(mesh.positions[mesh.indices[i]],
                        glm::cross(mesh.positions[mesh.indices[i + 1]], mesh.positions[mesh.indices[i + 2]]));
    return six / 6.f;
}

// Farthest point of every mesh under the node from the node's own origin.
float Reach(const engine::Node& root)
{
    float reach = 0.f;
    for (const auto* r : root.GetComponentsInChildren<engine::gfx::MeshRenderer>())
        for (const glm::vec3& p : r->mesh->positions)
            reach = std::max(reach, glm::length(root.InverseTransformPoint(r->node()->TransformPoint(p))));
    return reach;
}

class ContentPlanets : public testsupport::EngineFixture {
protected:
    // Authored once for the suite: cutting every design is the slow part, so
    // the designs are cut on the start-up workers, then taken here.
    static void SetUpTestSuite()
    {
        s_assets = std::make_unique<GameAssets>();
        s_config = std::make_unique<GameConfig>();
        Content::AuthorGameplay(*s_assets, *s_config);
        s_designs = Content::PlanetDesigns();
        for (const PlanetDesign& d : s_designs) Content::Fracture(d);
    }
    static void TearDownTestSuite()
    {
        s_designs.clear();
        s_config.reset();
        s_assets.reset();
    }
    void SetUp() override
    {
        EngineFixture::SetUp();
        Content::DefineGameplayLayers();
    }
    // Content that builds with a complaint is broken content.
    void TearDown() override
    {
        EXPECT_EQ(quiet.Count(engine::LogLevel::Error), 0);
        EngineFixture::TearDown();
    }

    engine::LogCapture quiet;
    static inline std::unique_ptr<GameAssets> s_assets;
    static inline std::unique_ptr<GameConfig> s_config;
    static inline std::vector<PlanetDesign> s_designs;
};

} // namespace

TEST_F(ContentPlanets, EachLayerIsCutIntoTheFragmentsItAsksFor)
{
    ASSERT_FALSE(s_designs.empty());
    for (const PlanetDesign& design : s_designs) {
        SCOPED_TRACE(design.name);
        std::vector<int> cut(design.layers.size(), 0);
        for (const Fragment& f : Content::Fracture(design)) {
            ASSERT_GE(f.layer, 0);
            ASSERT_LT(static_cast<size_t>(f.layer), cut.size());
            ++cut[static_cast<size_t>(f.layer)];
        }
        for (size_t i = 0; i < cut.size(); ++i) EXPECT_EQ(cut[i], design.layers[i].fragments) << "layer " << i;
    }
}

TEST_F(ContentPlanets, EveryFragmentIsAClosedPieceFacingOutward)
{
    for (const PlanetDesign& design : s_designs) {
        SCOPED_TRACE(design.name);
        int faults = 0;
        for (const Fragment& f : Content::Fracture(design)) {
            const engine::gfx::Mesh& mesh = *f.mesh;
            const bool indexed = !mesh.indices.empty() && mesh.indices.size() % 3 == 0 &&
                                 *std::max_element(mesh.indices.begin(), mesh.indices.end()) < mesh.positions.size();
            const bool attributes = mesh.normals.size() == mesh.positions.size() && mesh.colors.size() == mesh.positions.size();
            // Every face's normal points away from the piece's centre, which is its origin.
            bool outward = indexed;
            for (size_t i = 0; outward && i < mesh.indices.size(); ++i)
                outward = glm::dot(mesh.normals[mesh.indices[i]], mesh.positions[mesh.indices[i]]) > 0.f;
            const bool solid = indexed && SignedVolume(mesh) > 0.f && f.hull && f.hull->vertices.size() >= 4;
            if (!(indexed && attributes && outward && solid)) ++faults;
        }
        EXPECT_EQ(faults, 0);
    }
}

TEST_F(ContentPlanets, ShellsNestFromTheSurfaceToACoreThatHidesEveryRevealedObject)
{
    float reach = 0.f;
    for (const engine::Template& object : s_assets->objectsAtCenterOfPlanets) {
        engine::Node* n = engine::Instantiate(object);
        ASSERT_NE(n, nullptr) << object.name();
        reach = std::max(reach, Reach(*n));
    }
    ASSERT_GT(reach, 0.f);
    for (const PlanetDesign& design : s_designs) {
        SCOPED_TRACE(design.name);
        ASSERT_FALSE(design.layers.empty());
        // Random points on the planet take its surface at half its scale.
        EXPECT_FLOAT_EQ(design.layers.front().outer, 0.5f);
        for (size_t i = 0; i < design.layers.size(); ++i) {
            EXPECT_LT(design.layers[i].inner, design.layers[i].outer) << "layer " << i;
            if (i + 1 < design.layers.size()) {
                EXPECT_FLOAT_EQ(design.layers[i].inner, design.layers[i + 1].outer) << "layer " << i;
            }
        }
        // The shape may pull the core in; no fragment may cover less than the object.
        float core = 1e9f;
        for (const Fragment& f : Content::Fracture(design))
            if (static_cast<size_t>(f.layer) + 1 == design.layers.size())
                for (const glm::vec3& p : f.mesh->positions) core = std::min(core, glm::length(f.position + p));
        EXPECT_GT(core, reach);
    }
}

TEST_F(ContentPlanets, EachDesignHasItsTemplateAndItsRevealedObjectInOrder)
{
    ASSERT_EQ(s_assets->planets.size(), s_designs.size());
    EXPECT_EQ(s_assets->objectsAtCenterOfPlanets.size(), s_designs.size());
    for (size_t i = 0; i < s_designs.size(); ++i) {
        const PlanetDesign& design = s_designs[i];
        SCOPED_TRACE(design.name);
        EXPECT_EQ(s_assets->planets[i].name(), "Planet_" + design.name);
        auto* planet = engine::Instantiate<Planet>(s_assets->planets[i]);
        ASSERT_NE(planet, nullptr);
        EXPECT_EQ(planet->m_fragmentsContainer.size(), design.layers.size());
        EXPECT_EQ(planet->totalFragmentAmount + 1, StatedFragments(design));
        ASSERT_EQ(planet->m_inactiveFragments.size(), static_cast<size_t>(StatedFragments(design)));
        for (const PlanetPart* part : planet->m_inactiveFragments) {
            ASSERT_NE(part->meshRenderer, nullptr);
            ASSERT_NE(part->meshRenderer->mesh, nullptr);
            ASSERT_NE(part->meshRenderer->sharedMaterial, nullptr);
            ASSERT_NE(part->meshCollider, nullptr);
            ASSERT_EQ(part->meshCollider->sharedMesh(), part->meshRenderer->mesh);
        }
        engine::Destroy(planet->node());
        Step();
    }
}

// A long session plays thousands of planets: their bursts and reveals come
// from the templates of their design, so every pool is made in the first lap
// and only reused through the 300 planets after it.
TEST_F(ContentPlanets, PlanetsOfADesignShareTheirEffectsSoThePoolsStopGrowing)
{
    struct Census {
        size_t pools = 0;
        int built = 0;
        bool operator==(const Census&) const = default;
    };
    const auto census = [this] {
        Census c;
        for (const engine::InstancePool* pool : engine.pools()) {
            ++c.pools;
            c.built += pool->builtCount();
        }
        return c;
    };
    Census first;
    for (int lap = 0; lap <= 60; ++lap) {
        for (const engine::Template& tpl : s_assets->planets) {
            SCOPED_TRACE(tpl.name());
            auto* planet = engine::Instantiate<Planet>(tpl);
            ASSERT_NE(planet, nullptr);
            for (const engine::Template* effect : {&planet->m_planetDestroyedParticles, &planet->m_objectDiscoveredParticles}) {
                engine::Node* fx = engine::Spawn(*effect);
                auto* ps = fx ? fx->GetComponent<engine::gfx::ParticleSystem>() : nullptr;
                ASSERT_NE(ps, nullptr);
                ps->Play();
            }
            engine::Destroy(planet->node());
            StepSeconds(4.f);
        }
        if (lap == 0) {
            first = census();
            EXPECT_GE(first.pools, 2 * s_assets->planets.size());
        } else {
            const Census now = census();
            ASSERT_TRUE(now == first) << "lap " << lap << ": " << now.pools << " pools, " << now.built
                                      << " instances built; after the first lap " << first.pools << ", " << first.built;
        }
    }
}
