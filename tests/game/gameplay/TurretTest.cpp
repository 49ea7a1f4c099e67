/*
 * Checks when turrets fire, what each hit pays, how they look while charging or sped up, and how
 * their shots are pooled. Each test boots a game and most start play; a turret is put on the merge
 * grid and frames are stepped while shotCount, the money balance or the pool counters are watched.
 * Money is measured inside the impact event, as the difference from the balance at the previous
 * hit. Game speed is the global time scale, while the stepped frames count real time.
 */
#include "GameplayFixture.h"

#include <algorithm>

#include "engine/core/InstancePool.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/WorldText.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/Turret.h"
#include "game/render/InstancedRenderer.h"

using namespace Nimbo;
using engine::Time;

class GameplayTurret : public testsupport::GameplayFixture {
protected:
    // Spawns, steps one frame, then returns the turret on the first spawn tile holding an object
    // of that level, or null if there is none. An equal turret placed earlier may be the one
    // returned.
    Turret* PlaceTurret(int level)
    {
        area()->ForceSpawn(level);
        Step();
        for (MergeTile* t : area()->SpawnTiles())
            if (t->currentObject && t->currentMergeLevel == level) return t->currentObject->GetComponent<Turret>();
        return nullptr;
    }

    // Real seconds between consecutive shots, over a few shots.
    std::vector<double> ShotIntervals(Turret* t, int shots)
    {
        // Times at which the counter was seen to change. N times give N - 1 intervals, so asking
        // for 4 shots returns 3, and fewer come back if 20 s run out.
        std::vector<double> at;
        int seen = t->shotCount();
        for (int frame = 0; frame < 60 * 20 && static_cast<int>(at.size()) < shots; ++frame) {
            Step();
            if (t->shotCount() != seen) {
                seen = t->shotCount();
                at.push_back(static_cast<double>(frame) / 60.0);
            }
        }
        std::vector<double> out;
        for (size_t i = 1; i < at.size(); ++i) out.push_back(at[i] - at[i - 1]);
        return out;
    }
};

TEST_F(GameplayTurret, ShotIntervalFollowsGameSpeedAndTheFireRateBoost)
{
    Boot();
    StartPlay();
    Turret* t = PlaceTurret(1);
    ASSERT_NE(t, nullptr);
    // Despite its name this is the length of a cycle in seconds, so 1 means one shot a second at
    // normal speed.
    t->m_fireRate = 1.f;
    const double frame = 1.0 / 60.0;
    struct Case {
        float speed;
        bool boost;
        double interval;
    };
    // Speed 2 halves the second to 0.5 and the boost halves it again to 0.25. The boosted case
    // comes last because the boost lasts 30 s and would shorten the cycles of a case after it.
    for (const Case& c : {Case{1.f, false, 1.0}, Case{2.f, false, 0.5}, Case{2.f, true, 0.25}}) {
        if (c.boost) level()->ActivateFireRateMultForDuration(30.f);
        level()->m_isAutoClicking = true; // holds the speed: no decay
        Time::timeScale(c.speed);
        ShotIntervals(t, 2); // let the running cycle finish
        for (double i : ShotIntervals(t, 4)) {
            // Shots are seen only at whole frames. For a 1 s cycle the bounds are about 0.992 s
            // and 1.058 s, looser above since a cycle can run late by a few frames.
            EXPECT_GE(i, c.interval - frame * 0.5) << c.speed;
            EXPECT_LE(i, c.interval + 3.5 * frame) << c.speed;
        }
    }
}

TEST_F(GameplayTurret, ChargePoseRisesOverTheChargeAndFallsOverTheRelease)
{
    Boot();
    StartPlay();
    Turret* t = PlaceTurret(1);
    t->m_fireRate = 1.f;
    const int start = t->shotCount();
    // Waits for a change in the shot count, so that the times below start from a known point in
    // the cycle.
    ASSERT_TRUE(harness->StepUntil([&] { return t->shotCount() != start; }, 12.0));
    // Half of a 0.85 s charge. The next step covers the other half plus 0.075 s, half of a 0.15 s
    // release; charge and release together fill the 1 s cycle.
    StepSeconds(0.425);
    EXPECT_NEAR(t->m_cannonMesh->GetBlendShapeWeight(0), 0.5f, 0.04f);
    StepSeconds(0.425 + 0.075);
    // The tolerance is wider because the release is quick: one frame of 1/60 s is about 0.11 of
    // it, against 0.02 of the charge.
    EXPECT_NEAR(t->m_cannonMesh->GetBlendShapeWeight(0), 0.5f, 0.15f);
}

