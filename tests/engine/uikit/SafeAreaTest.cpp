/*
 * Checks the safe area in two layers: Screen turns insets into a usable rectangle, and the
 * SafeArea component fits its node to that rectangle. Screen holds process-wide state, so both the
 * fixture and the plain test put insets and size back when they finish. The size UiSystem uses is
 * set separately from Screen's, and a test that changes the resolution has to set both before the
 * next Step.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/ScreenInfo.h"

using namespace engine::ui;
using engine::platform::Screen;
using engine::platform::ScreenInsets;
using engine::platform::ScreenRect;

namespace {
class UikitSafeArea : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The base fixture sets only the UiSystem size, so Screen is brought to the same 1080 x
        // 1920 here.
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override
    {
        Screen::SetSafeAreaInsets({});
        Screen::SetSize(540, 960);
        UiFixture::TearDown();
    }
    static void ExpectRect(const Rect& r, float x, float y, float w, float h)
    {
        EXPECT_NEAR(r.x, x, 0.01f);
        EXPECT_NEAR(r.y, y, 0.01f);
        EXPECT_NEAR(r.width, w, 0.01f);
        EXPECT_NEAR(r.height, h, 0.01f);
    }
};
} // namespace

TEST(UikitScreenSafeArea, InsetsCutTheScreenAndNeverEmptyIt)
{
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::safeAreaInsets(), ScreenInsets{});
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 1080, 1920}));
    Screen::SetSafeAreaInsets({10, 20, 90, 60});
    // The insets are left, right, top, bottom, and the rectangle starts at the lower left. That
    // gives x = 10, y = 60, width 1080 - 30 = 1050 and height 1920 - 150 = 1770.
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{10, 60, 1050, 1770}));
    Screen::SetSafeAreaInsets({-5, 0, 0, -1}); // nonsense sides count as none
    EXPECT_EQ(Screen::safeAreaInsets(), ScreenInsets{});
    Screen::SetSafeAreaInsets({800, 800, 0, 0});
    // The side insets add up to 1600 on a 1080 screen; the width is held at 1 or more instead of
    // going negative.
    EXPECT_GE(Screen::safeArea().width, 1);
    Screen::SetSafeAreaInsets({});
    Screen::SetSize(540, 960);
}

TEST_F(UikitSafeArea, RectFollowsTheInsetsAndKeepsTheSidesAskedFor)
{
    engine::Node* root = engine::Node::Create("Safe", canvasNode);
    auto* safe = root->AddComponent<SafeArea>();
    engine::Node* topBar = Box("TopBar", root, {0.f, 0.f}, {0.f, 0.f});
    Rt(topBar)->anchorMin({0.f, 1.f});
    Rt(topBar)->anchorMax({1.f, 1.f});
    Rt(topBar)->pivot({0.5f, 1.f});
    Rt(topBar)->sizeDelta({0.f, 200.f});
    Step();
    ExpectRect(Rt(root)->worldRect(), 0, 0, 1080, 1920); // no insets on a desktop or headless run

    Screen::SetSafeAreaInsets({0, 0, 120, 60}); // a notch on top, a bar below
    Step();
    ExpectRect(Rt(root)->worldRect(), 0, 60, 1080, 1920 - 180);
    // The bar hangs from the top edge of the safe node, so it moves down with it: 1920 - 120 - 200
    // = 1600.
    ExpectRect(Rt(topBar)->worldRect(), 0, 1920 - 120 - 200, 1080, 200);

    // The same fractions on a smaller screen of the same shape.
    Screen::SetSize(540, 960);
    Screen::SetSafeAreaInsets({0, 0, 60, 30});
    UiSystem::Get().SetScreenSize(540, 960);
    Step();
    ExpectRect(Rt(root)->worldRect(), 0, 30, 540, 960 - 90);

    safe->keepTop = true;
    Step();
    // With keepTop the node reaches the physical top edge again, while the bottom inset of 30
    // still applies.
    ExpectRect(Rt(root)->worldRect(), 0, 30, 540, 960 - 30);
}
