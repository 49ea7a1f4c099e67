// The fever gauge: steps, draining, fever mode [gameplay][fever].

#include "GameplayFixture.h"

#include "engine/uikit/UI.h"
#include "game/gameplay/CircularFeverGauge.h"

using Nimbo::CircularFeverGauge;

namespace {

// Boots the game and builds a gauge by hand on a canvas of its own, then records each fever change
// in order, so tests can compare the whole sequence of starts and ends.
class GameplayCircularFeverGauge : public testsupport::GameplayFixture {
protected:
    void Build(bool draining = false)
    {
        Boot();
        engine::ConstructionScope scope;
        engine::Node* canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Node* n = engine::Node::Create("FeverGauge", canvas);
        engine::ui::Rt(n)->Place({0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f});
        gauge = n->AddComponent<CircularFeverGauge>();
        // The gauge gets its mask image and drain settings before ResetAll is called on it.
        gauge->m_fillMaskImg = n->AddComponent<engine::ui::Image>();
        gauge->m_fillMaskImg->type(engine::ui::Image::Type::Filled);
        gauge->m_gaugeDecreaseOnTime = draining;
        gauge->m_gaugeDecreaseSpeed = 0.1f;
        gauge->ResetAll(); // as the HUD does when it opens
        // Subscribed after the reset, so reports holds only what happens from the test's own steps
        // on.
        changes = CircularFeverGauge::OnFeverStatusChangeAction.Subscribe([this](bool on) { reports.push_back(on); });
    }
    CircularFeverGauge* gauge = nullptr;
    std::vector<bool> reports;
    // Declared after reports, so it is destroyed before the list its callback writes to.
    engine::Subscription changes;
};

TEST_F(GameplayCircularFeverGauge, FifthStepStartsFeverWhichEmptiesTheGaugeInFiveSeconds)
{
    Build();
    StartPlay();
    // Passing -1 adds the gauge's own step of 0.2, so four steps give 0.8. The wait lets each one
    // finish animating before the next.
    for (int i = 0; i < 4; ++i) {
        gauge->UpdateGaugeFill(-1.f, false, true);
        StepSeconds(0.6);
    }
    EXPECT_NEAR(gauge->fillAmount(), 0.8f, 1e-3f);
    EXPECT_FALSE(gauge->feverModeActive());
    gauge->UpdateGaugeFill(-1.f, false, true);
    ASSERT_TRUE(harness->StepUntil([this] { return gauge->feverModeActive(); }, 1.0));
    EXPECT_EQ(reports, std::vector<bool>{true});
    Step();
    // No frame runs between the two readings, so the running drain can't blur the comparison: only
    // the ignored call could move the fill.
    const float during = gauge->fillAmount();
    gauge->UpdateGaugeFill(-1.f, true, false);
    EXPECT_NEAR(gauge->fillAmount(), during, 1e-3f) << "steps are ignored during fever";
    // Five seconds of fever plus a small margin.
    StepSeconds(5.2);
    EXPECT_FALSE(gauge->feverModeActive());
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.f);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST_F(GameplayCircularFeverGauge, NoFeverOutsidePlay)
{
    Build();
    // Fills the gauge completely without StartPlay: a full gauge alone must not start fever.
    gauge->UpdateGaugeFill(1.f, true, false);
    StepSeconds(0.5);
    EXPECT_FALSE(gauge->feverModeActive());
    EXPECT_TRUE(reports.empty());
}

TEST_F(GameplayCircularFeverGauge, DrainWaitsForTheStepToFinish)
{
    Build(true);
    StartPlay();
    gauge->UpdateGaugeFill(-1.f, false, false);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 0.2f) << "no drain while the step animates";
    StepSeconds(1.0);
    EXPECT_LT(gauge->targetFillAmount(), 0.2f);
    // Ample time for the remaining fill to drain; the exact zero also shows that it doesn't run
    // below empty.
    StepSeconds(5.0);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.f);
}

TEST(GameplayCircularFeverGaugeGradient, EvaluatesBetweenKeysAndClampsAtTheEnds)
{
    const std::vector<engine::gfx::GradientKey> g{{0.f, glm::vec4(0.f)}, {0.5f, glm::vec4(1.f)}, {1.f, glm::vec4(0.f, 0.f, 0.f, 1.f)}};
    EXPECT_EQ(CircularFeverGauge::Evaluate(g, -1.f), glm::vec4(0.f));
    // 0.25 lies halfway between the keys at 0 and 0.5, so each channel, alpha included, is halfway
    // from 0 to 1.
    EXPECT_EQ(CircularFeverGauge::Evaluate(g, 0.25f), glm::vec4(0.5f));
    EXPECT_EQ(CircularFeverGauge::Evaluate(g, 2.f), glm::vec4(0.f, 0.f, 0.f, 1.f));
}

} // namespace
