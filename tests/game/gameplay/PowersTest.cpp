/*
 * Covers the special powers: what they pay, from which planet they are open, where their flights
 * start and end, and how long they take. The powers are launched through SpecialProjectileManager
 * and observed through the impact event that they share with ordinary shots, which passes on the
 * number of fragments knocked off. The first two tests call static rules and need no booted game.
 */
#include "GameplayFixture.h"

#include <set>

#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/SpecialProjectile.h"
#include "game/gameplay/SpecialProjectileManager.h"

using namespace Nimbo;

class GameplayPowers : public testsupport::GameplayFixture {
protected:
    SpecialProjectileManager* powers() const { return SpecialProjectileManager::Instance(); }

    // Real frames from launch to the impact event.
    int FramesToImpact(const std::function<void()>& launch)
    {
        bool hit = false;
        // The subscription is a local, so it ends with this call and the callback cannot outlive
        // the flag it captures.
        auto sub = Projectile::onProjectileImpact.Subscribe([&](int) { hit = true; });
        launch();
        int frames = 0;
        // The limit makes a flight that never lands return 600 and fail the comparison instead of
        // hanging the test.
        while (!hit && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST(GameplayPowerRules, PayoutAndUnlockPlanets)
{
    // Planet index 4 is the fifth planet: 5 times 10 for each of 12 fragments makes 600.
    EXPECT_FLOAT_EQ(SpecialProjectile::Payout(4, 12), 600.f);
    EXPECT_FLOAT_EQ(SpecialProjectile::Payout(0, 0), 0.f);
    const GameSettings defaults;
    struct Case {
        int setting;
        int lockedUpTo; // last locked planet index
    };
    for (const Case& c : {Case{1, -1}, Case{defaults.levelUnlockNuke, 3}, Case{defaults.levelUnlockMeteoriteRain, 12},
                          Case{defaults.levelUnlockLightning, 30}}) {
        // With setting 1 the first planet, index 0, is already open, so there is no locked planet
        // to check.
        if (c.lockedUpTo >= 0) {
            EXPECT_FALSE(SpecialProjectileManager::IsPowerUnlocked(c.lockedUpTo, c.setting));
        }
        EXPECT_TRUE(SpecialProjectileManager::IsPowerUnlocked(c.lockedUpTo + 1, c.setting));
    }
}

TEST(GameplayPowerRules, LightningNeverComesFromBelow)
{
    // A fixed seed makes the draws repeatable. Comparing the whole set also proves that each of
    // the other three sides does come up.
    engine::Random::InitState(5);
    std::set<SideDirection> seen;
    for (int i = 0; i < 300; ++i) seen.insert(SpecialProjectileManager::RandomLightningDirection());
    EXPECT_EQ(seen, (std::set<SideDirection>{SideDirection::LEFT, SideDirection::RIGHT, SideDirection::TOP}));
}

TEST_F(GameplayPowers, NukeOnPlanetFiveKnocksOffItsBlastAndPaysPerFragment)
{
    Boot([](GameAssets&, GameConfig&, GameDatas& d) { d.CurrentPlanetIndex(4); });
    StartPlay();
    std::vector<int> reports;
    std::uint64_t paid = 0;
    const std::uint64_t before = soft();
    auto sub = Projectile::onProjectileImpact.Subscribe([&](int n) {
        reports.push_back(n);
        // Read inside the callback, so the money has to be paid before the event is raised.
        paid = soft() - before;
    });
    powers()->LaunchNuke();
    StepSeconds(3.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_GT(reports[0], 20);
    EXPECT_EQ(paid, static_cast<std::uint64_t>(5 * 10 * reports[0]));
}

TEST_F(GameplayPowers, PathComesFromTheSideAndEndsOnTheSurface)
{
    Boot();
    StartPlay();
    const glm::vec3 c = planet()->node()->position();
    for (SideDirection d : {SideDirection::TOP, SideDirection::LEFT, SideDirection::RIGHT, SideDirection::BOTTOM}) {
        const SpecialProjectilePathPoints path = powers()->GetSpecialProjectilePathPoints(d);
        // The surface lies about 5 from the centre, with some room for the uneven fragments.
        EXPECT_NEAR(glm::length(path.endPoint - c), 5.f, 0.8f);
        EXPECT_NEAR(glm::length(path.startPoint - 2.f * (path.endPoint - c)), 0.f, 1e-4f);
    }
}

TEST_F(GameplayPowers, SpecialFlightsTakeTheSameRealTimeAtDoubleSpeed)
{
    Boot();
    StartPlay();
    const int normal = FramesToImpact([this] { powers()->LaunchMeteorite(); });
    level()->m_isAutoClicking = true;
    engine::Time::timeScale(2.f);
    const int fast = FramesToImpact([this] { powers()->LaunchMeteorite(); });
    // 90 frames are 1.5 seconds. A flight that followed the doubled time scale would land after
    // about 45.
    EXPECT_NEAR(normal, 90, 2);
    EXPECT_NEAR(fast, normal, 1);
}

TEST_F(GameplayPowers, RainLaunchesFourMeteoritesAtOnce)
{
    Boot();
    StartPlay();
    int impacts = 0;
    auto sub = Projectile::onProjectileImpact.Subscribe([&](int) { ++impacts; });
    powers()->LaunchMeteoriteRain();
    // Each meteorite raises its own event, and all four have to land within 72 frames.
    StepSeconds(1.2);
    EXPECT_EQ(impacts, 4);
}