TEST_F(GameplayTurret, HoldsFireOutOfPlayAndWhileThePlanetIsGoneOrDying)
{
    Boot();
    Turret* t = PlaceTurret(1);
    StepSeconds(3.0); // in the menu
    EXPECT_EQ(t->shotCount(), 0);
    StartPlay();
    ASSERT_TRUE(harness->StepUntil([&] { return t->shotCount() > 0; }, 8.0));
    planet()->isDestroyed = true;
    StepSeconds(2.5); // a running cycle may finish, none starts
    const int shots = t->shotCount();
    StepSeconds(3.0);
    EXPECT_EQ(t->shotCount(), shots);
    // Cleared so that the missing planet alone has to hold the fire in the next part.
    planet()->isDestroyed = false;
    level()->SpawnNewPlanet(); // no current planet while the next one grows
    const int before = t->shotCount();
    // Kept below the half second the next planet needs to grow, so planet() is still null at the
    // end.
    StepSeconds(0.45);
    // One more shot is allowed for a cycle that was already running.
    EXPECT_LE(t->shotCount(), before + 1);
    EXPECT_EQ(planet(), nullptr);
}

TEST_F(GameplayTurret, EveryShotPaysItsLevelTimesTheMoneyMultiplier)
{
    Boot();
    StartPlay();
    Turret* t = PlaceTurret(3);
    // The table counts from 0, so level 3 is at index 2.
    const int perShot = app->m_gameConfig->game.moneyFromProjectile[2];
    std::vector<std::uint64_t> paid;
    std::uint64_t last = soft();
    // The balance must already include the hit when the event is raised, otherwise each difference
    // would show the payment of the hit before.
    auto sub = Projectile::onProjectileImpact.Subscribe([&](int) {
        paid.push_back(soft() - last);
        last = soft();
    });
    ASSERT_TRUE(harness->StepUntil([&] { return paid.size() >= 2; }, 20.0));
    for (auto p : paid) EXPECT_EQ(p, static_cast<std::uint64_t>(perShot));
    const float perSecond = t->GetMoneyGeneratedPerSecond();
    EXPECT_NEAR(perSecond, static_cast<float>(perShot) / t->m_fireRate, 1e-3f);
    level()->ActivateMoneyMultForDuration(30.f);
    Step();
    // Drops the hits paid at the plain rate, so that only those landing under the boost are
    // compared.
    paid.clear();
    ASSERT_TRUE(harness->StepUntil([&] { return paid.size() >= 2; }, 20.0));
    for (auto p : paid) EXPECT_EQ(p, static_cast<std::uint64_t>(2 * perShot));
    // Both rates leave the temporary money boost out, though each hit now pays double.
    EXPECT_FLOAT_EQ(t->GetMoneyGeneratedPerSecond(), perSecond);
    EXPECT_FLOAT_EQ(t->GetFixedMoneyGeneratedPerSecond(), static_cast<float>(perShot) / t->m_fireRate);
}

TEST_F(GameplayTurret, GlowLeavesOnceTheSpeedIsBackToOne)
{
    Boot();
    StartPlay();
    Turret* t = PlaceTurret(1);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->m_instancedRenderer, nullptr);
    // What the renderer draws: its override, else the shared material's value.
    auto drawn = [t] {
        engine::gfx::MaterialPropertyBlock block;
        engine::gfx::MeshRenderer* r = t->m_instancedRenderer->attachedRenderer.front().get();
        r->GetPropertyBlock(block);
        return block.HasProperty("_HighlightValue") ? block.GetFloat("_HighlightValue")
                                                    : r->sharedMaterial->GetFloat("_HighlightValue");
    };
    // Full speed after the auto-click boost; one tap's worth left while taps decay.
    for (float speed : {2.f, 1.05f}) {
        SCOPED_TRACE(speed);
        Time::timeScale(speed);
        Step(2);
        // The highlight is the speed above 1, so 1.05 gives 0.05.
        EXPECT_NEAR(drawn(), speed - 1.f, 1e-5f);
        Time::timeScale(1.f);
        Step(2);
        // Compared exactly, since even a small remainder such as the 0.05 of one tap would leave
        // the turret glowing.
        EXPECT_EQ(drawn(), 0.f);
    }
}

TEST_F(GameplayTurret, LevelReadsOnABadgeOverTheTileFront)
{
    Boot();
    area()->TrySpawnNewObjectWithForcedLevel(4);
    Step(2);
    const Turret* turret = harness->FindObject<Turret>();
    ASSERT_NE(turret, nullptr);
    const engine::gfx::WorldText* label = turret->m_levelLabel;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "4");
    EXPECT_GT(label->backingColor.a, 0.8f);
    EXPECT_TRUE(label->drawOnTop);
    // Between the turret and the camera, low over its tile.
    const glm::vec3 eye = engine::gfx::Camera::main()->node()->position();
    // Nearer the eye than the turret, so the turret does not stand in front of its own level.
    EXPECT_LT(glm::distance(label->node()->position(), eye), glm::distance(turret->node()->position(), eye));
    EXPECT_LT(label->node()->position().y - turret->node()->position().y, 1.f);
}

