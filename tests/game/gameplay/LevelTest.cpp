/*
 * Tests a level in a running scene: which planet it spawns, how taps and timed boosts change its
 * speed and multipliers, and which camera is live. Most tests boot the fixture, start play where
 * the case needs it, act on the level or the input, and step time before reading the outcome. Game
 * speed is the engine's global time scale, so real seconds and game seconds differ in many of
 * these checks, and the step lengths are chosen with that in mind.
 */
#include "GameplayFixture.h"

#include "engine/gfx/VirtualCamera.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/Collectible.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/Turret.h"

using namespace Nimbo;
using engine::Time;
using engine::input::Input;

class GameplayLevel : public testsupport::GameplayFixture {
protected:
    void Tap()
    {
        Input::PointerDown(5, {270.f, 900.f});
        Input::PointerUp(5, {270.f, 900.f});
        Step(2); // begins, then ends
    }
};

TEST(GameplayPlanetPartLife, LifePointsGrowWithThePlanetIndex)
{
    // The growth is uneven, from 6 to 11 and then from 11 to 15, so exact values are listed.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 3}, {2, 6}, {3, 11}, {4, 15}, {7, 34}, {9, 50}, {99, 2512}};
    for (const auto& [index, life] : cases) EXPECT_EQ(PlanetPart::LifePointsForPlanet(index), life) << index;
}

TEST_F(GameplayLevel, FirstPlanetIsTheFirstTemplateWithFullLifeFragments)
{
    Boot();
    ASSERT_EQ(app->m_gameAssets->planets.size(), 10u);
    EXPECT_EQ(planet()->node()->name(), app->m_gameAssets->planets[0].name());
    // One fragment is left out of the total: 101 in the list make a total of 100.
    EXPECT_EQ(planet()->totalFragmentAmount, static_cast<int>(planet()->m_inactiveFragments.size()) - 1);
    EXPECT_EQ(planet()->node()->localScale(), glm::vec3(10.f));
    for (PlanetPart* p : planet()->m_inactiveFragments) ASSERT_EQ(p->m_lifePoint, 1);
    ASSERT_NE(planet()->m_objectToDiscover, nullptr);
}

TEST_F(GameplayLevel, PlanetIndexWrapsOverTheTemplatesWhileLifeFollowsTheIndex)
{
    // With ten templates, index 12 wraps to template 2, while the life points are still those of
    // planet 12.
    Boot([](GameAssets&, GameConfig&, GameDatas& d) { d.CurrentPlanetIndex(12); });
    EXPECT_EQ(planet()->node()->name(), app->m_gameAssets->planets[2].name());
    EXPECT_EQ(planet()->m_inactiveFragments.front()->m_lifePoint, PlanetPart::LifePointsForPlanet(12));
    EXPECT_EQ(planet()->m_objectToDiscover->name(), app->m_gameAssets->objectsAtCenterOfPlanets[2].name());
}

TEST_F(GameplayLevel, TapsRaiseTheSpeedAndItDecaysBackToOne)
{
    Boot();
    StartPlay();
    level()->m_increaseFireRateTimer = 10.f; // no decay while tapping
    for (int i = 0; i < 10; ++i) Tap();
    // Each tap adds 0.05, so ten taps give 1 + 0.5.
    EXPECT_NEAR(Time::timeScale(), 1.5f, 1e-4f);
    for (int i = 0; i < 15; ++i) Tap();
    // Fifteen more taps would make 2.25; the speed stops at 2.
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.f);

    // Decay: 0.05 per 0.5 s of game time, back to exactly 1.
    level()->m_increaseFireRateTimer = 0.5f;
    StepSeconds(0.3); // 0.6 s of game time at speed 2: one step
    EXPECT_NEAR(Time::timeScale(), 1.95f, 1e-4f);
    // The 19 steps left from 1.95 take 9.5 s of game time, which is less than that in real time,
    // so 15 s is ample. The rest of the wait shows that the speed does not fall below 1.
    StepSeconds(15.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(GameplayLevel, TapHapticsKeepTheGlobalInterval)
{
    Boot();
    StartPlay();
    engine::sdk::Haptics::ClearHistory();
    Tap();
    // A tap itself takes two frames, so they are taken off the wait to put the presses 0.1 s
    // apart.
    StepSeconds(0.1 - 2.0 / 60.0);
    Tap(); // 0.1 s later: too soon
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::LightImpact), 1u);
    StepSeconds(0.25);
    Tap();
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::LightImpact), 2u);
}

