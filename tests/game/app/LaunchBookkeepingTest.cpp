/*
 * Checks the times a session stores at launch, pause and quit, and what is derived from them: the
 * run of consecutive days, the new-day flag and the time since the last quit. The table-driven
 * test boots at a fixed time, overwrites the stored values and runs the bookkeeping by hand. The
 * other tests take the app through pause, resume and shutdown on a controlled clock. Several of
 * them delete the save file just before the step under test, so a file found afterwards can only
 * come from that step.
 */
#include "AppFixture.h"

#include "engine/sdk/Social.h"
#include "game/save/SaveFile.h"

using Nimbo::Session;

namespace {
constexpr std::uint32_t kDay = 86400;
// 2026-03-10 08:00 UTC, day 69 of a common year.
constexpr std::uint32_t kMarch10 = 1773129600;
// 1767225600 is midnight UTC on 1 January 2026, so this is the first second of 31 December, day
// 365 of 2025.
constexpr std::uint32_t kDec31Of2025 = 1767225600 - kDay;

// Stored times are unsigned Unix seconds, and 0 stands for an event that has not happened yet. The
// time since the last quit is signed and wider.
struct LaunchCase {
    const char* name;
    std::uint32_t first, lastLaunch, lastQuit, consecutive;
    std::uint32_t now;
    std::uint32_t expectedConsecutive;
    bool expectedNewDay;
    std::int64_t expectedSinceQuit;
};
} // namespace

class AppLaunchBookkeeping : public AppFixture, public ::testing::WithParamInterface<LaunchCase> {};

// The run grows only when the day of the year is one higher than at the last launch. From 9 to 10
// March it goes from 3 to 4, and a gap of two days restarts it at 1. From day 365 to day 1 the day
// is new but the run stays 5, and the same date a year later counts as no new day at all.
TEST_P(AppLaunchBookkeeping, CountsDaysAgainstDayOfYearOnly)
{
    const LaunchCase& c = GetParam();
    Boot(c.now);
    auto& d = Session::datas();
    // Written after the boot so that they replace whatever it loaded, and before the bookkeeping
    // reads them.
    d.firstApplicationLaunchTime(c.first);
    d.lastApplicationLaunchTime(c.lastLaunch);
    d.lastApplicationQuitTime(c.lastQuit);
    d.consecutiveDaysLaunches(c.consecutive);
    int updates = 0;
    auto sub = Session::onUTCTimeUpdated.Subscribe([&] { ++updates; });

    Session::CheckAppLaunchTimes();

    EXPECT_EQ(d.consecutiveDaysLaunches(), c.expectedConsecutive);
    EXPECT_EQ(Session::newDay(), c.expectedNewDay);
    EXPECT_EQ(Session::timeSinceLastAppQuit().count(), c.expectedSinceQuit);
    // A first launch time of 0 is filled in with the current time, which makes the time since the
    // first launch 0 as well; a stored one is kept.
    EXPECT_EQ(d.firstApplicationLaunchTime(), c.first ? c.first : c.now);
    EXPECT_EQ(Session::timeSinceFirstLaunch().count(), std::int64_t(c.now) - (c.first ? c.first : c.now));
    EXPECT_EQ(Session::utcLaunchTime(), c.now);
    // This call leaves the stored launch time as it was, so it still holds the previous launch.
    EXPECT_EQ(d.lastApplicationLaunchTime(), c.lastLaunch);
    EXPECT_TRUE(Session::utcInitialized());
    EXPECT_EQ(updates, 1);
}

// In NextDay the quit lies 86400 - 7200 = 79200 s back. In SameDayOfALaterYear the quit came 600 s
// after the hour and the launch comes 3600 s after it, which adds 3000 s to the 365 days. Without
// a stored quit the result is 0, not the time since 1970.
INSTANTIATE_TEST_SUITE_P(Cases, AppLaunchBookkeeping,
    ::testing::Values(
        LaunchCase{"FirstLaunch", 0, 0, 0, 0, kMarch10, 1, true, 0},
        LaunchCase{"NextDay", kMarch10 - 30 * kDay, kMarch10 - kDay + 3600, kMarch10 - kDay + 7200, 3, kMarch10, 4,
            true, kDay - 7200},
        LaunchCase{"TwoDaysLater", kMarch10 - 30 * kDay, kMarch10 - 2 * kDay, kMarch10 - 2 * kDay, 6, kMarch10, 1, true,
            2 * kDay},
        LaunchCase{"NewYearAfterDecember31", kDec31Of2025 - kDay, kDec31Of2025 + 3600, kDec31Of2025 + 7200, 5,
            kDec31Of2025 + kDay + 3600, 5, true, kDay - 3600},
        LaunchCase{"SameDayOfALaterYear", kMarch10 - 365 * kDay, kMarch10 - 365 * kDay, kMarch10 - 365 * kDay + 600, 2,
            kMarch10 + 3600, 2, false, 365 * kDay + 3000}),
    [](const auto& info) { return std::string(info.param.name); });