TEST_F(GameplayTurret, ShotsAndImpactsAreReusedAndALevelReloadBringsThemAllBack)
{
    Boot();
    StartPlay();
    Turret* t = PlaceTurret(3);
    ASSERT_NE(t, nullptr);
    // A shot every 0.3 s brings thirty landings in roughly ten seconds, well inside the 30 s
    // limit.
    t->m_fireRate = 0.3f;
    // Both pool references are read again after the level reload, so the pools have to outlive the
    // level.
    engine::InstancePool& shots = engine::PoolOf(t->m_projectile);
    // Spawned only to read which impact template a shot carries, and released before the idle
    // counts are taken, since a live probe would make them one short.
    engine::Node* probe = engine::Spawn(t->m_projectile);
    const engine::Template impact = probe->GetComponent<Projectile>()->m_impactParticles;
    engine::Release(probe);
    engine::InstancePool& impacts = engine::PoolOf(impact);
    EXPECT_GE(impacts.idleCount(), Turret::kShotsBuiltAhead) << "each shot built ahead has its impact";
    EXPECT_GE(shots.idleCount(), Turret::kShotsBuiltAhead) << "built with the turret, before it fires";
    const int perShot = app->m_gameConfig->game.moneyFromProjectile[2];
    int landed = 0;
    std::uint64_t last = soft();
    auto sub = Projectile::onProjectileImpact.Subscribe([&](int) {
        // A reused shot pays like the first one did.
        EXPECT_EQ(soft() - last, static_cast<std::uint64_t>(perShot));
        last = soft();
        ++landed;
    });
    int mostShots = 0, mostImpacts = 0;
    // The condition runs as frames are stepped, so it also samples how many shots and impacts are
    // out at the same time.
    ASSERT_TRUE(harness->StepUntil([&] {
        mostShots = std::max(mostShots, shots.liveCount());
        mostImpacts = std::max(mostImpacts, impacts.liveCount());
        return landed >= 30;
    }, 30.0));
    // Over thirty firings (the first planet has pieces for them), never more built than were out at once.
    EXPECT_EQ(shots.builtCount(), std::max(mostShots, Turret::kShotsBuiltAhead));
    EXPECT_EQ(impacts.builtCount(), std::max(mostImpacts, shots.builtCount())) << "one with each shot, more only if more land at once";
    EXPECT_LE(mostShots, 4);

    // Shots in the air when the level goes land with it and come back.
    ASSERT_TRUE(harness->StepUntil([&] { return shots.liveCount() > 0; }, 5.0));
    // Stops new shots, so that those already in the air are what the reload has to bring back.
    t->CanShoot(false);
    Nimbo::Level* before = level();
    gm->LoadLevelWithIndex(0);
    // The old pointer is only compared. Waiting for the planet too makes sure the new level is
    // ready.
    ASSERT_TRUE(harness->StepUntil([this, before] { return level() && level() != before && planet(); }, 5.0));
    StepSeconds(1.0);
    EXPECT_EQ(shots.liveCount(), 0);
    EXPECT_EQ(impacts.liveCount(), 0);
}

TEST_F(GameplayTurret, TurretsComingAndGoingBuildShotsOnlyForThoseOnTheBoard)
{
    Boot();
    engine::Template shot;
    for (int round = 0; round < 12; ++round) {
        tile(0)->SpawnNewObject(1);
        Step();
        const Turret* t = tile(0)->currentObject ? tile(0)->currentObject->GetComponent<Turret>() : nullptr;
        ASSERT_NE(t, nullptr);
        // Copied out because the turret goes with the tile's reset, while its template is still
        // needed to find the pool.
        shot = t->m_projectile;
        tile(0)->ResetTile();
        Step();
    }
    // Twelve turrets came and went one after another, so each has to take over the shots its
    // predecessor gave back.
    EXPECT_EQ(engine::PoolOf(shot).builtCount(), Turret::kShotsBuiltAhead) << "one turret at a time needs no more";
    tile(0)->SpawnNewObject(1);
    tile(1)->SpawnNewObject(1);
    Step();
    // Two turrets at once cannot share a stock, so the second one adds its own.
    EXPECT_EQ(engine::PoolOf(shot).builtCount(), 2 * Turret::kShotsBuiltAhead);
}
