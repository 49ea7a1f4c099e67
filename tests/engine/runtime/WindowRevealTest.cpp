#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/runtime/WindowedFrame.h"

namespace {

class RuntimeWindowReveal : public ::testing::Test {
protected:
    engine::FakeClock clock;
    engine::Engine engine{&clock};
    engine::platform::WindowReveal reveal;
    engine::platform::EngineSystems& systems() { return *engine.systems(); }
};

} // namespace

// The first frame drawn pays the driver's one-time costs: it is drawn hidden.
TEST_F(RuntimeWindowReveal, AGameThatHoldsNothingIsShownFromItsSecondFrame)
{
    EXPECT_TRUE(systems().presentable());
    EXPECT_FALSE(reveal.Show(engine, 0.0));
    EXPECT_TRUE(reveal.Show(engine, 0.02));
    EXPECT_TRUE(reveal.Show(engine, 0.04));
}

TEST_F(RuntimeWindowReveal, HeldFramesStayHiddenUntilTheGameLetsGo)
{
    systems().SetPresentable(false);
    for (double at : {0.0, 0.5, 2.0, 4.9}) EXPECT_FALSE(reveal.Show(engine, at)) << at;
    systems().SetPresentable(true);
    EXPECT_FALSE(reveal.Show(engine, 4.95)) << "the first frame drawn goes on screen";
    EXPECT_TRUE(reveal.Show(engine, 5.0));
    // Once on screen the window stays so, whatever the game says later.
    systems().SetPresentable(false);
    EXPECT_TRUE(reveal.Show(engine, 5.02));
}

// A boot stuck behind its cover must not leave the player without a window.
TEST_F(RuntimeWindowReveal, ABootLongerThanAnyBootOpensTheWindowAnywayWithOneLine)
{
    systems().SetPresentable(false);
    engine::LogCapture log;
    const double late = engine::platform::kLongestHiddenBootSeconds;
    EXPECT_FALSE(reveal.Show(engine, late)); // that frame was not drawn
    EXPECT_TRUE(systems().presentable());
    EXPECT_FALSE(reveal.Show(engine, late + 0.02));
    EXPECT_TRUE(reveal.Show(engine, late + 0.04));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}
