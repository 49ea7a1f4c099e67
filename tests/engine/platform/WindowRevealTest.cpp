/*
 * Checks when a windowed game may first be seen: a test sets the engine's presentable flag, hands
 * RevealWhenPresentable a time in seconds, and reads from the result whether the window may show.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/WindowedFrame.h"

namespace {

class WindowRevealTest_platform : public ::testing::Test {
protected:
    engine::FakeClock clock;
    engine::Engine engine{&clock};
    engine::platform::EngineSystems& systems() { return *engine.systems(); }
};

} // namespace

TEST_F(WindowRevealTest_platform, AGameThatHoldsNothingIsShownFromItsFirstFrame)
{
    EXPECT_TRUE(systems().presentable());
    EXPECT_TRUE(engine::platform::RevealWhenPresentable(engine, 0.0));
}

TEST_F(WindowRevealTest_platform, HeldFramesStayHiddenUntilTheGameLetsGo)
{
    systems().SetPresentable(false);
    for (double at : {0.0, 0.5, 2.0, 4.9}) EXPECT_FALSE(engine::platform::RevealWhenPresentable(engine, at)) << at;
    systems().SetPresentable(true);
    EXPECT_TRUE(engine::platform::RevealWhenPresentable(engine, 5.1));
}

// A boot stuck behind its cover must not leave the player without a window.
TEST_F(WindowRevealTest_platform, ABootLongerThanAnyBootOpensTheWindowAnywayWithOneLine)
{
    systems().SetPresentable(false);
    engine::LogCapture log;
    // Using the constant itself puts the call exactly on the limit, which already counts as too
    // long.
    const double late = engine::platform::kLongestHiddenBootSeconds;
    // The call that reaches the limit returns false but turns presentable on, so the next one,
    // 0.02 s later, returns true without a second warning.
    EXPECT_FALSE(engine::platform::RevealWhenPresentable(engine, late)); // that frame was not drawn
    EXPECT_TRUE(systems().presentable());
    EXPECT_TRUE(engine::platform::RevealWhenPresentable(engine, late + 0.02));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}
