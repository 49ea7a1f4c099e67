// The reminders a real session leaves behind [notifications]: the turrets'
// earnings full when the offline cap fills and the calendar's next day, each
// with its figure, beside the come-back ones, at most one a UTC day.

#include "ScreensFixture.h"

#include <algorithm>
#include <map>

#include "engine/sdk/LocalNotifications.h"
#include "game/common/MathHelper.h"
#include "game/gameplay/LoginCalendar.h"
#include "game/gameplay/OfflineEarnings.h"

namespace screenstest {

// Plays a short session until the grid earns, shuts the game down, then reopens the notification
// file it left to check what was planned. The expected amounts and times are taken while the
// session is still running, because the shutdown ends it. The reminders are then looked up by
// title, so each check is independent of the order in which they were stored.
class ScreensReminders : public ScreensFixture {};

TEST_F(ScreensReminders, LeavingAGridThatEarnsPlansItsFullEarningsAndTheNextCalendarDay)
{
    Boot();
    for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    StartPlaying();
    BuyUpTo(4);
    harness->StepSeconds(2.0);
    const std::uint32_t quit = Nimbo::OfflineEarnings::Now();
    // The offline cap as this test expects it: 4 * 3600 = 14400 seconds after leaving.
    const std::uint32_t fullAt = quit + 4 * 3600;
    const std::uint64_t waiting = Nimbo::OfflineEarnings::WaitingFor(quit, fullAt).amount;
    ASSERT_GT(waiting, 0u);
    const std::uint64_t dayOne = Nimbo::LoginCalendar::MoneyNow(1);
    harness->Shutdown();

    namespace Platform = engine::sdk::LocalNotifications;
    Platform::Open(harness->dataDir() / "notifications.json");
    // auto makes a copy of the list, so it stays usable after Close.
    const auto pending = Platform::Pending();
    Platform::Close();
    std::map<std::string, engine::sdk::PendingNotification> byTitle;
    std::vector<std::int64_t> days;
    for (const auto& p : pending) {
        byTitle[p.notification.title] = p;
        // Whole division gives the UTC day number: second 86399 is day 0, second 86400 is day 1.
        days.push_back(engine::Clock::ToUnixSeconds(p.notification.fireTime) / 86400);
    }
    // adjacent_find only sees neighbours, so equal days must be sorted together: 5, 3, 5 becomes
    // 3, 5, 5.
    std::sort(days.begin(), days.end());
    EXPECT_EQ(std::adjacent_find(days.begin(), days.end()), days.end()) << "two on one day";

    ASSERT_EQ(byTitle.count("Your turrets' earnings are full"), 1u);
    const auto& full = byTitle["Your turrets' earnings are full"].notification;
    EXPECT_EQ(full.text, Nimbo::MathHelper::ConvertToEngineeringNotation(waiting, 3, 3) + " coins are waiting for you");
    // quit was read before the shutdown, so the planned time may differ by a moment.
    EXPECT_NEAR(static_cast<double>(engine::Clock::ToUnixSeconds(full.fireTime)), fullAt, 2.0);
    EXPECT_EQ(byTitle.count("Come back!"), 0u) << "the full earnings stand in for it";

    // The first session started the calendar's clock: day 1 from midnight.
    ASSERT_EQ(byTitle.count("Your daily reward is ready"), 1u);
    const auto& daily = byTitle["Your daily reward is ready"].notification;
    // A remainder of 0 means midnight UTC exactly.
    EXPECT_EQ(engine::Clock::ToUnixSeconds(daily.fireTime) % 86400, 0);
    EXPECT_EQ(daily.text, "Day 1 of 7: " + Nimbo::MathHelper::ConvertToEngineeringNotation(dayOne, 3, 3) + " coins are waiting");
    EXPECT_EQ(byTitle.count("We miss you \U0001F97A"), 1u);
    EXPECT_EQ(byTitle.count("Hey!"), 1u);
}

} // namespace screenstest
