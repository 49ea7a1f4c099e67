// The login calendar through relaunches [calendar]: a week of days with the
// popup's strip on today (every label fitting), the item on day 7, a missed
// day, a clock set back and forth, a kill with the day on screen, and a save
// from before the calendar.

#include "ScreensFixture.h"

#include "LayoutChecks.h"

#include "game/gameplay/LoginCalendar.h"
#include "game/save/SavedDatas.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/LoginCalendarStrip.h"

namespace screenstest {

using Nimbo::Scene::MainScene::UI::ItemUnlockPopup;
using Nimbo::Scene::MainScene::UI::LoginCalendarStrip;
namespace Calendar = Nimbo::LoginCalendar;

class ScreensLoginCalendar : public ScreensFixture {
protected:
    static constexpr std::int64_t kDaySeconds = 86400;

    void Relaunch(std::int64_t utcAdvance, bool kill = false)
    {
        if (kill) harness->Kill();
        else harness->Shutdown();
        Nimbo::Content::RegisterGameContent();
        harness->AdvanceUtc(utcAdvance);
        Boot();
    }
    ItemUnlockPopup* popup() const { return Component<ItemUnlockPopup>("ItemUnlockPopup"); }
    bool GiftReady()
    {
        return harness->StepUntil([this] { return Shown("ItemUnlockPopup") && popup()->CanClick(); }, 3.0);
    }
    // The day on screen, 0 when the popup does not show within a moment.
    int DayShown()
    {
        if (!GiftReady()) return 0;
        const LoginCalendarStrip* strip = popup()->m_calendarStrip;
        return strip && strip->node()->activeSelf() ? strip->today() : -1;
    }
    void Claim()
    {
        engine::Node* close = harness->Find("ItemUnlockPopup")->FindInDescendants("CloseButton");
        ASSERT_TRUE(close && engine::ui::UiSystem::Get().events().Tap(close));
        ASSERT_TRUE(harness->StepUntil([this] { return !Shown("ItemUnlockPopup"); }, 2.0));
        harness->StepSeconds(1.5); // the deferred save
    }
    static std::size_t Items()
    {
        std::size_t n = 0;
        for (auto& d : datas().unlockableContentDataArray()) n += d.unlockedContentList.size();
        return n;
    }
};

TEST_F(ScreensLoginCalendar, AWeekGrowsDayByDayEndsOnAnItemAndStartsAgain)
{
    Boot();
    EXPECT_EQ(DayShown(), 0) << "the first session starts the clock";
    SetSoft(0);
    std::uint64_t previousMoney = 0;
    for (int expected : {1, 2, 3, 4, 5, 6, 7, 1}) {
        SCOPED_TRACE(expected);
        Relaunch(kDaySeconds);
        ASSERT_EQ(DayShown(), expected);
        const LoginCalendarStrip* strip = popup()->m_calendarStrip;
        const Nimbo::PendingDailyGift owed = datas().savedDatas().pendingDailyGift;
        const std::uint64_t soft0 = soft();
        const std::size_t items0 = Items();
        EXPECT_EQ(strip->m_cells[static_cast<std::size_t>(expected - 1)].back->color(), strip->m_todayColor);
        for (int other = 1; other <= Calendar::kDays; ++other) {
            if (other == expected) continue;
            EXPECT_NE(strip->m_cells[static_cast<std::size_t>(other - 1)].back->color(), strip->m_todayColor) << other;
        }
        for (const auto& misfit : layoutcheck::LabelsThatDoNotFit(harness->Find("ItemUnlockPopup")))
            ADD_FAILURE() << layoutcheck::Describe(misfit);
        if (expected == Calendar::kDays) {
            EXPECT_GE(owed.contentType, 0) << "day 7 is an item";
            EXPECT_EQ(strip->m_cells[6].reward->text(), "ITEM");
        } else {
            EXPECT_GT(owed.soft, previousMoney) << "each day grants more";
            previousMoney = expected == Calendar::kDays - 1 ? 0 : owed.soft;
        }
        Claim();
        if (owed.soft > 0) {
            EXPECT_EQ(soft(), soft0 + owed.soft);
        } else {
            EXPECT_EQ(Items(), items0 + 1);
        }
        EXPECT_FALSE(datas().savedDatas().pendingDailyGift.any());
        Relaunch(3600);
        EXPECT_EQ(DayShown(), 0) << "once a day";
        Relaunch(-3600);
    }
}

TEST_F(ScreensLoginCalendar, AMissedDayOrAClockSetBackGrantsNothingExtra)
{
    Boot();
    Relaunch(kDaySeconds);
    ASSERT_EQ(DayShown(), 1);
    Claim();
    Relaunch(kDaySeconds);
    ASSERT_EQ(DayShown(), 2);
    Claim();
    SetSoft(0);
    harness->StepSeconds(1.5);

    // Back two days and forward again to where it was: the credited day holds.
    for (std::int64_t step : {-2 * kDaySeconds, kDaySeconds, kDaySeconds}) {
        SCOPED_TRACE(step);
        Relaunch(step);
        EXPECT_EQ(DayShown(), 0);
        EXPECT_EQ(soft(), 0u);
        EXPECT_EQ(datas().savedDatas().loginCalendarDay, 2);
    }
    Relaunch(kDaySeconds);
    EXPECT_EQ(DayShown(), 3) << "the real next day goes on";
    Claim();

    Relaunch(2 * kDaySeconds);
    EXPECT_EQ(DayShown(), 1) << "a missed day starts the week again";
    Claim();
}

// Killed with the day on screen, before and after its save landed: the next
// launch offers the same day, and the claim pays it once.
TEST_F(ScreensLoginCalendar, AKillBeforeTheClaimOffersTheSameDayOnce)
{
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        harness.reset();
        Nimbo::Content::RegisterGameContent();
        Boot();
        Relaunch(kDaySeconds);
        ASSERT_EQ(DayShown(), 1);
        Claim();
        SetSoft(0);
        harness->StepSeconds(1.5);
        Relaunch(kDaySeconds);
        ASSERT_EQ(DayShown(), 2);
        const std::uint64_t owed = datas().savedDatas().pendingDailyGift.soft;
        if (saved) harness->StepSeconds(1.5);
        Relaunch(60, true);
        ASSERT_EQ(DayShown(), 2) << "the same day, not the next";
        EXPECT_EQ(soft(), 0u);
        Claim();
        EXPECT_EQ(soft(), owed);
        Relaunch(60, true);
        EXPECT_EQ(DayShown(), 0);
        EXPECT_EQ(soft(), owed);
    }
}