using AppResume = AppFixture;

TEST_F(AppResume, PauseStoresTheQuitTimeAndSavesAndResumeStampsTheLaunch)
{
    BootAndStart(kMarch10);
    harness->StepSeconds(10);
    // The boot may already have saved, so the file is removed to make the pause write it again.
    std::filesystem::remove(DataFile(Nimbo::GameDatas::kSaveFileName));
    harness->engine().SetApplicationPaused(true);
    harness->Step();
    auto& d = Session::datas();
    EXPECT_EQ(d.lastApplicationQuitTime(), Session::utcTime());
    EXPECT_GE(d.lastApplicationQuitTime(), kMarch10 + 10);
    EXPECT_TRUE(std::filesystem::exists(DataFile(Nimbo::GameDatas::kSaveFileName)));

    // Two days pass while the app is paused; the resume has to measure them from the quit time the
    // pause stored.
    harness->AdvanceUtc(2 * kDay);
    harness->engine().SetApplicationPaused(false);
    harness->Step();
    EXPECT_EQ(d.lastApplicationLaunchTime(), static_cast<std::uint32_t>(engine::Clock::ToUnixSeconds(engine::Clock::UtcNow())));
    EXPECT_TRUE(Session::newDay());
    EXPECT_EQ(Session::timeSinceLastAppQuit().count(), std::int64_t(d.lastApplicationLaunchTime()) - d.lastApplicationQuitTime());
}

TEST_F(AppResume, PauseBeforeTheBookkeepingLeavesTheQuitTimeAndWritesNothing)
{
    // The bookkeeping waits for the publisher's answer, so a latency of an hour holds the app
    // before that point for the whole test.
    onBoot = [] { engine::sdk::Social::SetStartLatency(3600.0); }; // the publisher is slow to answer
    Boot(kMarch10);
    harness->Step(); // loaded, waiting for the publisher
    std::filesystem::remove(DataFile(Nimbo::GameDatas::kSaveFileName));
    engine::LogCapture log;
    harness->engine().SetApplicationPaused(true);
    harness->Step();
    EXPECT_TRUE(log.Contains("OnApplicationPause : True"));
    // Nothing has been worked out yet, so the pause must not store a quit time or write a save.
    EXPECT_EQ(Session::datas().lastApplicationQuitTime(), 0u);
    EXPECT_FALSE(std::filesystem::exists(DataFile(Nimbo::GameDatas::kSaveFileName)));
    // A resume before the bookkeeping runs the launch bookkeeping early.
    harness->engine().SetApplicationPaused(false);
    harness->Step();
    EXPECT_TRUE(log.Contains("OnApplicationPause : False"));
    EXPECT_TRUE(Session::utcInitialized());
}

// The save the quit or the pause starts is on disk when the call returns,
// without a frame or a flush after it: the system may end the app there.
TEST_F(AppResume, QuitAndPauseWaitForTheSaveTheyStart)
{
    // Two ways out of the app. The pause is called on the app itself rather than through the
    // engine, which would need a frame to deliver it.
    const std::vector<std::function<void()>> leaves = {
        [this] { harness->engine().Quit(); },
        [this] { app->OnApplicationPause(true); },
    };
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        BootAndStart(kMarch10);
        harness->StepSeconds(5);
        std::filesystem::remove(DataFile(Nimbo::GameDatas::kSaveFileName));
        leaves[i]();
        // Read straight from disk with no step in between, so a save still being written in the
        // background would fail here.
        const auto read = Nimbo::ReadSaveFile(DataFile(Nimbo::GameDatas::kSaveFileName));
        ASSERT_EQ(read.status, Nimbo::SaveFileStatus::Ok) << "case " << i << ": " << read.error;
        EXPECT_GE(read.datas.lastApplicationQuitTime, kMarch10 + 5) << "case " << i;
        // Ends this run so that the next case boots from the start.
        harness->Shutdown();
    }
}

TEST_F(AppResume, QuitSavesWithTheQuitTime)
{
    BootAndStart(kMarch10);
    harness->StepSeconds(5);
    harness->Shutdown();
    // The second boot uses the same harness, so the quit time read below has been through the save
    // file.
    harness->Boot("AppTest");
    harness->Step();
    EXPECT_GE(Session::datas().lastApplicationQuitTime(), kMarch10 + 5);
    EXPECT_EQ(Session::datas().sessionCount(), 1u);
}
