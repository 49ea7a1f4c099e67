/*
 * Follows floating numbers from spawn to reuse. Spawn takes a template, a point and a text; the
 * number pops in, rises and fades as frames are stepped, and at the end of its lifetime its node
 * is switched off and counted as idle, ready for the next Spawn. The cases cover a label in the
 * world, a steady stream of hits, and a canvas label that has to stay over a projected world
 * point.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/gfx/WorldText.h"
#include "engine/platform/ScreenInfo.h"
#include "engine/sdk/FloatingNumbers.h"
#include "engine/uikit/UI.h"
#include "support/EngineFixture.h"

using engine::sdk::FloatingNumber;

namespace {
class SdkFloatingNumbers : public testsupport::EngineFixture {
protected:
    // The fixed timing is what the first test's checkpoints rest on: with a one-second life and a
    // fade from 0.5, the label is still opaque at 0.4 s and partly faded at 0.75 s.
    static engine::Template WorldLabel(const char* name)
    {
        return engine::Template(name, [](engine::Node& root) {
            root.AddComponent<engine::gfx::WorldText>()->color = glm::vec4(1.f, 0.8f, 0.2f, 1.f);
            auto* number = root.AddComponent<FloatingNumber>();
            number->lifetime = 1.f;
            number->rise = 2.f;
            number->fadeStart = 0.5f;
        });
    }
};
} // namespace

TEST_F(SdkFloatingNumbers, NumberRisesFadesAndGoesBackToItsPool)
{
    const engine::Template tpl = WorldLabel("MoneyA");
    FloatingNumber* n = FloatingNumber::Spawn(tpl, {1.f, 2.f, 3.f}, "+12");
    ASSERT_NE(n, nullptr);
    auto* label = n->GetComponent<engine::gfx::WorldText>();
    EXPECT_EQ(label->text, "+12");
    EXPECT_EQ(FloatingNumber::ShowingCount(tpl), 1u);
    EXPECT_GT(n->node()->localScale().x, 1.f); // it pops in

    StepSeconds(0.4f);
    const glm::vec3 p = n->node()->position();
    EXPECT_FLOAT_EQ(p.x, 1.f);
    EXPECT_GT(p.y, 2.f + 1.f); // more than half the rise in the first 40%: it leaps, then drifts
    EXPECT_FLOAT_EQ(label->color.a, 1.f);
    EXPECT_FLOAT_EQ(n->node()->localScale().x, 1.f);
    StepSeconds(0.35f);
    EXPECT_LT(label->color.a, 0.6f);
    EXPECT_GT(label->color.a, 0.f);
    EXPECT_FLOAT_EQ(label->color.r, 1.f); // the colour itself is kept
    // Brings the total to 0.4 + 0.35 + 0.3 = 1.05 seconds, just past the lifetime.
    StepSeconds(0.3f);
    EXPECT_FALSE(n->node()->activeSelf());
    EXPECT_EQ(FloatingNumber::ShowingCount(tpl), 0u);
    EXPECT_EQ(FloatingNumber::IdleCount(tpl), 1u);

    // The next one reuses it, fresh: full colour, at its own point, new text.
    FloatingNumber* again = FloatingNumber::Spawn(tpl, {-4.f, 0.f, 0.f}, "+3");
    // The same pointer proves reuse, and it is why the label fetched earlier can still be read
    // below.
    EXPECT_EQ(again, n);
    EXPECT_TRUE(n->node()->activeSelf());
    EXPECT_EQ(label->text, "+3");
    EXPECT_FLOAT_EQ(label->color.a, 1.f);
    EXPECT_FLOAT_EQ(n->node()->position().x, -4.f);
}

TEST_F(SdkFloatingNumbers, StreamOfHitsBuildsOnlyAsManyAsShowAtOnce)
{
    const engine::Template tpl = WorldLabel("MoneyB");
    int built = 0;
    // Wraps the other template's build to count how often a node is really made, as opposed to
    // taken from the pool.
    const engine::Template counted("MoneyB", [&](engine::Node& root) {
        ++built;
        tpl.Build(root);
    });
    // Ten hits a second for three seconds, each shown for a second.
    for (int i = 0; i < 30; ++i) {
        FloatingNumber::Spawn(counted, glm::vec3(static_cast<float>(i), 0.f, 0.f), "+1");
        StepSeconds(0.1f);
    }
    // A one-second life at one hit per 0.1 s keeps about ten alive, plus one for a frame's
    // rounding. Without reuse, 30 would be built.
    EXPECT_LE(built, 11);
    EXPECT_LE(FloatingNumber::ShowingCount(counted), 11u);
    // Every number built is either showing or idle, so none is lost or counted twice.
    EXPECT_EQ(FloatingNumber::ShowingCount(counted) + FloatingNumber::IdleCount(counted), static_cast<size_t>(built));
    // A template without a label component still floats (one is added).
    const engine::Template bare("Bare", [](engine::Node& root) { root.AddComponent<engine::gfx::WorldText>(); });
    // This template has a WorldText but no FloatingNumber, so a result that is not null means
    // Spawn added the missing component.
    EXPECT_NE(FloatingNumber::Spawn(bare, glm::vec3(0.f), "7"), nullptr);
    // An empty template yields null instead of a number, so callers have to check the result.
    EXPECT_EQ(FloatingNumber::Spawn(engine::Template(), glm::vec3(0.f), "7"), nullptr);
}

TEST_F(SdkFloatingNumbers, UiNumberStaysOverItsWorldPoint)
{
    engine::platform::Screen::SetSize(1080, 1920);
    // The screen size is held in two places, and they must agree for camera pixels and canvas
    // positions to be comparable.
    engine::ui::UiSystem::Get().SetScreenSize(1080, 1920);
    engine::Node* camNode = engine::Node::Create("MainCamera");
    camNode->tag = "MainCamera";
    camNode->SetPosition({0.f, 0.f, -10.f});
    auto* camera = camNode->AddComponent<engine::gfx::Camera>();
    engine::Node* canvasNode = engine::Node::Create("Canvas");
    canvasNode->AddComponent<engine::ui::Canvas>();
    Step();

    const engine::Template tpl("UiMoney", [](engine::Node& root) {
        engine::ui::Rt(&root)->sizeDelta({200.f, 80.f});
        root.AddComponent<engine::ui::Text>()->color(glm::vec4(1.f));
        auto* number = root.AddComponent<FloatingNumber>();
        number->lifetime = 1.f;
        number->rise = 100.f; // canvas units
    });
    const glm::vec3 hit(2.f, 1.f, 0.f);
    FloatingNumber* n = FloatingNumber::Spawn(tpl, hit, "+5", canvasNode);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->node()->parent(), canvasNode);
    Step();
    const glm::vec3 screen = camera->WorldToScreenPoint(hit);
    const glm::vec3 at = engine::ui::Rt(n->node())->position();
    // The rise is vertical, so x must stay on the projected point while y is already above it
    // after one frame.
    EXPECT_NEAR(at.x, screen.x, 0.5f);
    EXPECT_GT(at.y, screen.y);
    StepSeconds(0.99f);
    const float scale = canvasNode->GetComponent<engine::ui::Canvas>()->scaleFactor();
    // The rise is given in canvas units, so it is multiplied by the canvas scale to compare it
    // with screen pixels. Close to the end of its life the number has covered nearly the whole 100
    // units, hence the tolerance of two pixels.
    EXPECT_NEAR(engine::ui::Rt(n->node())->position().y, screen.y + 100.f * scale, 2.f);
    EXPECT_EQ(n->GetComponent<engine::ui::Text>()->text(), "+5");
    // The screen size is static and outlives this test, so it is not left at the large value.
    engine::platform::Screen::SetSize(540, 960);
}
