// The "while you were away" popup through the screens: launch and resume,
// collect, the doubling video and its refusals [screens][offline].

#include "ScreensFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/sdk/LocalNotifications.h"

#include "game/autoplay/Autoplay.h"
#include "game/common/MathHelper.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/gameplay/Turret.h"
#include "game/screens/OfflineEarningPopup.h"
#include "game/ui/ASceneManager.h"
#include "game/app/LocalNotificationManager.h"
#include "game/ui/PushButton.h"

using namespace screenstest;
using Nimbo::Scene::MainScene::UI::OfflineEarningPopup;

namespace {

// Lets turrets earn over absences made by moving the UTC clock, then compares the popup's offer
// and the player's money with the rate of the live grid. The usual path is
// FirstSessionWithTurrets, ComeBackAfter, WaitForPopup and a tap on one of the buttons, with
// soft() read before and after it. Offers that aren't collected carry over to the next launch, so
// a test that wants a fresh amount has to collect first. The reminders are checked against the
// same earnings rule as the popup.
constexpr std::int64_t kHour = 3600;

class ScreensOfflineEarningPopup : public ScreensFixture {
protected:
    OfflineEarningPopup* popup() const
    {
        // Looked up anew on each call, so a test doesn't hold on to a popup from before a restart.
        // A missing one is reported here but still returned as null.
        auto* p = harness->FindObject<OfflineEarningPopup>(true);
        EXPECT_NE(p, nullptr);
        return p;
    }
    // Being shown is tested first, as the popup may be on screen a little before it takes clicks.
    bool PopupReady() const { return Shown("OfflineEarningPopup") && popup()->CanClick(); }
    bool WaitForPopup() { return harness->StepUntil([this] { return PopupReady(); }, 5.0); }
    // The video screen is known by its two ways out being there together.
    bool VideoScreenShown() const { return Shown("Skip") && Shown("Close"); }

    // A first session that leaves three turrets on the grid.
    void FirstSessionWithTurrets()
    {
        Boot();
        for (int level : {3, 2, 1}) area()->ForceSpawn(level);
        harness->Step(2);
    }
    // Quits, lets the given time pass on the UTC clock, and launches again.
    void ComeBackAfter(std::int64_t seconds)
    {
        // A negative number turns the clock back.
        harness->AdvanceUtc(seconds);
        harness->Restart(Nimbo::Scene::kInitScene);
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 10.0));
    }
    // What the live grid earns per minute at normal speed, from its turrets.
    double GridPerMinute() const
    {
        // Expected amounts come from the turrets on the grid and not from fixed sums, so new
        // turret values don't break the tests. A grid making 2 a second gives 120 a minute, and an
        // hour away then pays half of 7200, which is 3600.
        double perSecond = 0.0;
        for (auto* mo : area()->GetAllCurrentMergeObjects()) perSecond += mo->GetComponent<Nimbo::Turret>()->GetFixedMoneyGeneratedPerSecond();
        return perSecond * 60.0;
    }
};

