/*
 * Follows reminders from the moment they are planned until they stand in the platform's pending
 * list, and checks that the table in the save data agrees with that list. One harness serves every
 * launch of a test, so the clock, the saved settings and the pending notifications carry over from
 * one launch to the next. Switching the player setting acts at once: off cancels what is pending,
 * on sends out what was queued. The last tests add reminders built from game state, which compete
 * with the fixed ones for a single place per day.
 */
#include "game/app/AppFixture.h"

#include "engine/sdk/LocalNotifications.h"
#include "game/app/LocalNotificationManager.h"
#include "game/app/StateReminders.h"
#include "game/gameplay/LoginCalendar.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/save/SavedDatas.h"
#include "game/session/MissionReminder.h"

#include <algorithm>
#include <map>

using Nimbo::ApplicationManager;
using Nimbo::Session;
using Nimbo::LocalNotificationManager;
namespace Platform = engine::sdk::LocalNotifications;

class AppNotifications : public AppFixture {
protected:
    void Launch(std::function<void(Nimbo::GameConfig&)> author = {})
    {
        // Created on the first launch only. Later launches keep the harness, and with it the clock
        // and the data directory.
        if (!harness) harness = std::make_unique<engine::platform::Harness>(Options(kNewYear2026));
        engine::Engine::RegisterScene("NotifTest", [this, author] {
            engine::Node* root = engine::Node::Create("Services");
            app = root->AddComponent<ApplicationManager>();
            // The feature is switched on before author runs, so a test can still turn it off.
            app->m_gameConfig->application.enableNofications = true;
            if (author) author(*app->m_gameConfig);
            engine::Node::Create("Notifications")->AddComponent<LocalNotificationManager>();
        });
        // Registering under the same name on each launch lets every boot use its own author
        // callback.
        harness->Boot("NotifTest");
        harness->Step(5);
    }
    void Quit() { harness->Shutdown(); }
    std::int64_t Now() const { return engine::Clock::ToUnixSeconds(engine::Clock::UtcNow()); }
    static std::int64_t Fire(const engine::sdk::PendingNotification& p)
    {
        return engine::Clock::ToUnixSeconds(p.notification.fireTime);
    }
    // Keeps the order of the pending list, which some tests compare exactly.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> out;
        for (const auto& p : Platform::Pending()) out.push_back(p.notification.title);
        return out;
    }
};