// A save from before the calendar: its last gift counts as credited, and a
// gift it still owed is paid as it was.
TEST_F(ScreensLoginCalendar, ASaveFromBeforeTheCalendarGoesOnFromItsLastGift)
{
    constexpr std::int64_t kNoon = 1767225600 + 12 * 3600; // the harness's first day, at noon
    struct Case {
        const char* what;
        std::int64_t lastGift; // 0: none yet
        std::uint64_t owed;
        int dayNow, dayTomorrow;
    };
    const Case cases[] = {
        {"never had a gift", 0, 0, 0, 1},
        {"a gift yesterday", kNoon - kDaySeconds, 0, 1, 2},
        {"a gift this morning", kNoon - 3 * 3600, 0, 0, 1},
        {"a gift this morning, still on screen", kNoon - 3 * 3600, 500, 1, 1},
        {"a gift a week ago", kNoon - 7 * kDaySeconds, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.reset();
        Nimbo::Content::RegisterGameContent();
        harness = std::make_unique<engine::platform::Harness>();
        harness->AdvanceUtc(12 * 3600);
        Boot([&c] {
            Nimbo::SavedDatas& saved = datas().savedDatas();
            saved.lastDailyGiftDate = static_cast<std::uint32_t>(c.lastGift);
            saved.loginCalendarDay = 0;
            saved.loginCalendarDate = 0;
            saved.pendingDailyGift = {-1, -1, c.owed};
        });
        ready = {}; // the relaunches load what this one saved
        SetSoft(0);
        EXPECT_EQ(DayShown(), c.dayNow);
        const std::uint64_t paid = datas().savedDatas().pendingDailyGift.soft;
        if (c.owed > 0) {
            EXPECT_EQ(paid, c.owed) << "the old gift, not a new day";
        }
        if (c.dayNow > 0) {
            Claim();
            EXPECT_EQ(soft(), paid);
            Relaunch(60);
            EXPECT_EQ(DayShown(), 0) << "once a day";
        }
        Relaunch(kDaySeconds);
        EXPECT_EQ(DayShown(), c.dayTomorrow);
    }
}

} // namespace screenstest