TEST_F(ScreensOfflineEarningPopup, AnHourAwayPaysHalfTheGridsHourOnceAndShowsTheCap)
{
    FirstSessionWithTurrets();
    EXPECT_FALSE(Shown("OfflineEarningPopup")) << "a first launch has no time away";
    ComeBackAfter(kHour);
    ASSERT_TRUE(WaitForPopup());

    const auto offer = popup()->offer();
    EXPECT_NEAR(offer.secondsAway, kHour, 3);
    // An hour is below the cap, so the whole absence is paid.
    EXPECT_EQ(offer.secondsPaid, offer.secondsAway);
    // Half the grid's rate over the paid time, rounded down to whole coins. It uses the offer's
    // own seconds, since the absence can be a few seconds longer than the hour asked for.
    EXPECT_EQ(offer.amount, static_cast<std::uint64_t>(std::floor(GridPerMinute() * offer.secondsPaid / 60.0 * 0.5)));
    // A second check that doesn't rely on the offer's seconds: half of 60 minutes is 30 minutes'
    // worth. The slack of 0.05 minutes' worth equals 6 seconds away at the half rate.
    EXPECT_NEAR(static_cast<double>(offer.amount), GridPerMinute() * 30.0, GridPerMinute() * 0.05);
    EXPECT_EQ(Text("OfflineAmountText"), "+" + Nimbo::MathHelper::ConvertToEngineeringNotation(offer.amount, 3, 3));
    EXPECT_EQ(Text("OfflineCapText"), "Turrets earn for up to 4 h");
    // Finding the text at position 0 means it starts with these words. What follows may vary with
    // the few extra seconds.
    EXPECT_EQ(Text("OfflineAwayText").rfind("Away for 1 h", 0), 0u) << Text("OfflineAwayText");

    const std::uint64_t before = soft();
    ASSERT_TRUE(Tap("OfflineCollectBtn"));
    // The money is credited by the tap itself, before the popup has closed.
    EXPECT_EQ(soft(), before + offer.amount);
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("OfflineEarningPopup"); }, 2.0));
    EXPECT_FALSE(Tap("OfflineCollectBtn"));
    EXPECT_EQ(soft(), before + offer.amount);

    // Paid: a launch right after (even without a save in between) offers nothing more.
    ComeBackAfter(60);
    harness->StepSeconds(1.0);
    EXPECT_FALSE(Shown("OfflineEarningPopup"));
    EXPECT_EQ(soft(), before + offer.amount);
}

// Leaving with the offer on screen keeps it: the next launch offers it with
// the new absence added, and one collect pays both.
// Play is saved as it goes, and with it the time it ends: the minutes played
// before a kill are not paid again as time away.
TEST_F(ScreensOfflineEarningPopup, PlayBeforeAKillIsNotPaidAgainAsTimeAway)
{
    struct Case {
        bool playing;
        double slack; // seconds of the session a kill may still count as away
    };
    // Playing saves the time often enough to lose at most 3 seconds to a kill, while on the main
    // panel it may be up to 31.
    for (const Case c : {Case{true, 3.0}, Case{false, 31.0}}) {
        SCOPED_TRACE(c.playing ? "in play" : "on the main panel");
        harness.reset();
        FirstSessionWithTurrets();
        if (c.playing) StartPlaying();
        // Two minutes are far longer than either slack. If the session were taken for absence, the
        // offer would cover about 3720 seconds, above the 3603 or 3631 allowed.
        harness->StepSeconds(120.0);
        harness->Kill();
        ComeBackAfter(kHour);
        ASSERT_TRUE(WaitForPopup());
        const auto away = static_cast<double>(popup()->offer().secondsAway);
        EXPECT_GE(away, static_cast<double>(kHour));
        EXPECT_LE(away, static_cast<double>(kHour) + c.slack);
    }
}

TEST_F(ScreensOfflineEarningPopup, AQuitOrKillWithTheOfferOnScreenAddsItToTheNextOffer)
{
    for (const bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "kill" : "quit");
        harness.reset();
        FirstSessionWithTurrets();
        // Three hours now and one later come to the four-hour cap, so the cap takes next to
        // nothing from the sum.
        ComeBackAfter(3 * kHour);
        ASSERT_TRUE(WaitForPopup());
        const auto first = popup()->offer();
        // Read in this session, as the rate the later absence is expected to earn at.
        const double perMinute = GridPerMinute();
        const std::uint64_t before = soft();
        harness->StepSeconds(1.5); // the deferred save
        if (kill) harness->Kill();
        ComeBackAfter(kHour);
        ASSERT_TRUE(WaitForPopup());
        const auto both = popup()->offer();
        EXPECT_NEAR(both.secondsAway, 4 * kHour, 10);
        // The first three hours are worth 90 minutes of the grid and the new hour adds 30. The
        // slack is half a minute's worth.
        EXPECT_NEAR(static_cast<double>(both.amount), static_cast<double>(first.amount) + perMinute * 30.0, perMinute * 0.5);
        EXPECT_EQ(soft(), before) << "nothing paid before the collect";
        ASSERT_TRUE(Tap("OfflineCollectBtn"));
        EXPECT_EQ(soft(), before + both.amount);
        harness->StepSeconds(1.5);
        ComeBackAfter(60);
        harness->StepSeconds(1.0);
        EXPECT_FALSE(Shown("OfflineEarningPopup")) << "paid once";
        EXPECT_EQ(soft(), before + both.amount);
    }
}

