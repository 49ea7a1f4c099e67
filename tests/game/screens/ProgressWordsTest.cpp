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

TEST(ScreensProgressWords, NextGoalNamesTheRebirthWhenItComesNext)
{
    GameSettings game;
    game.levelUnlockNuke = 3;
    game.levelUnlockMeteoriteRain = 14;
    game.levelUnlockLightning = 31;
    struct Case {
        int planetIndex;
        ProgressWords::RebirthGoal rebirth;
        const char* expected;
    };
    const Case cases[] = {
        {36, {40, false, 0}, "50% TO GO - BOSS IN 3, THEN REBIRTH"},
        {39, {40, false, 0}, "50% TO GO - BEAT THE BOSS FOR REBIRTH"},
        {41, {43, false, 0}, "50% TO GO - REBIRTH AT PLANET 44"}, // opens before the boss
        {28, {31, false, 0}, "50% TO GO - LIGHTNING AT PLANET 31"}, // a nearer power comes first
        {12, {40, false, 0}, "50% TO GO - METEOR RAIN AT PLANET 14"},
        {32, {40, false, 0}, "50% TO GO - BOSS IN 3 PLANETS"},     // far off: the boss
        {41, {40, true, 25}, "50% TO GO - REBIRTH FOR +25 SHARDS"},
        {43, {40, true, 25}, "50% TO GO - BEAT THE BOSS"},         // the boss keeps its planet
        {45, {40, false, 25}, "50% TO GO - BOSS IN 2 PLANETS"},    // on offer, not worth it yet
        {41, {40, true, 18446744073709551615ull}, "50% TO GO - REBIRTH FOR +18446744073709551615 SHARDS"},
    };
    for (const Case& c : cases) {
        std::array<char, 64> out{};
        const std::size_t n = ProgressWords::NextGoal(c.planetIndex, 0.5f, game, c.rebirth, out);
        EXPECT_EQ(std::string(out.data(), n), c.expected) << c.planetIndex;
    }
}

} // namespace
