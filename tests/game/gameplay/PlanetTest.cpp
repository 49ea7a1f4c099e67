/*
 * Checks how a planet hands out targets, measures its destruction, bursts and makes way for the
 * next one. The tests boot a game through the shared fixture, call the planet directly or start
 * its destruction coroutine, then step frames and read the fragments' state. Fragments begin in
 * m_inactiveFragments and leave that list during the burst, so code that follows them afterwards
 * goes through their containers or through pointers saved earlier. Play has to be started before
 * the destruction sequence is run.
 */
#include "GameplayFixture.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/gfx/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/sdk/Analytics.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/gameplay/PlanetPart.h"

using namespace Nimbo;

class GameplayPlanet : public testsupport::GameplayFixture {};

TEST_F(GameplayPlanet, TargetChoiceMarksEachFragmentOnce)
{
    Boot();
    Planet* p = planet();
    const glm::vec3 aim = p->node()->position() + glm::vec3(0.f, 0.f, -6.f);
    // The call also marks the fragment it returns, which is why repeating it with the same aim
    // gives a different one.
    engine::Node* first = p->GetClosestFragmentPosition(aim);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetComponent<PlanetPart>()->isCibled);
    // The nearest one to the aim, by world distance.
    for (PlanetPart* part : p->m_inactiveFragments)
        ASSERT_GE(glm::length(part->node()->position() - aim) + 1e-4f, glm::length(first->position() - aim));
    engine::Node* second = p->GetClosestFragmentPosition(aim);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Once every attached fragment has been a target, the nearest is aimed at
    // again rather than the planet being left unfinishable.
    for (PlanetPart* part : p->m_inactiveFragments) part->isCibled = true;
    // With every fragment marked, the marks no longer decide, and the nearest is again the first
    // one found.
    EXPECT_EQ(p->GetClosestFragmentPosition(aim), first);
    // Knocked-off fragments are never targets; an empty planet gives none.
    for (PlanetPart* part : p->m_inactiveFragments) part->Detach();
    EXPECT_EQ(p->GetClosestFragmentPosition(aim), nullptr);
}

TEST_F(GameplayPlanet, DestructionShareReachesOneAtTheRequiredShare)
{
    for (float required : {0.7f, 0.9f}) {
        // The share is set while booting, so each value needs its own boot.
        Boot([required](GameAssets&, GameConfig& c, GameDatas&) { c.game.percentageOfDestructionRequired = required; });
        const int n = planet()->totalFragmentAmount;
        EXPECT_EQ(n, 199);
        EXPECT_FLOAT_EQ(planet()->DestructionShareOf(0), 0.f);
        // For 199 fragments, 0.7 gives 139.3 and so 140 needed, and 0.9 gives 179.1 and so 180.
        // Taking 1e-3 off keeps float noise on a whole product from adding a fragment.
        const int needed = static_cast<int>(std::ceil(required * static_cast<float>(n) - 1e-3f));
        float measure = 0.f;
        // One fragment short, 139 single shares at 0.7, must stay below 1. The next one completes
        // it.
        for (int i = 0; i < needed - 1; ++i) measure += planet()->DestructionShareOf(1);
        EXPECT_LT(measure, 1.f);
        measure += planet()->DestructionShareOf(1);
        // Adding well over a hundred floats gathers rounding error, hence the tolerance.
        EXPECT_GE(measure + 1e-4f, 1.f) << required;
        harness.reset();
    }
}