TEST_F(ScreensOfflineEarningPopup, ShortAbsenceAndAClockSetBackPayNothingThenTheClockOfNowCounts)
{
    FirstSessionWithTurrets();
    // Four minutes fall short of the five from which an absence is paid.
    ComeBackAfter(4 * 60);
    harness->StepSeconds(1.0);
    EXPECT_FALSE(Shown("OfflineEarningPopup")) << "under five minutes";

    harness->StepSeconds(2.0);
    const std::uint64_t money = soft();
    // The clock goes back a day: the quit stored a day ahead is taken as now.
    ComeBackAfter(-24 * kHour);
    harness->StepSeconds(1.0);
    EXPECT_FALSE(Shown("OfflineEarningPopup"));
    // Time away on this clock pays, rather than nothing until it is a day on.
    ComeBackAfter(10 * 60);
    ASSERT_TRUE(WaitForPopup());
    // Had the stored time stayed a day ahead, the clock would still be 23 hours and 50 minutes
    // behind it and nothing would be offered.
    EXPECT_NEAR(popup()->offer().secondsAway, 10 * 60, 5);
    EXPECT_EQ(soft(), money) << "nothing was taken";
}

TEST_F(ScreensOfflineEarningPopup, AJumpForwardPaysOnlyTheCapWhichTheUpgradeRaises)
{
    FirstSessionWithTurrets();
    ComeBackAfter(30 * 24 * kHour);
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(popup()->offer().secondsPaid, 4 * kHour);
    // The cap of 4 hours is 240 minutes, paid at half rate, so a month away earns what 120 minutes
    // of play would.
    EXPECT_EQ(popup()->offer().amount, static_cast<std::uint64_t>(std::floor(GridPerMinute() * 240.0 * 0.5)));
    EXPECT_EQ(Text("OfflineAwayText"), "Away for 30 days");
    // Collected before the next absence, or this offer would be carried into the one below.
    ASSERT_TRUE(Tap("OfflineCollectBtn"));

    // Each level adds two hours to the cap, so four of them take it from 4 to 12.
    for (int i = 0; i < 4; ++i) datas().IncreaseUpgradeLevel(std::string(Nimbo::OfflineEarnings::kCapUpgrade));
    ComeBackAfter(30 * 24 * kHour);
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(popup()->offer().secondsPaid, 12 * kHour);
    EXPECT_EQ(Text("OfflineCapText"), "Turrets earn for up to 12 h");
}

TEST_F(ScreensOfflineEarningPopup, TheDoublingVideoPaysTwiceTheAmountOnce)
{
    FirstSessionWithTurrets();
    ComeBackAfter(2 * kHour);
    ASSERT_TRUE(WaitForPopup());
    const std::uint64_t amount = popup()->offer().amount;
    const std::uint64_t before = soft();
    ASSERT_TRUE(Tap("OfflineDoubleBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return VideoScreenShown(); }, 5.0));
    ASSERT_TRUE(Tap("Close")); // the simulated agent reports Rewarded, then Closed
    harness->Step(5);
    // The video pays double in place of the plain amount, not on top of it: an offer of 100 ends
    // at 200 and not 300.
    EXPECT_EQ(soft(), before + 2 * amount);
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("OfflineEarningPopup"); }, 2.0));
    // A late reward event and a direct call to the collect handler, both past the closed popup's
    // buttons. The offer is spent, so neither may pay again.
    Nimbo::Scene::ASceneManager::onRewardedVideoEnd.Invoke(AdsManagement::RewardedVideoEvent::Rewarded);
    popup()->OnCollectClicked();
    EXPECT_EQ(soft(), before + 2 * amount);
}