TEST_F(GameplayLevel, AutoClickIgnoresTapsReachesTwoAndEndsAtOne)
{
    Boot();
    StartPlay();
    level()->ActivateAutoClickForDuration(2.f);
    // Twenty frames at 0.05 each take the speed from 1 to 2.
    Step(20);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.f);
    // Lowered by hand so that there is room to rise. The two frames inside `Tap` give 1.6, and a
    // tap that counted would make it 1.65.
    Time::timeScale(1.5f);
    Tap();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.6f); // two frames of the boost, no tap
    // Eight frames are enough to get from 1.6 back to 2.
    Step(10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.f);
    StepSeconds(2.1);
    EXPECT_FALSE(level()->m_isAutoClicking);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(GameplayLevel, FireRateAndMoneyBoostsLastTheirRealTime)
{
    Boot();
    StartPlay();
    level()->ActivateFireRateMultForDuration(1.f);
    level()->ActivateMoneyMultForDuration(1.f);
    Step();
    EXPECT_FLOAT_EQ(level()->globalTurretFireRateMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(level()->globalMoneyMultiplier, 2.f);
    Time::timeScale(2.f); // game speed does not shorten them
    // About 0.92 s of real time has passed by now, but some 1.8 s of game time, so a boost timed
    // by the game clock would already be over.
    StepSeconds(0.9);
    EXPECT_FLOAT_EQ(level()->globalMoneyMultiplier, 2.f);
    // Brings the real time to about 1.07 s, just past the one second asked for.
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(level()->globalTurretFireRateMultiplier, 1.f);
    EXPECT_FLOAT_EQ(level()->globalMoneyMultiplier, 1.f);
}

TEST_F(GameplayLevel, PhaseCamerasGoLiveOneAtATime)
{
    Boot();
    EXPECT_EQ(level()->m_startVirtualCamera->priority(), 10);
    StartPlay();
    EXPECT_EQ(level()->m_levelVirtualCamera->priority(), 10);
    EXPECT_EQ(level()->m_startVirtualCamera->priority(), 0);
    EXPECT_EQ(engine::gfx::VirtualCamera::Live(), level()->m_levelVirtualCamera);
    level()->OnLevelEnd(true);
    EXPECT_EQ(engine::gfx::VirtualCamera::Live(), level()->m_levelWonVirtualCamera);
    EXPECT_EQ(level()->m_levelVirtualCamera->priority(), 0);
    int live = 0;
    // The comparison adds 1 for each camera at priority 10. Exactly one may have it, or the live
    // camera would not be decided by priority.
    for (auto* cam : engine::gfx::VirtualCamera::AllEnabled()) live += cam->priority() == 10;
    EXPECT_EQ(live, 1);
}

TEST_F(GameplayLevel, CollectiblesAddToTheLevelAndTheFinisherSwitchesState)
{
    Boot();
    // The event is raised by hand, without a coin in the scene, and each call counts as one.
    CollectibleSoftCurrency::onSoftCurrencyCollected.Invoke();
    CollectibleSoftCurrency::onSoftCurrencyCollected.Invoke();
    EXPECT_EQ(level()->softCurrencyCollected, 2);
    level()->StartFinisher();
    EXPECT_EQ(gm->gameState(), GameManager::GameState::InFinisher);
    EXPECT_EQ(engine::gfx::VirtualCamera::Live(), level()->m_finisherVirtualCamera);
}

TEST_F(GameplayLevel, ANewPlanetReplacesOneThatIsStillGrowing)
{
    Boot();
    auto planetsUnderLevel = [this] {
        int n = 0;
        // The search includes inactive nodes, and the `IsAlive` check leaves out planets that are
        // already destroyed but still found.
        for (Planet* p : level()->node()->GetComponentsInChildren<Planet>(true)) n += p->IsAlive() ? 1 : 0;
        return n;
    };
    // The second spawn comes in the same frame, half-way through the growth,
    // and just after it, during the settling punch.
    for (double after : {0.0, 0.25, 0.55}) {
        SCOPED_TRACE(after);
        level()->SpawnNewPlanet();
        StepSeconds(after);
        level()->SpawnNewPlanet();
        StepSeconds(1.2);
        EXPECT_EQ(planetsUnderLevel(), 1);
        ASSERT_NE(planet(), nullptr);
        // The full scale shows that the replaced planet's growth did not carry over and that the
        // new one finished its own.
        EXPECT_EQ(planet()->node()->localScale(), glm::vec3(10.f));
    }
}

TEST_F(GameplayLevel, AReloadedLevelShowsItsOwnStartCamera)
{
    Boot();
    StartPlay();
    // Kept only to be compared, since the reload destroys this level.
    Nimbo::Level* before = level();
    gm->LoadLevelWithIndex(0); // the home button's path: the level and its cameras go
    Step(2);
    // The wait asks for a different level that already has its planet, so the old level cannot
    // satisfy it.
    ASSERT_TRUE(harness->StepUntil([this, before] { return level() && level() != before && planet(); }, 5.0));
    EXPECT_EQ(engine::gfx::VirtualCamera::Live(), level()->m_startVirtualCamera);
    int live = 0;
    for (auto* cam : engine::gfx::VirtualCamera::AllEnabled()) live += cam->priority() == 10;
    EXPECT_EQ(live, 1);
}