TEST_F(GameplayPlanet, DestructionSequenceBurstsRevealsAndGrowsTheNextPlanet)
{
    Boot();
    StartPlay();
    Planet* p = planet();
    const std::string firstName = p->node()->name();
    p->StartCoroutine(p->PlayPlanetDestroyedCR());
    // Read before any frame is stepped, so the coroutine must set the flag in its first stretch,
    // before it first waits.
    EXPECT_TRUE(p->isDestroyed);
    StepSeconds(1.8);
    int flying = 0;
    // Goes through the containers, because m_inactiveFragments is expected to be empty a couple of
    // frames later. A part counts as flying only with both gravity and the exploding layer set.
    for (engine::Node* container : p->m_fragmentsContainer)
        for (engine::Node* f : container->children()) {
            auto* part = f->GetComponent<PlanetPart>();
            flying += part->rb->useGravity() && f->layer == GameplayLayers::PlanetPartExploding();
        }
    EXPECT_EQ(flying, p->totalFragmentAmount + 1);
    EXPECT_EQ(engine::physics::Physics::counts().framed, 0);
    Step(2);
    EXPECT_TRUE(p->m_inactiveFragments.empty());
    // The index moves on first. Until the new planet is full grown there is no current planet, so
    // callers of planet() must cope with null here.
    ASSERT_TRUE(harness->StepUntil([this] { return datas().CurrentPlanetIndex() == 1; }, 5.0));
    // The next planet grows from 0 to 10 in half a second, then becomes current.
    EXPECT_EQ(planet(), nullptr);
    StepSeconds(0.25);
    EXPECT_EQ(planet(), nullptr);
    // With the 0.25 s already stepped this allows 0.6 s, a little more than the half second of
    // growth.
    ASSERT_TRUE(harness->StepUntil([this] { return planet() != nullptr; }, 0.35));
    EXPECT_NE(planet()->node()->name(), firstName);
    EXPECT_EQ(planet()->m_inactiveFragments.front()->m_lifePoint, 3);
    StepSeconds(0.6);
    EXPECT_NEAR(planet()->node()->localScale().x, 10.f, 1e-3f);

    // Flushed before the file is opened, so that events still held back are in what is read.
    engine::sdk::PublisherAnalytics::Flush();
    std::ifstream in(harness->dataDir() / "publisher_analytics.jsonl");
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find(R"("level_name":"Planet_0")"), std::string::npos);
    EXPECT_NE(all.str().find(R"("result":"win")"), std::string::npos);
}

TEST_F(GameplayPlanet, DebrisShrinksOnItsWayToTheCameraAndNeverCoversTheScreen)
{
    // Pairs of start distance and present distance. From 25 to 12 a fragment of fixed size would
    // look 25 / 12 = 2.08 times as large, so its scale has to fall to keep within kDebrisGrowth.
    const std::pair<float, float> cases[] = {{25.f, 25.f}, {25.f, 20.f}, {25.f, 12.f}, {25.f, 8.f}, {40.f, 30.f}};
    for (const auto& [start, now] : cases) {
        const float shown = Planet::DebrisScaleAt(now, start, 0.f);
        // On screen: its size / distance, against its size / start distance when it left.
        EXPECT_LE(shown * start / now, Planet::kDebrisGrowth + 1e-4f) << start << " " << now;
    }
    EXPECT_FLOAT_EQ(Planet::DebrisScaleAt(30.f, 25.f, 0.f), 1.f); // flying away, fresh: its own size
    EXPECT_FLOAT_EQ(Planet::DebrisScaleAt(30.f, 25.f, Planet::kDebrisDwindleTime), Planet::kDebrisDwindle);
    EXPECT_FLOAT_EQ(Planet::DebrisScaleAt(Planet::kDebrisVanishDistance, 25.f, 0.f), 0.f);

    Boot();
    StartPlay();
    Planet* p = planet();
    const glm::vec3 eye = engine::gfx::Camera::main()->node()->position();
    p->StartCoroutine(p->PlayPlanetDestroyedCR());
    float nearestShown = 1e9f;
    float largestGrowth = 0.f;
    std::map<PlanetPart*, float> startDistance;
    // Four seconds at 60 frames a second, enough for the burst and for the debris to fly on
    // afterwards.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step();
        // Overwritten every frame while the part is still in the list, so the value that stays is
        // the distance just before it left. This has to come before the measuring loop, which
        // reads it.
        for (PlanetPart* part : p->m_inactiveFragments) startDistance[part] = glm::distance(part->node()->position(), eye);
        for (const auto& [part, d0] : startDistance) {
            engine::Node* n = part->node();
            if (!n->activeInHierarchy() || !part->rb->useGravity()) continue;
            const float d = glm::distance(n->position(), eye);
            const float shown = n->localScale().x;
            // A part scaled to nothing is not seen, so its distance must not count as the nearest
            // shown.
            if (shown <= 0.f) continue;
            nearestShown = std::min(nearestShown, d);
            // Apparent growth since leaving: a part at scale 0.5 that came from 24 to 8 looks 0.5
            // * 24 / 8 = 1.5 times its first size.
            largestGrowth = std::max(largestGrowth, shown * d0 / d);
        }
    }
    EXPECT_GE(nearestShown, Planet::kDebrisVanishDistance);
    EXPECT_LE(largestGrowth, Planet::kDebrisGrowth + 0.05f);
}