TEST_F(ScreensOfflineEarningPopup, ASkippedOrRefusedVideoCostsNothingAndCollectStays)
{
    FirstSessionWithTurrets();
    ComeBackAfter(2 * kHour);
    ASSERT_TRUE(WaitForPopup());
    const std::uint64_t amount = popup()->offer().amount;
    const std::uint64_t before = soft();

    ASSERT_TRUE(Tap("OfflineDoubleBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return VideoScreenShown(); }, 5.0));
    ASSERT_TRUE(Tap("Skip"));
    // Waits for the popup to take clicks again, as a skipped video has to hand the choice back.
    ASSERT_TRUE(harness->StepUntil([this] { return !VideoScreenShown() && PopupReady(); }, 2.0));
    EXPECT_EQ(soft(), before);
    EXPECT_FALSE(Text("OfflineVideoMessage").empty());

    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable);
    // The button isn't expected to change at once; the popup gets a moment to notice that the
    // network is gone.
    harness->StepSeconds(1.5);
    EXPECT_FALSE(button("OfflineDoubleBtn")->isInteractable()) << "no network, no video";
    // The button is off and a tap wouldn't get through, so the handler is called directly to show
    // that it refuses as well.
    popup()->OnDoubleClicked();
    harness->Step(2);
    EXPECT_FALSE(Shown("ProcessingPopup"));
    EXPECT_EQ(Text("OfflineVideoMessage"), "No video right now");
    EXPECT_EQ(soft(), before);

    // Collecting needs no network, and the failed attempts haven't lowered the amount.
    ASSERT_TRUE(Tap("OfflineCollectBtn"));
    EXPECT_EQ(soft(), before + amount);
}

TEST_F(ScreensOfflineEarningPopup, AResumeAfterAPauseOffersTheTimeInTheBackground)
{
    FirstSessionWithTurrets();
    for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    StartPlaying();
    harness->engine().SetApplicationPaused(true);
    harness->Step();
    // The clock moves between the pause and the resume, so the absence is measured without a new
    // launch.
    harness->AdvanceUtc(3 * kHour);
    harness->engine().SetApplicationPaused(false);
    harness->Step();
    ASSERT_TRUE(WaitForPopup());
    EXPECT_NEAR(popup()->offer().secondsAway, 3 * kHour, 3);
    EXPECT_TRUE(Shown("GamePanel")) << "the popup comes over play without ending it";
    const std::uint64_t before = soft();
    const std::uint64_t amount = popup()->offer().amount;
    ASSERT_TRUE(Tap("OfflineCollectBtn"));
    // At least, not exactly: play goes on under the popup and may bring in money of its own.
    EXPECT_GE(soft(), before + amount);
}

TEST_F(ScreensOfflineEarningPopup, RemindersSayWhatTheTurretsWillHaveEarnedWhenTheyFire)
{
    Boot();
    auto pending = engine::sdk::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].notification.text, "There's so much to do! \U0001F600") << "an empty grid earns nothing";
    // Noted by position while the grid is still empty. The table below refers back to these
    // positions to show that the new texts come at the old times.
    std::vector<engine::UtcTime> fireTimes;
    for (const auto& p : pending) fireTimes.push_back(p.notification.fireTime);

    for (int level : {4, 3, 3}) area()->ForceSpawn(level);
    harness->Step(2);
    // Pausing is what rewrites the reminders, so the turrets have to be on the grid before it.
    harness->engine().SetApplicationPaused(true); // the player leaves with this grid
    harness->Step();
    const std::uint32_t leftAt = datas().lastApplicationQuitTime();
    pending = engine::sdk::LocalNotifications::Pending();
    // The list is captured by reference, so the lookup reads what was scheduled at the pause. The
    // pointers it returns hold as long as that list isn't assigned again.
    const auto find = [&pending](const std::string& title) {
        const auto it = std::find_if(pending.begin(), pending.end(), [&title](const auto& p) { return p.notification.title == title; });
        return it == pending.end() ? nullptr : &it->notification;
    };
    // The come-back reminders keep their times and say what the turrets will
    // have earned by then.
    const struct {
        std::size_t prepared;
        const char* title;
        const char* body;
    } comeBack[] = {{1, "We miss you \U0001F97A", "Come and play! \U0001F3AE"}, {2, "Hey!", "Long time no see... \U0001F9D0"}};
    for (const auto& c : comeBack) {
        SCOPED_TRACE(c.title);
        const auto* n = find(c.title);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->fireTime, fireTimes[c.prepared]) << "the reminders keep their times";
        const auto fire = static_cast<std::uint32_t>(engine::Clock::ToUnixSeconds(fireTimes[c.prepared]));
        const auto offer = Nimbo::OfflineEarnings::Compute(GridPerMinute(), leftAt, fire, 0);
        // Both come-back reminders fire after the cap has filled, so they promise four hours'
        // earnings however late they are.
        EXPECT_EQ(offer.secondsPaid, 4 * kHour);
        EXPECT_EQ(n->text, std::string(c.body) + "\nYour turrets earned " +
                               Nimbo::MathHelper::ConvertToEngineeringNotation(offer.amount, 3, 3) + " coins");
    }
    // The four-hour one gives way to the full earnings, when the cap fills.
    EXPECT_EQ(find("Come back!"), nullptr);
    const auto* full = find("Your turrets' earnings are full");
    ASSERT_NE(full, nullptr);
    const auto offer = Nimbo::OfflineEarnings::Compute(GridPerMinute(), leftAt, leftAt + 4 * kHour, 0);
    EXPECT_EQ(engine::Clock::ToUnixSeconds(full->fireTime), leftAt + 4 * kHour);
    EXPECT_EQ(full->text, Nimbo::MathHelper::ConvertToEngineeringNotation(offer.amount, 3, 3) + " coins are waiting for you");
    // The number kept in the save must match what is really scheduled. A reminder that was added
    // without removing the old one would part the two.
    EXPECT_EQ(datas().localNotifications().Count(), pending.size()) << "each reminder replaced, none left behind";
}

