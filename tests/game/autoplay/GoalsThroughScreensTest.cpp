// Achievements and daily missions in the whole game, played from its
// screens: each event counts once across a kill and a relaunch, a claim pays
// once, the UTC day changing under a running game brings a new set, and a
// clock set back brings nothing.

#include "PlayFixture.h"

#include <string>
#include <vector>

#include "game/gameplay/GoalTracker.h"
#include "game/session/MissionReminder.h"
#include "game/screens/GoalsPopup.h"
#include "engine/uikit/Text.h"
#include "game/ui/PushButton.h"
#include "game/screens/GoalToast.h"

namespace {

using Nimbo::GoalTracker;
using Nimbo::Goals::Stat;

// Shared by the goal tests: a booted game plus a running list of the achievement ids the tracker
// announces.
class AutoplayGoals : public testsupport::PlayFixture {
protected:
    void SetUp() override
    {
        // The base SetUp builds the harness without booting it, so this subscription is in place
        // before any Launch and hears completions raised during boot. KillAndLaunch doesn't renew
        // it.
        PlayFixture::SetUp();
        m_announced = GoalTracker::onAchievementCompleted.Subscribe(
            [this](const Nimbo::Goals::Achievement& a) { announced.push_back(a.id); });
    }
    // Ends the game as a kill would and launches it again on the same data.
    void KillAndLaunch()
    {
        harness->Kill();
        // Drops the save author before booting again; otherwise it would edit the reloaded save
        // too, for instance adding the ten merges of the claim test a second time.
        authored = {};
        Nimbo::Content::RegisterGameContent();
        Launch();
    }
    // The first CLAIM the goals popup shows, once it can be tapped.
    engine::Node* Claim() const
    {
        // Looks everything up afresh on each call, so it suits polling in StepUntil. Null means
        // the popup is closed, still ignores clicks, or has no claim button with a tap point.
        engine::Node* root = engine::platform::InputDriver::FindActive(harness->engine(), "GoalsPopup");
        const auto* popup = root ? root->GetComponent<Nimbo::Scene::MainScene::UI::GoalsPopup>() : nullptr;
        if (!popup || !popup->CanClick()) return nullptr;
        for (const auto& row : popup->m_tierRows)
            if (row.claim && engine::platform::InputDriver::TapPoint(row.claim->node())) return row.claim->node();
        return nullptr;
    }
    bool BadgeShown() const
    {
        engine::Node* button = engine::platform::InputDriver::FindActive(harness->engine(), "GoalsBtn");
        engine::Node* badge = button ? button->FindInDescendants("Notification") : nullptr;
        return badge && badge->activeInHierarchy();
    }
    static std::uint64_t Count(Stat stat) { return GoalTracker::Book().Count(stat); }
    static const Nimbo::GoalsProgress& goals() { return datas().savedDatas().goals; }
    void Play()
    {
        ASSERT_TRUE(TapWhenReady("StartBtn"));
        ASSERT_TRUE(StepUntil([this] { return Active("GamePanel") && state() == State::InGame; }, 10.0));
    }
    void Buy(int turrets)
    {
        // The goal is the purchase counter's value, not a number of taps, so a tap that buys
        // nothing is simply repeated. A button that never becomes tappable ends the loop through
        // the assertion.
        const int goal = datas().nbrOfMergeObjectSpawned() + turrets;
        while (datas().nbrOfMergeObjectSpawned() < goal)
            ASSERT_TRUE(TapWhenReady("NeedNewTurretButton"));
        harness->StepSeconds(1.0);
    }
    // Long enough for the save-on-change to have written everything.
    void LetTheSaveLand() { harness->StepSeconds(Nimbo::Session::kSaveInterval + 1.0); }

