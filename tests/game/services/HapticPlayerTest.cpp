/*
 * Checks how often haptics may play, by reading the history kept by the haptics layer. A global
 * interval is shared by all callers, and a player object adds an interval of its own. Instant
 * haptics ignore both but still restart the global one. Time is moved by stepping the harness,
 * since the intervals follow game time.
 */
#include "engine/core/Core.h"
#include "engine/runtime/Harness.h"
#include "engine/sdk/Haptics.h"
#include "game/services/HapticPlayer.h"

#include <gtest/gtest.h>

namespace Haptics = engine::sdk::Haptics;
using Nimbo::HapticPlayer;
using Nimbo::HapticTypes;

class ServicesHapticPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::RegisterScene("Empty", [] {});
        harness.Boot("Empty");
        HapticPlayer::SetGlobalMinInterval(0.2f);
        harness.Step();
    }
    engine::platform::Harness harness;
};

TEST_F(ServicesHapticPlayer, GlobalIntervalDropsRapidHapticsButNotInstantOnes)
{
    // With the interval at 0.2 s, the first light impact plays at 0, the instant medium one plays
    // at 0.05 and the light one at 0.1 is dropped.
    HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    harness.StepSeconds(0.05);
    HapticPlayer::PlayGlobalHaptic(HapticTypes::MediumImpact, true);
    harness.StepSeconds(0.05);
    HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    EXPECT_EQ(Haptics::History(), (std::vector<HapticTypes>{HapticTypes::LightImpact, HapticTypes::MediumImpact}));
    harness.StepSeconds(0.25);
    EXPECT_TRUE(HapticPlayer::CanPlayGlobal());
    HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    EXPECT_EQ(Haptics::Count(HapticTypes::LightImpact), 2u);
}

TEST_F(ServicesHapticPlayer, IntervalsRunOnGameTime)
{
    HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    // A stepped second at time scale 0 uses up none of the interval.
    engine::Time::timeScale(0.f);
    harness.StepSeconds(1);
    EXPECT_FALSE(HapticPlayer::CanPlayGlobal());
    engine::Time::timeScale(1.f);
    harness.StepSeconds(0.25);
    EXPECT_TRUE(HapticPlayer::CanPlayGlobal());
}

TEST_F(ServicesHapticPlayer, InstanceWaitsForItsOwnAndTheGlobalInterval)
{
    HapticPlayer player(0.5f);
    player.PlayHaptic(HapticTypes::SoftImpact, false);
    harness.StepSeconds(0.3);
    EXPECT_TRUE(HapticPlayer::CanPlayGlobal());
    EXPECT_FALSE(player.CanPlay());
    // Dropped: at 0.3 s the global 0.2 s are over, but the player's own 0.5 s are not.
    player.PlayHaptic(HapticTypes::SoftImpact, false);
    harness.StepSeconds(0.25);
    HapticPlayer::PlayGlobalHaptic(HapticTypes::Selection, true);
    EXPECT_FALSE(player.CanPlay()); // its own interval is over, the global one is not
    player.PlayHaptic(HapticTypes::SoftImpact, true);
    EXPECT_EQ(Haptics::History(),
        (std::vector<HapticTypes>{HapticTypes::SoftImpact, HapticTypes::Selection, HapticTypes::SoftImpact}));
}

TEST_F(ServicesHapticPlayer, DisabledHapticsPlayNothing)
{
    Haptics::SetHapticsActive(false);
    HapticPlayer::PlayGlobalHaptic(HapticTypes::MediumImpact, true);
    EXPECT_EQ(Haptics::TotalCount(), 0u);
    // The switch is shared state, so it is turned on again before the test ends.
    Haptics::SetHapticsActive(true);
}