TEST_F(ScreensOfflineEarningPopup, TheBotTakesWhatIsWaitingAndPlaysOn)
{
    FirstSessionWithTurrets();
    ComeBackAfter(kHour);
    ASSERT_TRUE(WaitForPopup());
    const std::uint64_t before = soft();
    const std::uint64_t amount = popup()->offer().amount;
    Nimbo::Autoplay::Bot bot(harness->engine(), 7);
    // The test taps nothing here: the bot has to deal with the popup and then start play by
    // itself.
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("GamePanel"); }, 30.0)) << "the popup kept the bot from START";
    // The bot plays on and may earn more, so the offer is a lower bound.
    EXPECT_GE(soft(), before + amount);
}

TEST_F(ScreensOfflineEarningPopup, TheAwayCapCardSellsTheLongerCap)
{
    FirstSessionWithTurrets();
    SetSoft(100000);
    harness->Step(2);
    engine::Node* card = harness->Find("OfflineCapCard");
    ASSERT_NE(card, nullptr);
    // Looked for inside the card, so that a button of the same name elsewhere can't be tapped by
    // mistake.
    engine::Node* buy = card->FindInDescendants("ClassicBtn");
    ASSERT_TRUE(buy && engine::ui::UiSystem::Get().events().Tap(buy));
    harness->Step(2);
    EXPECT_EQ(datas().GetUpgradeLevel(std::string(Nimbo::OfflineEarnings::kCapUpgrade)), 1);
    EXPECT_LT(soft(), 100000u);
    // One level bought: the cap goes from 4 to 6 hours.
    EXPECT_EQ(card->FindInDescendants("UpgradeValueLabel")->GetComponent<engine::ui::Text>()->text(), "6 h");
    ComeBackAfter(30 * 24 * kHour);
    ASSERT_TRUE(WaitForPopup());
    // The longer cap has to outlast the restart and reach the offer itself, not just the card's
    // label.
    EXPECT_EQ(popup()->offer().secondsPaid, 6 * kHour);
}

} // namespace