    std::vector<std::string> announced;

private:
    engine::Subscription m_announced;
};

TEST_F(AutoplayGoals, EachEventCountsOnceAcrossAKillAndARelaunch)
{
    Launch([](Nimbo::GameDatas& d) { d.haveCompleteTutorial(true); });
    Nimbo::Session::AddCurrency("Soft", 5000);
    // Purchases are compared as a difference from here, so the check holds whatever count the save
    // starts with.
    const int spawnedAtStart = datas().nbrOfMergeObjectSpawned();
    Play();
    Buy(2);
    ASSERT_TRUE(DragAPair());
    ASSERT_TRUE(StepUntil([] { return Count(Stat::Merges) == 1; }, 3.0));
    // The first merge reaches a new highest level and opens this popup; it is closed before buying
    // goes on.
    ASSERT_TRUE(StepUntil([this] { return ButtonOf("TurretUnlockPopup", "CloseButton") != nullptr; }, 3.0));
    CloseTurretUnlock();
    Buy(2);
    LetTheSaveLand();
    const std::uint64_t bought = Count(Stat::TurretsBought);
    EXPECT_EQ(bought, static_cast<std::uint64_t>(datas().nbrOfMergeObjectSpawned() - spawnedAtStart));
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "merges-1"), 1);

    // A merge the save had no time to take is lost with the grid it made, and made again.
    ASSERT_TRUE(StepUntil([] { return datas().SecondsSinceSave() < 0.1; }, 3.0)) << "right after a save";
    // Merged and killed within moments of a save, well inside the save interval, so the merge
    // exists only in memory when the game dies.
    ASSERT_TRUE(DragAPair());
    harness->Step(1);
    // Emptied before the relaunch, so whatever is in the list afterwards was announced by the new
    // run.
    announced.clear();
    KillAndLaunch();
    EXPECT_EQ(Count(Stat::Merges), 1u) << "the merge the save did not hold is not counted";
    EXPECT_EQ(Count(Stat::TurretsBought), bought);
    harness->StepSeconds(1.0);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(announced.empty()) << "nothing done before the kill is announced again: " << announced.front();

    Play();
    harness->StepSeconds(1.0);
    // Two bought and merged into one, then two more bought, makes 3. Had the unsaved merge
    // survived, there would be 2.
    ASSERT_EQ(Turrets(), 3) << "the grid the save held: the merge before the kill is undone";
    ASSERT_TRUE(DragAPair());
    ASSERT_TRUE(StepUntil([] { return Count(Stat::Merges) == 2; }, 3.0));
    // The extra second gives a late duplicate count time to show up after the wait has already
    // seen 2.
    harness->StepSeconds(1.0);
    EXPECT_EQ(Count(Stat::Merges), 2u);
}

// The reminder after leaving names the mission closest to done once it is half
// way, with what is left, and none once it is done.
TEST_F(AutoplayGoals, TheMissionNearlyDoneIsHandedToTheReminder)
{
    Launch([](Nimbo::GameDatas& d) {
        d.haveCompleteTutorial(true);
        Nimbo::GoalsProgress& g = d.savedDatas().goals;
        // Dating the set today keeps the tracker from replacing the missions written below with a
        // new day's draw.
        g.missionDay = g.lastPlayedDay = Nimbo::Goals::GoalBook::DayOf(GoalTracker::UtcNow());
        g.missions = {{"merge", 0, 2, false}, {"burst", 0, 50, false}, {"upgrade", 0, 40, false}};
    });
    Nimbo::Session::AddCurrency("Soft", 5000);
    Play();
    Buy(2);
    EXPECT_FALSE(Nimbo::MissionReminder::Current()) << "no mission is half way yet";
    ASSERT_TRUE(DragAPair());
    ASSERT_TRUE(StepUntil([] { return Nimbo::MissionReminder::Current().has_value(); }, 3.0));
    EXPECT_EQ(Nimbo::MissionReminder::Current()->name, "MERGE 2 TIMES");
    // One merge of the two asked is exactly half way, 1 / 2, which is enough to be named, and
    // leaves 2 - 1 = 1. The other two missions are further from done.
    EXPECT_EQ(Nimbo::MissionReminder::Current()->remaining, 1);
    ASSERT_TRUE(StepUntil([this] { return ButtonOf("TurretUnlockPopup", "CloseButton") != nullptr; }, 3.0));
    CloseTurretUnlock();
    Buy(2);
    ASSERT_TRUE(DragAPair());
    ASSERT_TRUE(StepUntil([] { return !Nimbo::MissionReminder::Current().has_value(); }, 3.0))
        << "a mission done needs no reminder";
}

