/*
 * Explodes shots at chosen points and checks the damage, the money and the reported count. ShotAt
 * builds a shot without a turret or a flight, so a test decides where it goes off, and Explode
 * does its work before it returns. One mode damages the fragments around and knocks off the
 * nearest, the other knocks off whatever is in its radius. Both report through the static impact
 * event, which the fixture collects in reports.
 */
#include "GameplayFixture.h"

#include "engine/gfx/WorldText.h"
#include "engine/physics/Physics.h"
#include "engine/sdk/FloatingNumbers.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/Projectile.h"

using namespace Nimbo;

class GameplayProjectile : public testsupport::GameplayFixture {
protected:
    Projectile* ShotAt(const glm::vec3& at, int level)
    {
        engine::Node* n = engine::Node::Create("Shot");
        n->SetPosition(at);
        auto* p = n->AddComponent<Projectile>();
        p->Init(level, false, false);
        // No turret fired this shot, so the planet it is to damage is set by hand.
        p->planet.reset(planet());
        return p;
    }

    std::vector<PlanetPart*> Within(const glm::vec3& at, float radius)
    {
        std::vector<PlanetPart*> out;
        // Measured to the middle of a fragment, unlike a physics overlap, which finds one by its
        // collider.
        for (PlanetPart* part : planet()->m_inactiveFragments)
            if (glm::length(part->node()->position() - at) <= radius) out.push_back(part);
        return out;
    }

    std::vector<int> reports;
    // Declared after reports, so it is destroyed first and the callback cannot write to a list
    // that is gone.
    engine::Subscription sub = Projectile::onProjectileImpact.Subscribe([this](int n) { reports.push_back(n); });
};

TEST_F(GameplayProjectile, NearestFirstDamagesAroundThenKnocksOffTheNearest)
{
    Boot([](GameAssets&, GameConfig&, GameDatas& d) { d.CurrentPlanetIndex(2); }); // life 6
    PlanetPart* aimed = planet()->m_inactiveFragments.front();
    const glm::vec3 at = aimed->node()->position();
    const std::uint64_t before = soft();

    ShotAt(at, 3)->Explode(false, 1.f, 1);
    // A level 3 shot takes 3 of the 6 lives. Nothing comes off, yet the event is raised with 0 and
    // the full money is paid.
    ASSERT_EQ(reports, std::vector<int>{0});
    EXPECT_EQ(soft() - before, static_cast<std::uint64_t>(app->m_gameConfig->game.moneyFromProjectile[2]));
    const std::vector<PlanetPart*> hurt = Within(at, 1.5f);
    ASSERT_GT(hurt.size(), 3u);
    for (PlanetPart* p : hurt) EXPECT_EQ(p->m_lifePoint, 3);

    // The same shot again takes the aimed fragment from 3 to 0. Its neighbours also have 3 left
    // but keep them, so a shot that knocks off its one fragment does no damage around it.
    ShotAt(at, 3)->Explode(false, 1.f, 1);
    EXPECT_EQ(reports.back(), 1);
    EXPECT_TRUE(aimed->rb->useGravity());
    EXPECT_EQ(aimed->node()->layer, GameplayLayers::PlanetPartExploding());
    int stillThree = 0;
    for (PlanetPart* p : hurt) stillThree += p != aimed && p->m_lifePoint == 3;
    // The aimed fragment is itself in hurt, hence one less.
    EXPECT_EQ(stillThree, static_cast<int>(hurt.size()) - 1);
    // Knocked off: pushed straight out from the centre.
    const glm::vec3 out = glm::normalize(at - planet()->node()->position());
    EXPECT_GT(glm::dot(glm::normalize(aimed->rb->velocity()), out), 0.99f);
}

TEST_F(GameplayProjectile, AreaModeKnocksOffAnyLifeAndTheTargetUncounted)
{
    Boot([](GameAssets&, GameConfig&, GameDatas& d) { d.CurrentPlanetIndex(40); }); // life 556
    const std::vector<PlanetPart*>& parts = planet()->m_inactiveFragments;
    PlanetPart* centre = parts.front();
    const glm::vec3 at = centre->node()->position();
    PlanetPart* far = nullptr;
    for (PlanetPart* p : parts)
        if (glm::length(p->node()->position() - at) > 4.f) far = p;
    ASSERT_NE(far, nullptr);
    Projectile* shot = ShotAt(at, 1);
    shot->planetPartTarget.reset(far);
    // Counted before the explosion, because knocked-off fragments change layer and this mask would
    // no longer find them.
    const auto expected = engine::physics::Physics::OverlapSphere(
        at, 1.2f, engine::physics::LayerMask::Of(GameplayLayers::PlanetPart()));
    shot->Explode(true, 1.2f, 1);
    ASSERT_EQ(reports.size(), 1u);
    // The target comes off as well but is left out of the count, so the report equals the overlap
    // alone.
    EXPECT_EQ(reports[0], static_cast<int>(expected.size()));
    EXPECT_GE(reports[0], 1);
    EXPECT_TRUE(centre->rb->useGravity());
    EXPECT_TRUE(far->rb->useGravity());
}

TEST_F(GameplayProjectile, AShotThatKnocksOffNothingStillPaysAndReportsZero)
{
    Boot();
    const std::uint64_t before = soft();
    // Far above the planet, where no fragment is in reach.
    ShotAt({0.f, 50.f, 0.f}, 2)->Explode(false, 1.f, 1);
    EXPECT_EQ(reports, std::vector<int>{0});
    EXPECT_EQ(soft() - before, static_cast<std::uint64_t>(app->m_gameConfig->game.moneyFromProjectile[1]));
}

TEST_F(GameplayProjectile, MoneyAtHitsFloatsUpFromTheHitWithTheAmountPaid)
{
    Boot();
    const engine::Template& number = app->m_gameAssets->moneyWonNumber;
    const std::size_t pooledBefore = engine::sdk::FloatingNumber::IdleCount(number);
    const glm::vec3 at(0.f, 50.f, 0.f);
    level()->globalMoneyMultiplier = 2.f;
    ShotAt(at, 3)->Explode(false, 1.f, 1);
    // With exactly one number showing, the search below cannot pick up another.
    ASSERT_EQ(engine::sdk::FloatingNumber::ShowingCount(number), 1u);
    auto* shown = harness->FindObject<engine::sdk::FloatingNumber>();
    ASSERT_NE(shown, nullptr);
    // Level 3 takes entry 2 of the table, doubled by the multiplier, and the text shows the amount
    // after doubling.
    const int paid = 2 * app->m_gameConfig->game.moneyFromProjectile[2];
    EXPECT_EQ(shown->GetComponent<engine::gfx::WorldText>()->text, "+" + std::to_string(paid));
    EXPECT_NEAR(glm::length(shown->node()->position() - at), 0.f, 1e-3f);
    StepSeconds(0.5);
    EXPECT_GT(shown->node()->position().y, at.y + 0.5f);
    // Together with the half second before, 1.1 seconds have passed and the number has run its
    // course.
    StepSeconds(0.6);
    EXPECT_EQ(engine::sdk::FloatingNumber::ShowingCount(number), 0u);
    EXPECT_GT(pooledBefore, 0u) << "money numbers are built with the level";
    EXPECT_EQ(engine::sdk::FloatingNumber::IdleCount(number), pooledBefore) << "back in the pool it came from";
}
