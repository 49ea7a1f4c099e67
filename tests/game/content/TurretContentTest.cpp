// The authored arsenal: every turret level the merge grid can make is drawn,
// aims at the planet and fires a drawn shot, has its tile colour, money and
// unlock model, and is never worse than the level below it; every power is
// drawn and blasts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Core.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/content/gameplay/Arsenal.h"
#include "game/content/gameplay/GameplayContent.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/SpecialProjectile.h"
#include "game/gameplay/Turret.h"
#include "game/render/InstancedRenderer.h"
#include "support/EngineFixture.h"

using namespace Nimbo;
using engine::gfx::MeshRenderer;

namespace {

// Empty when every renderer under the node can be drawn, else what is wrong.
std::string Undrawable(const engine::Node& root)
{
    const auto renderers = root.GetComponentsInChildren<MeshRenderer>(true);
    // A node with no renderers is a failure, so a template that comes out empty cannot pass by
    // leaving the loop below with nothing to check.
    if (renderers.empty()) return "no renderer";
    for (const MeshRenderer* r : renderers) {
        const std::string where = r->node()->name() + ": ";
        // The null checks come first because the triangle count and MarkChanged are both reached
        // through the mesh pointer.
        if (!r->mesh) return where + "no mesh";
        if (!r->sharedMaterial) return where + "no material";
        if (r->mesh->triangleCount() == 0) return where + "no triangles";
        if (!r->mesh->MarkChanged()) return where + "mesh data out of range";
    }
    // An empty string means success. Callers compare the result with "", so a failing check prints
    // the node's name and the reason.
    return {};
}

// Walks up the parent chain beginning with the node itself, so the root counts as being under
// itself. A null node skips the loop and gives false, which lets callers pass a reference that may
// be unset and get a failed check instead of a crash.
bool Under(const engine::Node* node, const engine::Node& root)
{
    for (; node; node = node->parent())
        if (node == &root) return true;
    return false;
}

// GoogleTest builds a new fixture for each test, so every test authors the content into its own
// assets and config and cannot see values another test changed.
class ContentTurrets : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Content::DefineGameplayLayers();
        Content::AuthorGameplay(assets, config);
    }
    // Content that builds with a complaint is broken content.
    void TearDown() override
    {
        // Covers the test's body as well as the authoring in SetUp, so an error logged while a
        // turret or shot is instantiated fails the test too.
        EXPECT_EQ(quiet.Count(engine::LogLevel::Error), 0);
        EngineFixture::TearDown();
    }

    // Levels count from 1 and mergeObjects from 0: level n sits at index n - 1, and the top level
    // equals the size of the list.
    int TopLevel() const { return static_cast<int>(assets.mergeObjects.size()); }

    // As a member it exists before SetUp runs, so errors logged during authoring are already
    // counted.
    engine::LogCapture quiet;
    GameAssets assets;
    GameConfig config;
};

} // namespace