TEST_F(AutoplayGoals, AClaimPaysOnceThroughTheGoalsScreenEvenAfterAKill)
{
    Launch([](Nimbo::GameDatas& d) {
        d.haveCompleteTutorial(true);
        // Writes ten merges straight into the save as it loads, so a claim is waiting without any
        // merge being played.
        Nimbo::Goals::GoalBook(d.savedDatas().goals).Add(Stat::Merges, 10);
    });
    ASSERT_TRUE(StepUntil([this] { return BadgeShown(); }, 3.0)) << "the badge";
    ASSERT_TRUE(TapWhenReady("GoalsBtn"));
    ASSERT_TRUE(StepUntil([this] { return Claim() != nullptr; }, 3.0));
    // Read right before the tap, so the difference below is the claim's payment alone.
    const std::uint64_t before = soft();
    ASSERT_TRUE(harness->Tap(Claim()));
    harness->Step(2);
    const std::uint64_t paid = soft() - before;
    EXPECT_GE(paid, 100u);
    EXPECT_EQ(goals().achievementsClaimed, std::vector<std::string>{"merges-1"}) << "one step a tap";
    // The claim has to reach the save before the kill; otherwise the relaunch would load the state
    // from before it and the balance check would fail.
    LetTheSaveLand();

    KillAndLaunch();
    EXPECT_EQ(soft(), before + paid);
    const auto* first = Nimbo::Goals::FindAchievement("merges-1");
    ASSERT_NE(first, nullptr);
    // Asks the tracker directly, past the popup, so the refusal has to come from the saved claim
    // and not from a button that isn't shown.
    EXPECT_FALSE(GoalTracker::Instance()->ClaimAchievement(*first)) << "claimed before the kill";
    EXPECT_EQ(soft(), before + paid);
}

TEST_F(AutoplayGoals, TheDayChangingUnderTheGameAndAClockSetBack)
{
    Launch([](Nimbo::GameDatas& d) { d.haveCompleteTutorial(true); });
    harness->StepSeconds(1.0);
    // Read after a second of running, when the first set has been drawn and the first day counted.
    const std::uint32_t day = goals().missionDay;
    ASSERT_EQ(goals().missions.size(), 3u);
    EXPECT_EQ(Count(Stat::DaysPlayed), 1u);

    // Exactly 86400 seconds, so the UTC day number rises by one whatever the time of day.
    harness->AdvanceUtc(24 * 3600);
    harness->StepSeconds(2.0);
    EXPECT_EQ(goals().missionDay, day + 1) << "a new set at the day change";
    EXPECT_EQ(Count(Stat::DaysPlayed), 2u);
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "daysPlayed-2"), 1);
    const auto* toast = harness->FindObject<Nimbo::Scene::MainScene::UI::GoalToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(StepUntil([toast] { return toast->showing() && toast->m_title->text() == "PLAY ON 2 DAYS"; }, 6.0))
        << "the toast tells of it";

    // A copy, because goals() refers to the live save and a reference would end up compared with
    // itself.
    const std::vector<Nimbo::DailyMission> set = goals().missions;
    // Two days back from day + 1 is day - 1, earlier than any day the game has seen, not merely a
    // return to the first one.
    harness->AdvanceUtc(-2 * 24 * 3600);
    harness->StepSeconds(2.0);
    EXPECT_EQ(goals().missionDay, day + 1) << "a clock set back draws nothing";
    EXPECT_EQ(Count(Stat::DaysPlayed), 2u);
    // Asserted, not just expected, because the loop indexes the live list by the copy's size.
    ASSERT_EQ(goals().missions.size(), set.size());
    for (std::size_t i = 0; i < set.size(); ++i) EXPECT_EQ(goals().missions[i].kind, set[i].kind);
}

} // namespace
