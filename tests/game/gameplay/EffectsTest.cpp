/*
 * Exercises the small visual helpers on bare nodes: keyed effects, colour shifts, a link stretched
 * between two nodes and a follower that outlives its target. Each test builds its own nodes, sets
 * the helper's fields directly, then calls it or steps a frame and reads back the colours,
 * transforms or child count. Helpers that work in their update need that step before the result
 * can be read.
 */
#include "support/EngineFixture.h"

#include <glm/geometric.hpp>

#include "engine/gfx/ParticleSystem.h"
#include "engine/runtime/Systems.h"
#include "game/gameplay/FollowingUtility.h"
#include "game/render/CylinderLink.h"
#include "game/render/FXColorChanger.h"
#include "game/render/FxSpawner.h"

using namespace Nimbo;

class GameplayEffects : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        // The base goes first because InstallSystems is handed the engine that the base fixture
        // holds.
        EngineFixture::SetUp();
        engine::platform::InstallSystems(engine);
    }
};

TEST_F(GameplayEffects, FxSpawnerPlaysListedKeysOnly)
{
    FxSpawner::PlayEffect("spark", {0.f, 0.f, 0.f}); // no instance: nothing
    auto* spawner = engine::Node::Create("Spawner")->AddComponent<FxSpawner>();
    spawner->keys = {"spark"};
    spawner->effects = {engine::Template("Spark", [](engine::Node& n) {
        auto* ps = n.AddComponent<engine::gfx::ParticleSystem>();
        // With automatic play off, the isPlaying check below shows that PlayEffect itself started
        // the system.
        ps->main.playOnAwake = false;
        ps->main.looping = false;
        // Emission and the last particle are over after about 0.2 seconds, well inside the one
        // second stepped at the end.
        ps->main.duration = 0.1f;
        ps->main.startLifetime = 0.1f;
    })};
    Step();
    // A key that is not in the list must leave no node behind.
    FxSpawner::PlayEffect("nope", {1.f, 2.f, 3.f});
    EXPECT_EQ(spawner->node()->childCount(), 0u);
    FxSpawner::PlayEffect("spark", {1.f, 2.f, 3.f});
    ASSERT_EQ(spawner->node()->childCount(), 1u);
    engine::Node* fx = spawner->node()->child(0);
    EXPECT_EQ(fx->position(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_TRUE(fx->GetComponent<engine::gfx::ParticleSystem>()->isPlaying());
    StepSeconds(1.f);
    EXPECT_EQ(spawner->node()->childCount(), 0u); // gone once stopped
}

TEST_F(GameplayEffects, ColourChangerKeepsAlphaAndShiftsOnlyTheHue)
{
    engine::Node* n = engine::Node::Create("Fx");
    auto* ps = n->AddComponent<engine::gfx::ParticleSystem>();
    ps->main.startColor = {1.f, 0.5f, 0.5f, 0.4f}; // hue 0, saturation 0.5, value 1
    ps->colorOverLifetime.keys = {{0.f, {0.8f, 0.4f, 0.4f, 1.f}}};
    auto* changer = n->AddComponent<FXColorChanger>();
    changer->m_fxList = {ps};
    changer->ShiftHue({0.f, 0.f, 1.f, 1.f}); // blue
    // Hue moves from red to blue while saturation 0.5 and value 1 stay, so (1, 0.5, 0.5) becomes
    // (0.5, 0.5, 1). The key has value 0.8 and becomes (0.4, 0.4, 0.8). Each keeps its own alpha.
    EXPECT_NEAR(glm::length(glm::vec4(0.5f, 0.5f, 1.f, 0.4f) - ps->main.startColor), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec4(0.4f, 0.4f, 0.8f, 1.f) - ps->colorOverLifetime.keys[0].color), 0.f, 1e-4f);
    // Unlike ShiftHue this replaces red, green and blue outright, but the alpha stays 0.4 although
    // 1 is passed.
    changer->ChangeColor({0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(ps->main.startColor, glm::vec4(0.f, 1.f, 0.f, 0.4f));
}

TEST_F(GameplayEffects, CylinderLinkStretchesBetweenItsEnds)
{
    engine::Node* a = engine::Node::Create("A");
    engine::Node* b = engine::Node::Create("B");
    a->SetPosition({0.f, 0.f, 0.f});
    b->SetPosition({4.f, 0.f, 0.f});
    auto* link = engine::Node::Create("Link")->AddComponent<CylinderLink>();
    link->m_tfmFrom.reset(a);
    link->m_tfmTo.reset(b);
    Step();
    EXPECT_NEAR(glm::length(link->node()->position() - glm::vec3(2.f, 0.f, 0.f)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::dot(link->node()->up(), glm::vec3(1.f, 0.f, 0.f)), 1.f, 1e-5f);
    // The scale is half the distance between the ends: 4 apart gives 2.
    EXPECT_NEAR(link->node()->localScale().y, 2.f, 1e-5f);
}

TEST_F(GameplayEffects, FollowingUtilityTracksItsNodeThenStaysPut)
{
    engine::Node* n = engine::Node::Create("Target");
    n->SetPosition({1.f, 2.f, 3.f});
    FollowingUtility follow(n, {0.f, 1.f, 0.f});
    n->SetPosition({5.f, 0.f, 0.f});
    EXPECT_EQ(follow.GetPosition(), glm::vec3(5.f, 1.f, 0.f));
    // With the target gone, the answer must remain its last position plus the offset: (5, 0, 0) +
    // (0, 1, 0) = (5, 1, 0).
    engine::Destroy(n);
    Step();
    EXPECT_EQ(follow.GetPosition(), glm::vec3(5.f, 1.f, 0.f));
    FollowingUtility fixed(glm::vec3(7.f));
    EXPECT_EQ(fixed.GetPosition(), glm::vec3(7.f));
}
