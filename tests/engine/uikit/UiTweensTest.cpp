/*
 * Checks that the UI tween shorthands reach their end values and that their tweens vanish with the
 * component they act on. Tweens are tracked per target component, so one can be killed while
 * another on the same node runs on.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/UiTweens.h"

using namespace engine::ui;

namespace {
class UikitTweens : public uitest::UiFixture {};

TEST_F(UikitTweens, ShorthandsReachTheirValuesAndDieWithTheirComponent)
{
    engine::Node* n = Box("panel", canvasNode, {0.f, 0.f}, {100.f, 100.f});
    auto* group = n->AddComponent<CanvasGroup>();
    auto* rect = n->GetComponent<RectTransform>();
    FadeTo(*group, 0.f, 0.5f);
    AnchorMoveTo(*rect, {40.f, -20.f}, 0.5f);
    // Steps 0.6 seconds for tweens of 0.5, so both have finished and the exact end values can be
    // compared.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(40.f, -20.f));

    AnchorMoveYTo(*rect, 90.f, 1.f);
    FadeTo(*group, 1.f, 1.f);
    EXPECT_TRUE(engine::tween::TweenManager::Get().IsTweening(rect));
    // Kill returns how many tweens it ended. Only the fade belongs to the group; the move on the
    // rect must still be running for the check after Destroy to mean anything.
    EXPECT_EQ(engine::tween::TweenManager::Get().Kill(group), 1) << "the fade's target is its group";
    engine::Destroy(n);
    Step();
    EXPECT_FALSE(engine::tween::TweenManager::Get().IsTweening(rect)) << "freeing the rect kills its tweens";
    EXPECT_EQ(engine::tween::TweenManager::Get().ActiveCount(), 0);
}

} // namespace
