/*
 * Exercises three small device services: vibration feedback that keeps a record of what was
 * played, a network state that can be forced, and a rating dialog that appears only when all its
 * conditions hold. The dialog is handed its times as arguments, so days pass without the clock
 * moving.
 */
#include "SdkFixture.h"

#include <limits>

#include "engine/sdk/Haptics.h"
#include "engine/sdk/RatingDialog.h"
#include "engine/sdk/Reachability.h"

using namespace engine::sdk;

using SdkDeviceServices = SdkTest;

TEST_F(SdkDeviceServices, HapticsRecordsWhileActiveWithABoundedHistory)
{
    Haptics::SetHapticsActive(false);
    Haptics::Haptic(HapticTypes::Success);
    EXPECT_EQ(Haptics::TotalCount(), 0u);
    Haptics::SetHapticsActive(true);
    // None is ignored: it enters neither the history nor the counts.
    Haptics::Haptic(HapticTypes::None);
    for (std::size_t i = 0; i < Haptics::kHistoryLimit + 10; ++i) Haptics::Haptic(HapticTypes::LightImpact);
    Haptics::Haptic(HapticTypes::Failure);
    // One more call than the limit + 10 light impacts was recorded, so the 11 oldest entries have
    // left the history. The counts still include them.
    EXPECT_EQ(Haptics::History().size(), Haptics::kHistoryLimit);
    EXPECT_EQ(Haptics::History().back(), HapticTypes::Failure);
    EXPECT_EQ(Haptics::Count(HapticTypes::LightImpact), Haptics::kHistoryLimit + 10);
    EXPECT_EQ(Haptics::Count(HapticTypes::None), 0u);
}

TEST_F(SdkDeviceServices, HapticsRecordTheIntensityEachWasPlayedAt)
{
    const float set[] = {0.5f, 1.5f, -3.f, 40.f, std::numeric_limits<float>::quiet_NaN()};
    // Intensities are clamped to 0 through 2, so -3 becomes 0 and 40 becomes 2. NaN cannot be
    // clamped by comparison and falls back to 1.
    const float kept[] = {0.5f, 1.5f, 0.f, 2.f, 1.f};
    for (float intensity : set) {
        Haptics::SetIntensity(intensity);
        Haptics::Haptic(HapticTypes::LightImpact);
    }
    ASSERT_EQ(Haptics::IntensityHistory().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Haptics::IntensityHistory()[i], kept[i]) << i;
    for (std::size_t i = 0; i < Haptics::kHistoryLimit; ++i) Haptics::Haptic(HapticTypes::Selection);
    EXPECT_EQ(Haptics::IntensityHistory().size(), Haptics::History().size()) << "both records stay in step";
    Haptics::ClearHistory();
    EXPECT_TRUE(Haptics::IntensityHistory().empty());
}

TEST_F(SdkDeviceServices, ReachabilityCanBeForced)
{
    Reachability::Force(NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::IsOnline());
    Reachability::Force(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Reachability::IsOnline());
}

TEST_F(SdkDeviceServices, RatingDialogWaitsForEveryThreshold)
{
    using std::chrono::hours;
    const auto install = clock.UtcNow();
    RatingDialog dialog;
    dialog.minimumCustomEventCount = 2;
    dialog.postponeCooldownInHours = 24;
    dialog.delayAfterInstallInHours = 48;
    dialog.delayAfterLaunchInHours = 0.5f;
    int shown = 0;
    auto sub = dialog.onShow.Subscribe([&] { ++shown; });
    // Without Initialize the dialog has no install or launch time to measure from and stays
    // closed.
    EXPECT_FALSE(dialog.ShowIfReady(install + hours(100)));
    // Launch comes 49 hours after install, so the 48-hour wait is already over and the half-hour
    // launch delay ends at 49.5.
    dialog.Initialize(install, install + hours(49));
    dialog.RegisterCustomEvent();
    // Both delays are over by hour 60; one event out of two is what holds it back.
    EXPECT_FALSE(dialog.CanShow(install + hours(60)));
    dialog.RegisterCustomEvent();
    EXPECT_FALSE(dialog.CanShow(install + hours(49)));
    EXPECT_TRUE(dialog.ShowIfReady(install + hours(50)));
    EXPECT_TRUE(dialog.isVisible());
    // A dialog that is already visible is not shown a second time.
    EXPECT_FALSE(dialog.ShowIfReady(install + hours(51)));
    dialog.PressNeutral();
    // The 24 hours count from the showing at hour 50: 73 is too early and 74 is just enough.
    EXPECT_FALSE(dialog.CanShow(install + hours(73)));
    EXPECT_TRUE(dialog.ShowIfReady(install + hours(74)));
    dialog.PressPositive();
    // A positive answer ends the asking for good, however long ago the cooldown ran out.
    EXPECT_FALSE(dialog.CanShow(install + hours(1000)));
    EXPECT_EQ(shown, 2);
}