TEST_F(ContentTurrets, EveryLevelIsDrawnAimsAtThePlanetAndFiresADrawnShot)
{
    // The loops run over the length of mergeObjects, so without this check a list that came out
    // short would only mean fewer levels tested.
    ASSERT_EQ(TopLevel(), Content::kTurretLevels);
    for (int level = 1; level <= TopLevel(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto* turret = engine::Instantiate<Turret>(assets.mergeObjects[static_cast<size_t>(level - 1)]);
        ASSERT_NE(turret, nullptr);
        const engine::Node& root = *turret->node();
        EXPECT_EQ(Undrawable(root), "");
        // Every part takes the turret's own values (outline, highlight, skin).
        ASSERT_NE(turret->m_instancedRenderer, nullptr);
        // Only membership is checked: the order of the list and any extra entries in it do not
        // matter.
        const auto& attached = turret->m_instancedRenderer->attachedRenderer;
        for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
            EXPECT_TRUE(std::any_of(attached.begin(), attached.end(), [r](const auto& a) { return a == r; }))
                << r->node()->name();
        // These references must point into this very instance. One that is unset, or that leads to
        // a node outside the turret's tree, fails here.
        EXPECT_TRUE(Under(turret->m_cannonMesh ? turret->m_cannonMesh->node() : nullptr, root));
        EXPECT_TRUE(Under(turret->m_projectileStartTransform, root));
        EXPECT_TRUE(Under(turret->m_projectileContainerTransform, root));
        EXPECT_NE(turret->m_levelLabel, nullptr);
        EXPECT_TRUE(turret->m_targetLayerMask.Contains(GameplayLayers::PlanetPart()));
        EXPECT_GT(turret->m_fireRate, 0.f);
        EXPECT_GT(turret->m_projectileTravelSpeed, 0.f);

        ASSERT_TRUE(turret->m_projectile);
        // The shot is instantiated from its template directly, not fired by the turret, so it can
        // be inspected without waiting for the turret to shoot.
        auto* shot = engine::Instantiate<Projectile>(turret->m_projectile);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(Undrawable(*shot->node()), "");
        EXPECT_TRUE(shot->m_impactParticles);

        // The unlock popup shows the level as a model of its own.
        engine::Node* model = engine::Instantiate(Content::TurretModelTemplate(level));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(Undrawable(*model), "");

        // Both tables are indexed by level - 1, so level 3 needs at least three entries. Longer
        // tables are accepted.
        EXPECT_GE(assets.tileColors.size(), static_cast<size_t>(level));
        EXPECT_GE(config.game.moneyFromProjectile.size(), static_cast<size_t>(level));
        // Turret, shot and model were instantiated separately, so each is destroyed on its own. A
        // frame is then run before the next level is built.
        engine::Destroy(turret->node());
        engine::Destroy(shot->node());
        engine::Destroy(model);
        Step();
    }
}

// Comparing each level with the one just below is enough, since the order carries over to all
// higher levels. Money must rise strictly; the other values may stay equal.
TEST_F(ContentTurrets, AHigherLevelIsNeverWorseThanTheLevelBelow)
{
    // Plain copies of the values, so each turret can be destroyed before the comparison begins.
    struct Stats {
        int money;
        float fireRate, impactRadius, travelSpeed;
        int fragments;
        bool area;
    };
    std::vector<Stats> byLevel;
    for (int level = 1; level <= TopLevel(); ++level) {
        auto* t = engine::Instantiate<Turret>(assets.mergeObjects[static_cast<size_t>(level - 1)]);
        ASSERT_NE(t, nullptr);
        ASSERT_GE(config.game.moneyFromProjectile.size(), static_cast<size_t>(level));
        // The values are matched to the fields by position. The three floats in the middle would
        // still compile if swapped and the checks would then compare the wrong things, so keep
        // this order in step with Stats.
        byLevel.push_back({config.game.moneyFromProjectile[static_cast<size_t>(level - 1)], t->m_fireRate, t->m_impactRadius,
                           t->m_projectileTravelSpeed, t->m_fragmentsToRemoveOnImpact, t->m_useImpactRadius});
        engine::Destroy(t->node());
    }
    // With the strict rise checked below, a positive amount at level 1 makes the money positive at
    // every level.
    EXPECT_GT(byLevel.front().money, 0);
    for (size_t i = 1; i < byLevel.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const Stats& below = byLevel[i - 1];
        const Stats& s = byLevel[i];
        // A merge is the player's only way up: it must never make a turret worse.
        EXPECT_GT(s.money, below.money);
        // m_fireRate is the interval between shots, so a smaller number fires faster. That is why
        // this check runs the opposite way to the others.
        EXPECT_LE(s.fireRate, below.fireRate);
        EXPECT_GE(s.impactRadius, below.impactRadius);
        EXPECT_GE(s.travelSpeed, below.travelSpeed);
        EXPECT_GE(s.fragments, below.fragments);
        // Bools compare as 0 and 1: gaining area damage passes, losing it fails.
        EXPECT_GE(s.area, below.area);
    }
}

TEST_F(ContentTurrets, EveryPowerIsDrawnAndBlasts)
{
    const engine::Template* powers[] = {&assets.meteoriteProjectile, &assets.nukeProjectile, &assets.lightningProjectile};
    for (const engine::Template* power : powers) {
        SCOPED_TRACE(power->name());
        auto* special = engine::Instantiate<SpecialProjectile>(*power);
        ASSERT_NE(special, nullptr);
        EXPECT_EQ(Undrawable(*special->node()), "");
        EXPECT_GT(special->specialImpactRadius, 0.f);
        EXPECT_TRUE(special->m_impactParticles);
    }
}

// If a level pays 10 a shot at an interval of 2, it earns 5 and a pair earns 10, so the next level
// must earn at least 10. The rule compounds: level 4 earns at least eight times level 1.
TEST_F(ContentTurrets, AMergedTurretEarnsAtLeastTwiceThePairItReplaces)
{
    // Income is money per shot over the shot interval, at every level a merge can make.
    std::vector<double> income;
    for (int level = 1; level <= TopLevel(); ++level) {
        auto* t = engine::Instantiate<Turret>(assets.mergeObjects[static_cast<size_t>(level - 1)]);
        ASSERT_NE(t, nullptr);
        ASSERT_GE(config.game.moneyFromProjectile.size(), static_cast<size_t>(level));
        // An interval of zero would give an infinite income here; the first test's check that
        // m_fireRate is positive rules it out.
        income.push_back(config.game.moneyFromProjectile[static_cast<size_t>(level - 1)] / static_cast<double>(t->m_fireRate));
        engine::Destroy(t->node());
    }
    for (size_t i = 1; i < income.size(); ++i)
        EXPECT_GE(income[i], 2.0 * income[i - 1]) << "merging two level " << i << " turrets into a level " << i + 1;
}

TEST_F(ContentTurrets, EveryLevelLooksItsOwnAndNeighboursNeverShareAHeadOrAColour)
{
    // Vertex count stands in for the shape of a head, so two different heads with equal counts are
    // treated as the same.
    struct Looks {
        size_t headVertices;
        size_t barrels;
        glm::vec4 colour;
    };
    // Returns the mesh of the first renderer whose node has exactly this name, or null. The model
    // keeps the mesh, so read what is needed from the pointer before the model is destroyed.
    const auto part = [](const engine::Node& root, const char* name) -> const engine::gfx::Mesh* {
        for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
            if (r->node()->name() == name) return r->mesh.get();
        return nullptr;
    };
    std::vector<Looks> byLevel;
    size_t oneBarrel = 0;
    for (int level = 1; level <= TopLevel(); ++level) {
        engine::Node* model = engine::Instantiate(Content::TurretModelTemplate(level));
        ASSERT_NE(model, nullptr);
        const engine::gfx::Mesh* head = part(*model, "Body");
        const engine::gfx::Mesh* cannon = part(*model, "Cannon");
        ASSERT_TRUE(head && cannon && !head->colors.empty());
        // Level 1's cannon is the measure of one barrel, so the loop must start there. If it has
        // 40 positions, a cannon with 120 counts as 120 / 40 = 3 barrels; a remainder is dropped.
        if (level == 1) oneBarrel = cannon->positions.size();
        ASSERT_GT(oneBarrel, 0u);
        byLevel.push_back({head->positions.size(), cannon->positions.size() / oneBarrel, head->colors.front()});
        engine::Destroy(model);
    }
    // Alpha is dropped before measuring. A change of 0.1 in red alone is too close, while 0.2 is
    // far enough.
    const auto apart = [](const glm::vec4& a, const glm::vec4& b) { return glm::length(glm::vec3(a - b)) > 0.15f; };
    for (size_t i = 0; i < byLevel.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        // Neighbours must differ in both head and colour, and barrels may not drop. The loop
        // further down is looser: one difference of the three is enough.
        if (i > 0) {
            EXPECT_NE(byLevel[i].headVertices, byLevel[i - 1].headVertices) << "the same head as the level below";
            EXPECT_TRUE(apart(byLevel[i].colour, byLevel[i - 1].colour)) << "the colour of the level below";
            EXPECT_GE(byLevel[i].barrels, byLevel[i - 1].barrels);
        }
        // From the eighth level on, where a player spends the long game, no two look alike.
        for (size_t j = 7; j < i; ++j)
            EXPECT_TRUE(byLevel[i].headVertices != byLevel[j].headVertices || byLevel[i].barrels != byLevel[j].barrels ||
                        apart(byLevel[i].colour, byLevel[j].colour))
                << "looks like level " << j + 1;
    }
}
