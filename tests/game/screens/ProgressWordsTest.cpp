// The words every screen uses for progress, and the HUD's next goal [screens].

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/config/GameConfig.h"
#include "game/screens/ProgressWords.h"

namespace {

using namespace Nimbo;

TEST(ScreensProgressWords, NextGoalNamesTheShareLeftAndWhicheverComesFirstOfTheBossAndTheNextPower)
{
    GameSettings game;
    game.levelUnlockNuke = 3; // unlocked on the third planet (index 2)
    game.levelUnlockMeteoriteRain = 14;
    game.levelUnlockLightning = 32;
    struct Case {
        int planetIndex;
        float destroyed;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0.f, "100% TO GO - NUKE AT PLANET 3"},
        {0, 0.351f, "65% TO GO - NUKE AT PLANET 3"},
        {1, 0.5f, "50% TO GO - NUKE AT PLANET 3"},     // the nuke comes before the boss
        {6, 0.5f, "50% TO GO - BOSS NEXT"},
        {3, 0.2f, "80% TO GO - BEAT THE BOSS"},
        {4, 0.f, "100% TO GO - BOSS IN 3 PLANETS"},
        {12, 0.99f, "1% TO GO - METEOR RAIN AT PLANET 14"},
        {40, 1.f, "0% TO GO - BOSS IN 3 PLANETS"},     // every power unlocked
        {-5, 0.f, "100% TO GO - NUKE AT PLANET 3"},    // a damaged index reads as the first planet
    };
    for (const Case& c : cases) {
        std::array<char, 64> out{};
        const std::size_t n = ProgressWords::NextGoal(c.planetIndex, c.destroyed, game, out);
        EXPECT_EQ(std::string(out.data(), n), c.expected) << c.planetIndex << " " << c.destroyed;
    }
    std::array<char, 12> small{};
    const std::size_t n = ProgressWords::NextGoal(0, 0.f, game, small);
    EXPECT_EQ(n, small.size() - 1) << "a short buffer is cut, never overrun";
    EXPECT_EQ(ProgressWords::Planet(0), "PLANET 1");
    EXPECT_EQ(ProgressWords::World(2), "WORLD 2");
}

} // namespace
