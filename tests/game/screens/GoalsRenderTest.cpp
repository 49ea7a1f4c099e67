// The goals drawn offscreen over the real game [goals][render]: the main
// panel's GOALS button with its badge, the goals popup on its achievements
// and its missions, and the toast of a goal done over the HUD
// (main_panel_goals.png, goals_achievements.png, goals_missions.png,
// goal_toast_hud.png), and the panel with a rebirth on offer beside them
// (main_panel_rebirth.png).
// Set SHARDFALL_SNAPSHOTS=<dir> to keep the frames as PNG files.

#include "PopupsFixture.h"

#include "support/RenderedFrame.h"
#include "OffscreenGl.h"
#include "TextContrast.h"
#include "engine/uikit/Text.h"
#include "game/gameplay/GoalTracker.h"
#include "game/session/Rebirth.h"
#include "game/screens/GoalToast.h"
#include "game/screens/GoalsPopup.h"

using namespace screenstest;

namespace {

using testsupport::Frame;
using testsupport::RenderFrame;
using Nimbo::Goals::Stat;

class ScreensGoalsRender : public OffscreenFixture<PopupsFixture> {
protected:
    // A player some way in: several steps done, one claimed, one mission done.
    void BootWithProgress()
    {
        Boot([] {
            PastAllSteps();
            Nimbo::Goals::GoalBook book(datas().savedDatas().goals);
            book.Add(Stat::Merges, 120);
            book.Add(Stat::Bursts, 12);
            book.Add(Stat::TurretsBought, 140);
            book.Raise(Stat::TurretLevel, 6);
            datas().savedDatas().goals.achievementsClaimed = {"merges-1", "bursts-1"};
        });
    }
};

TEST_F(ScreensGoalsRender, TheButtonAndBothPagesOfThePopup)
{
    BootWithProgress();
    harness->StepSeconds(1.0);
    const Frame home = RenderFrame("main_panel_goals");
    // The yellow button in the top-right corner, the red badge on it.
    double mean = 0.0, spread = 0.0;
    home.Stats(0.84f, 0.02f, 0.98f, 0.1f, mean, spread);
    EXPECT_GT(spread, 30.0) << "a button, not the sky";
    ASSERT_TRUE(Shown("GoalsBtn"));

    ASSERT_TRUE(Tap("GoalsBtn"));
    ASSERT_TRUE(WaitForPopup("GoalsPopup"));
    harness->StepSeconds(0.5);
    const Frame achievements = RenderFrame("goals_achievements");
    EXPECT_GT(achievements.DiffTo(home, 0.1f, 0.2f, 0.9f, 0.8f), 15.0);
    auto* popup = PopupOf<Nimbo::Scene::MainScene::UI::GoalsPopup>("GoalsPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->showingMissions());
    // The merges' row: its next step claimable, its title readable on the row.
    const auto& merges = popup->m_tierRows[2];
    EXPECT_TRUE(merges.claim->node()->activeInHierarchy());
    EXPECT_EQ(merges.title->text(), "MERGES 2/" + std::to_string(Nimbo::Goals::Tiers()[2].count) + ": MERGE 10 TIMES");
    EXPECT_GE(MeasureTextContrast(*merges.title).ratio, 4.5);

    ASSERT_TRUE(TapIn("GoalsPopup", "MissionsTab"));
    harness->StepSeconds(0.3);
    const Frame missions = RenderFrame("goals_missions");
    EXPECT_TRUE(popup->showingMissions());
    EXPECT_GT(missions.DiffTo(achievements, 0.1f, 0.25f, 0.9f, 0.7f), 5.0) << "another page";
    for (const auto& row : popup->m_missionRows) {
        EXPECT_TRUE(row.node->activeInHierarchy());
        EXPECT_FALSE(row.title->text().empty());
        EXPECT_GE(MeasureTextContrast(*row.title).ratio, 4.5) << row.title->text();
    }
    EXPECT_TRUE(ShownIn("GoalsPopup", "RerollBtn")) << "the day's free reroll";
}

// With a rebirth on offer the main panel's top right holds both buttons.
TEST_F(ScreensGoalsRender, TheMainPanelWithARebirthOnOffer)
{
    Boot([] {
        PastAllSteps();
        datas().CurrentPlanetIndex(Nimbo::Rebirth::FirstPlanet());
    });
    harness->StepSeconds(1.0);
    ASSERT_TRUE(Shown("RebirthBtn"));
    const Frame home = RenderFrame("main_panel_rebirth");
    double mean = 0.0, spread = 0.0;
    home.Stats(0.83f, 0.19f, 0.98f, 0.24f, mean, spread);
    EXPECT_GT(spread, 30.0) << "the rebirth button under the goals button";
}

TEST_F(ScreensGoalsRender, AToastOverTheHud)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    const auto* banner = harness->FindObject<Nimbo::Scene::MainScene::UI::GoalToast>();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(harness->StepUntil([banner] { return !banner->showing(); }, 6.0)) << "the first day's toast goes";
    const Frame before = RenderFrame("hud_before_toast");
    Nimbo::GoalTracker::onAchievementCompleted.Invoke(*Nimbo::Goals::FindAchievement("merges-3"));
    harness->StepSeconds(0.6);
    const Frame toast = RenderFrame("goal_toast_hud");
    EXPECT_GT(toast.DiffTo(before, 0.1f, 0.14f, 0.9f, 0.2f), 10.0) << "the banner near the top";
    EXPECT_EQ(banner->m_title->text(), "MERGE 25 TIMES");
    EXPECT_GE(MeasureTextContrast(*banner->m_title).ratio, 4.5);
}

// Two merges short of the next step, the HUD's line names it; a merge later
// it names the next one.
TEST_F(ScreensGoalsRender, TheHudLineNamesAGoalWithinReach)
{
    Boot([] {
        PastAllSteps();
        Nimbo::Goals::GoalBook(datas().savedDatas().goals).Add(Stat::Merges, 8);
    });
    StartPlaying();
    harness->StepSeconds(0.5);
    const auto* line = Component<engine::ui::Text>("NextGoalText");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "2 MERGES TO AN ACHIEVEMENT");
    RenderFrame("hud_goal_line");
    EXPECT_GE(MeasureTextContrast(*const_cast<engine::ui::Text*>(line)).ratio, 4.5);
    Nimbo::Goals::GoalBook(datas().savedDatas().goals).Add(Stat::Merges, 2);
    Nimbo::GoalTracker::Instance()->ClaimAchievement(*Nimbo::Goals::FindAchievement("merges-1"));
    harness->Step(2);
    EXPECT_EQ(line->text().find("2 MERGES"), std::string::npos) << "the line follows the counts: " << line->text();
}

} // namespace
