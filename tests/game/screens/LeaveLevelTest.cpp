// Leaving a level and coming back [screens][leave]: the planet as it was
// left (its fragments off, its destruction measure), also after a relaunch
// and in the save dump; a boss is fought whole again; the powers and boosts
// used before leaving are still cooling down on the way back.

#include "PopupsFixture.h"

#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/uikit/Selectable.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/UpgradeRules.h"

using namespace screenstest;

namespace {

class ScreensLeaveLevel : public PopupsFixture {
protected:
    Nimbo::Planet* planet() const { return game()->level()->currentPlanet.get(); }
    bool PlanetReady() const { return game()->level() && planet() && !planet()->m_inactiveFragments.empty(); }
    void PlayOn()
    {
        StartPlaying();
        ASSERT_TRUE(harness->StepUntil([this] { return PlanetReady(); }, 3.0));
    }
    // Knocks n fragments off as shots would, and reports them to the HUD.
    std::set<int> KnockOff(int n)
    {
        std::set<int> off;
        auto fragments = planet()->m_inactiveFragments;
        for (int i = 0; i < n && i < static_cast<int>(fragments.size()); ++i) {
            fragments[static_cast<std::size_t>(i * 3)]->Detach();
            off.insert(fragments[static_cast<std::size_t>(i * 3)]->indexInPlanet);
        }
        harness->Step(2);
        Nimbo::Projectile::onProjectileImpact.Invoke(n);
        return off;
    }
    // What is off on the planet in play: fragments no longer attached to it.
    std::set<int> Off() const
    {
        std::set<int> attached;
        for (Nimbo::PlanetPart* p : planet()->m_inactiveFragments) attached.insert(p->indexInPlanet);
        std::set<int> off;
        for (int i = 0; i <= planet()->totalFragmentAmount; ++i)
            if (!attached.contains(i)) off.insert(i);
        return off;
    }
    float Gauge() const { return Component<engine::ui::Slider>("DestructionGauge")->value(); }
    void GoHome()
    {
        LeaveLevel();
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && !Covered() && mainPanel()->CanClick(); }, 8.0));
    }
    static nlohmann::json Dump()
    {
        std::ostringstream out, err;
        EXPECT_EQ(Nimbo::RunSaveDump(out, err), 0) << err.str();
        return nlohmann::json::parse(out.str());
    }
};

TEST_F(ScreensLeaveLevel, ThePlanetIsFoundAsItWasLeftAlsoAfterARelaunch)
{
    Boot([] { PastAllSteps(); });
    PlayOn();
    const std::set<int> off = KnockOff(40);
    ASSERT_EQ(off.size(), 40u);
    ASSERT_EQ(Off(), off);
    const float gauge = Gauge();
    ASSERT_GT(gauge, 0.f);

    GoHome();
    PlayOn();
    EXPECT_EQ(Off(), off) << "back from the main panel";
    EXPECT_FLOAT_EQ(Gauge(), gauge);

    harness->StepSeconds(1.5); // the save follows
    harness->Restart(Nimbo::Scene::kInitScene);
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 10.0));
    const auto saved = Dump()["planetProgress"];
    EXPECT_EQ(saved["planetIndex"], 0);
    EXPECT_EQ(saved["fragmentsOff"].size(), off.size());
    PlayOn();
    EXPECT_EQ(Off(), off) << "after a relaunch";
    EXPECT_FLOAT_EQ(Gauge(), gauge);

    // More comes off on top of what was.
    KnockOff(5);
    EXPECT_GT(Gauge(), gauge);
}

// A boss is a timed fight: left or lost, it is fought again whole.
TEST_F(ScreensLeaveLevel, ABossIsFoughtWholeAgain)
{
    PlayBoss(30.f);
    ASSERT_TRUE(harness->StepUntil([this] { return PlanetReady(); }, 3.0));
    KnockOff(30);
    ASSERT_FALSE(Off().empty());
    GoHome();
    PlayOn();
    EXPECT_TRUE(Off().empty());
    EXPECT_FLOAT_EQ(Gauge(), 0.f);
}

// Used before leaving, a power or a boost is not ready on the way back
// before its cooldown has run; then it is.
TEST_F(ScreensLeaveLevel, CooldownsKeepRunningWhileAwayFromTheLevel)
{
    Boot([] { PastAllSteps(); });
    PlayOn();
    harness->StepSeconds(0.5);
    ASSERT_TRUE(Tap("MeteoriteButton"));
    ASSERT_TRUE(Tap("FireRateMultRVButton"));
    ASSERT_TRUE(harness->StepUntil([this] { return VideoScreenShown(); }, 5.0));
    ASSERT_TRUE(Tap("Close"));
    harness->Step(5);
    ASSERT_FALSE(button("MeteoriteButton")->isInteractable());
    ASSERT_FALSE(button("FireRateMultRVButton")->isInteractable());
    const float boosted = game()->level()->globalTurretFireRateMultiplier;
    ASSERT_LT(boosted, 1.f) << "shots come faster";

    GoHome();
    PlayOn();
    EXPECT_FALSE(button("MeteoriteButton")->isInteractable()) << "the power is still cooling down";
    EXPECT_FALSE(button("FireRateMultRVButton")->isInteractable()) << "the boost is still resting";
    harness->Step(2);
    EXPECT_FLOAT_EQ(game()->level()->globalTurretFireRateMultiplier, boosted) << "and still running";
    const float meteorite = Nimbo::UpgradeRules::PowerCooldown(0);
    ASSERT_TRUE(harness->StepUntil([this] { return button("MeteoriteButton")->isInteractable(); }, meteorite + 1.0));
    ASSERT_TRUE(harness->StepUntil([this] { return button("FireRateMultRVButton")->isInteractable(); }, GamePanel::kBoostDuration));
}

} // namespace