TEST_F(AppNotifications, LaunchSchedulesTheThreeRemindersOnTheChannel)
{
    Launch();
    auto pending = Platform::Pending();
    ASSERT_EQ(pending.size(), 3u);
    const auto now = Now();
    EXPECT_EQ(pending[0].notification.title, "Come back!");
    EXPECT_EQ(pending[0].notification.text, "There's so much to do! \U0001F600");
    // The harness has stepped since the reminder was scheduled, so the times are allowed to differ
    // by one second.
    EXPECT_NEAR(Fire(pending[0]), now + 4 * 3600, 1);
    EXPECT_EQ(pending[1].notification.title, "We miss you \U0001F97A");
    EXPECT_EQ(pending[1].notification.text, "Come and play! \U0001F3AE");
    EXPECT_NEAR(Fire(pending[1]), now + 2 * 86400, 1);
    EXPECT_EQ(pending[2].notification.title, "Hey!");
    EXPECT_EQ(pending[2].notification.text, "Long time no see... \U0001F9D0");
    EXPECT_NEAR(Fire(pending[2]), now + 4 * 86400, 1);
    for (const auto& p : pending) {
        EXPECT_EQ(p.channel, "MainNotificationChannel");
        EXPECT_EQ(p.notification.smallIcon, "rookery_small_icon");
        EXPECT_EQ(p.notification.largeIcon, "rookery_large_icon");
    }
    auto channel = Platform::GetNotificationChannel("MainNotificationChannel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 3);
    auto& table = Session::datas().localNotifications();
    EXPECT_EQ(table.Count(), 3u);
    // The save data maps a reminder's own name to the id the platform gave it, which is what a
    // later launch needs to cancel it.
    EXPECT_EQ(*table.Find("H4Notif"), pending[0].id);
}

TEST_F(AppNotifications, TwoLaunchesAnHourApartLeaveOneReminderOfEachDueFromTheSecond)
{
    Launch();
    Quit();
    // The first launch had set the reminder for four hours after itself. The second must replace
    // it, so it is now due five hours after the first launch, and only one is left.
    harness->AdvanceUtc(3600);
    Launch();
    auto pending = Platform::Pending();
    ASSERT_EQ(pending.size(), 3u);
    const auto titles = Titles();
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Come back!"), 1);
    EXPECT_NEAR(Fire(pending[0]), Now() + 4 * 3600, 1);
    auto& table = Session::datas().localNotifications();
    EXPECT_EQ(table.Count(), 3u);
    EXPECT_EQ(*table.Find("H4Notif"), pending[0].id);
}

TEST_F(AppNotifications, SettingOffQueuesAndSwitchingOnSchedulesTheMostRecentFirst)
{
    Launch();
    // The setting is saved by the quit, so the next launch starts with notifications off and
    // queues its reminders.
    Session::datas().enableNotifications(false);
    Quit();
    Launch();
    EXPECT_TRUE(Platform::Pending().empty());
    EXPECT_EQ(LocalNotificationManager::queuedCount(), 3u);
    // Setting the value is enough to schedule the queue; no frame is needed.
    Session::datas().enableNotifications(true);
    EXPECT_EQ(LocalNotificationManager::queuedCount(), 0u);
    // The queue is emptied from its newest entry, so the order is the reverse of a normal launch.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Hey!", "We miss you \U0001F97A", "Come back!"}));
}

TEST_F(AppNotifications, SwitchingOffCancelsEveryPendingReminder)
{
    Launch();
    // Both sides are cleared: the platform's pending list and the saved table of ids.
    Session::datas().enableNotifications(false);
    EXPECT_TRUE(Platform::Pending().empty());
    EXPECT_EQ(Session::datas().localNotifications().Count(), 0u);
    // Prepared once per run: switching back on finds nothing to schedule.
    Session::datas().enableNotifications(true);
    EXPECT_TRUE(Platform::Pending().empty());
}

TEST_F(AppNotifications, ExistingChannelIsNotRegisteredAgain)
{
    Launch();
    Quit();
    // Between two launches the test opens the platform's store itself and registers a channel
    // under the same id. It closes the store again so that the next launch reads it from the file.
    Platform::Open(DataFile("notifications.json"));
    Platform::RegisterNotificationChannel({"MainNotificationChannel", "Kept", "Mine", 4});
    Platform::Close();
    Launch();
    EXPECT_EQ(Platform::GetNotificationChannel("MainNotificationChannel").name, "Kept");
}

TEST_F(AppNotifications, FeatureOffInTheConfigurationCreatesNoChannelAndSchedulesNothing)
{
    Launch([](Nimbo::GameConfig& c) { c.application.enableNofications = false; });
    EXPECT_TRUE(Platform::GetNotificationChannel("MainNotificationChannel").id.empty());
    EXPECT_TRUE(Platform::Pending().empty());
    EXPECT_FALSE(LocalNotificationManager::isInit());
    // Preparing still leaves the three reminders in the queue, but with the feature off none of
    // them reaches the platform.
    LocalNotificationManager::PrepareConnectNotif();
    EXPECT_EQ(LocalNotificationManager::queuedCount(), 3u);
    EXPECT_TRUE(Platform::Pending().empty());
}

TEST_F(AppNotifications, PastTimesAreDroppedAndUnknownCancelsDoNothing)
{
    Launch();
    // One second in the past is enough to be dropped; the three launch reminders stay as they
    // were.
    LocalNotificationManager::ScheduleNotification("Late", "t", "", "b", engine::Clock::UtcNow() - std::chrono::seconds(1));
    LocalNotificationManager::CancelNotification("NeverScheduled");
    EXPECT_EQ(Platform::Pending().size(), 3u);
    EXPECT_EQ(LocalNotificationManager::GetRandomAvailableNotification().first, "H4Notif");
}

namespace {

// The calendar credited day 2 today, and a mission three merges from done.
void LeaveWithState()
{
    // The state is written straight into the save data, so neither the calendar nor a mission has
    // to be played.
    Nimbo::SavedDatas& saved = Session::datas().savedDatas();
    saved.loginCalendarDate = Nimbo::LoginCalendar::DayOf(Nimbo::OfflineEarnings::Now());
    saved.loginCalendarDay = 2;
    Nimbo::MissionReminder::Report("Merge 20 turrets", 3);
}

// Passed to Launch as its author callback; the daily reward reminder is tested with this switch
// on.
void WithCalendar(Nimbo::GameConfig& c) { c.application.enableDailyGift = true; }

std::vector<std::int64_t> Days(const std::vector<engine::sdk::PendingNotification>& pending)
{
    std::vector<std::int64_t> days;
    // Whole UTC days since 1970: two times in the same day divide to the same number. The sort
    // puts equal days side by side, where adjacent_find can see them.
    for (const auto& p : pending) days.push_back(engine::Clock::ToUnixSeconds(p.notification.fireTime) / 86400);
    std::sort(days.begin(), days.end());
    return days;
}

} // namespace

TEST_F(AppNotifications, StateRemindersCarryTheirFiguresAtMostOneADay)
{
    Launch(WithCalendar);
    LeaveWithState();
    // The plan is made from the saved state at the time passed in, as it would be when the player
    // leaves.
    LocalNotificationManager::RefreshWaitingAmounts(static_cast<std::uint32_t>(Now()));
    const auto pending = Platform::Pending();
    const auto days = Days(pending);
    EXPECT_EQ(std::adjacent_find(days.begin(), days.end()), days.end()) << "two on one day";
    std::map<std::string, std::string> text;
    // Keyed by title. Looking up a missing title gives an empty text, so an absent reminder fails
    // the comparison instead of crashing.
    for (const auto& p : pending) text[p.notification.title] = p.notification.text;
    EXPECT_EQ(text["A mission is nearly done"], "Only 3 more to finish \"Merge 20 turrets\"");
    // The calendar has credited day 2, so the reminder speaks of day 3.
    EXPECT_EQ(text["Your daily reward is ready"], "Day 3 of 7: 1.5K coins are waiting");
    // The mission reminder takes the day of the four-hour one, while the two-day one keeps its
    // own.
    EXPECT_EQ(text.count("Come back!"), 0u) << "the mission has its day";
    EXPECT_EQ(text.count("We miss you \U0001F97A"), 1u);
    EXPECT_EQ(Session::datas().localNotifications().Count(), pending.size());

    // The mission done: its reminder is withdrawn and the four-hour one is back.
    Nimbo::MissionReminder::Clear();
    // The plan is worked out again from the current state, so a reminder whose reason is gone is
    // cancelled and the day it held is free.
    LocalNotificationManager::RefreshWaitingAmounts(static_cast<std::uint32_t>(Now()));
    const auto titles = Titles();
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "A mission is nearly done"), 0);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Come back!"), 1);
    // The withdrawn reminder also leaves the saved table, so no stale id remains for a later
    // launch to cancel.
    EXPECT_EQ(Session::datas().localNotifications().Find(Nimbo::StateReminders::kMissionID), nullptr);
}

TEST_F(AppNotifications, StateRemindersWaitWhileNotificationsAreOff)
{
    Launch(WithCalendar);
    Session::datas().enableNotifications(false);
    Quit();
    Launch(WithCalendar);
    LeaveWithState();
    LocalNotificationManager::RefreshWaitingAmounts(static_cast<std::uint32_t>(Now()));
    // Neither refreshing nor preparing may reach the platform while the setting is off, and no id
    // is saved either.
    LocalNotificationManager::PrepareConnectNotif();
    EXPECT_TRUE(Platform::Pending().empty());
    EXPECT_EQ(Session::datas().localNotifications().Count(), 0u);
    // Switched on, the plan made while off goes out, one a day.
    Session::datas().enableNotifications(true);
    // The limit of one a day holds for a plan sent out late as well, and the queue ends up empty.
    const auto pending = Platform::Pending();
    const auto days = Days(pending);
    EXPECT_EQ(std::adjacent_find(days.begin(), days.end()), days.end()) << "two on one day";
    const auto titles = Titles();
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "A mission is nearly done"), 1);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Your daily reward is ready"), 1);
    EXPECT_EQ(LocalNotificationManager::queuedCount(), 0u);
}
