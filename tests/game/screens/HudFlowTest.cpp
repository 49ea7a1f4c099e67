// The HUD's first-time steps, powers, boosts, boss countdown and the hand-over
// at the end of a level, played through the screens [screens][hud].

#include "ScreensFixture.h"

#include "engine/core/Time.h"
#include "engine/uikit/Image.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/tasks/TaskTutorialUI.h"
#include "game/tasks/TutorialModal.h"
#include "game/ui/MoveAndFadeRect.h"

using namespace screenstest;

namespace {

// Plays the HUD through the life of a level: steps that start at set turret counts, powers and
// boosts that rest after use, locks, the boss countdown and the finisher hint. A test first
// prepares the saved data in Boot's callback, then starts play and drives the HUD with taps,
// purchases, raised events or stepped time. Saved steps stay out of the way, so tests about
// anything else save all four first. Two plain tests in the middle check the countdown text and
// the turret price without booting a game.
class ScreensHudFlow : public ScreensFixture {
protected:
    // Marks the four steps as done, so none can hold the map or put its modal over a button a test
    // wants to tap. Called from Boot's callback, so the data is in place before play starts.
    void PastAllSteps()
    {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    }
    // Needs both buttons, so a wait for the screen to go ends as soon as either is hidden. In
    // these tests Skip leaves without the reward and Close takes it.
    bool VideoScreenShown() const { return Shown("Skip") && Shown("Close"); }
};

TEST_F(ScreensHudFlow, StepsStartAtTwoFiveAndTenTurretsAndAreSavedOnceDone)
{
    Boot();
    StartPlaying();
    EXPECT_FALSE(Shown("PowerContainer"));
    BuyUpTo(1);
    EXPECT_TRUE(GamePanel::IsTaskSaved(GamePanel::kBuyStep));
    EXPECT_FALSE(TaskRunning(GamePanel::kMergeStep));
    BuyUpTo(2);
    EXPECT_TRUE(TaskRunning(GamePanel::kMergeStep));
    EXPECT_FALSE(game()->level()->canInteractWithMap) << "no buying until the merge is done";
    EXPECT_TRUE(Shown("Hand")) << "the hand mimes the drag";
    MergeOnce();
    EXPECT_TRUE(GamePanel::IsTaskSaved(GamePanel::kMergeStep));
    EXPECT_TRUE(game()->level()->canInteractWithMap);

    // Checks run just below and at the threshold: 4 turrets start nothing, the fifth starts the
    // tap step. The merge above had to come first, since the map was held until then.
    BuyUpTo(4);
    EXPECT_FALSE(TaskRunning(GamePanel::kTapStep));
    BuyUpTo(5);
    EXPECT_TRUE(TaskRunning(GamePanel::kTapStep));
    EXPECT_EQ(Text("BottomText"), "TAP ANYWHERE TO SHOOT FASTER");
    // No tap is sent here: the passing of time is enough to complete this step.
    harness->StepSeconds(4.2);
    EXPECT_TRUE(GamePanel::IsTaskSaved(GamePanel::kTapStep));
    harness->StepSeconds(0.5);
    EXPECT_TRUE(gamePanel()->m_rightContainerMoveAndFade->isVisible()) << "the boosts come in";

    BuyUpTo(10);
    EXPECT_TRUE(TaskRunning(GamePanel::kPowerStep));
    EXPECT_TRUE(Shown("PowerContainer"));
    EXPECT_EQ(Text("BottomText"), "USE AND UNLOCK NEW POWERS");
    ASSERT_TRUE(Tap("MeteoriteButton"));
    EXPECT_TRUE(GamePanel::IsTaskSaved(GamePanel::kPowerStep));
    EXPECT_TRUE(game()->level()->canInteractWithMap);
}

TEST_F(ScreensHudFlow, SavedStepsNeverStartAgain)
{
    Boot([this] {
        PastAllSteps();
        // With one turret already counted the next costs 20 instead of nothing. Going from 1 to 10
        // costs 20 + 50 + ... + 260 = 1260, well within the balance set below.
        datas().nbrOfMergeObjectSpawned(1);
    });
    SetSoft(1000000);
    StartPlaying();
    EXPECT_FALSE(TaskRunning(GamePanel::kBuyStep));
    EXPECT_TRUE(Shown("PowerContainer"));
    // The merge, tap and power steps would start at these counts. All three are checked at each
    // count, so a step starting at the wrong one shows too.
    for (int n : {2, 5, 10}) {
        BuyUpTo(n);
        for (const char* id : {GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) EXPECT_FALSE(TaskRunning(id)) << id << " at " << n;
    }
}

TEST_F(ScreensHudFlow, FailedVideoGrantsNothingAndARewardedOneRestsTheButtonForTheBoostsRealTime)
{
    Boot([this] { PastAllSteps(); });
    StartPlaying();
    harness->StepSeconds(0.5);
    Nimbo::Level* level = game()->level();

    // First pass, the video skipped: the multiplier stays at 1 and the button can be tapped again
    // at once, without a rest.
    ASSERT_TRUE(Tap("FireRateMultRVButton"));
    EXPECT_TRUE(Shown("ProcessingPopup"));
    EXPECT_EQ(Text("Message"), "Loading ad");
    ASSERT_TRUE(harness->StepUntil([this] { return VideoScreenShown(); }, 5.0));
    ASSERT_TRUE(Tap("Skip"));
    ASSERT_TRUE(harness->StepUntil([this] { return !VideoScreenShown(); }, 2.0));
    EXPECT_FLOAT_EQ(level->globalTurretFireRateMultiplier, 1.f);
    EXPECT_TRUE(button("FireRateMultRVButton")->isInteractable());
    EXPECT_TRUE(gamePanel()->CanClick());
    EXPECT_FALSE(Shown("ProcessingPopup"));

    // The auto-click boost runs the game at up to twice its speed; the rest stays the boost's real time.
    ASSERT_TRUE(Tap("AutoClickRVButton"));
    ASSERT_TRUE(harness->StepUntil([this] { return VideoScreenShown(); }, 5.0));
    ASSERT_TRUE(Tap("Close"));
    EXPECT_TRUE(level->m_isAutoClicking);
    EXPECT_FALSE(button("AutoClickRVButton")->isInteractable());
    EXPECT_TRUE(button("FireRateMultRVButton")->isInteractable()) << "one boost rests, the others stay";
    harness->StepSeconds(5.0);
    // Proves that the game really runs faster; at normal speed a rest counted in game time would
    // pass the checks below as well.
    EXPECT_GT(engine::Time::timeScale(), 1.5f);
    // 5 s plus kBoostDuration - 6 s end one second short of the boost, so the button still rests;
    // 1.5 s more end half a second past it. A rest counted in the sped-up game time would be over
    // before the first check.
    harness->StepSeconds(GamePanel::kBoostDuration - 6.0);
    EXPECT_FALSE(button("AutoClickRVButton")->isInteractable());
    harness->StepSeconds(1.5);
    EXPECT_TRUE(button("AutoClickRVButton")->isInteractable());
}

TEST_F(ScreensHudFlow, OfflineBoostClickDoesNothing)
{
    Boot([this] { PastAllSteps(); });
    StartPlaying();
    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable);
    // Calls the handler directly: the button itself greys out some time after the network goes,
    // and a tap might then never reach the handler.
    gamePanel()->OnClickRVMoneyMult();
    harness->Step(2);
    EXPECT_FALSE(Shown("ProcessingPopup"));
    EXPECT_TRUE(gamePanel()->CanClick());
    EXPECT_FLOAT_EQ(game()->level()->globalMoneyMultiplier, 1.f);
}

TEST_F(ScreensHudFlow, LocksShowTheUnlockPlanetUntilItIsReached)
{
    Boot([this] { PastAllSteps(); });
    config().game.levelUnlockNuke = 3;
    StartPlaying();
    // Planet indices start at 0 but the unlock number starts at 1. With 3 configured, indices 0
    // and 1 are locked and index 2, shown as PLANET 3, is open.
    for (int planet : {0, 1}) {
        datas().CurrentPlanetIndex(planet);
        // The index was set directly, with no planet spawned, so the test raises the event itself
        // for the HUD to bring its locks up to date.
        Nimbo::Level::onNewPlanetSpawned.Invoke();
        EXPECT_FALSE(Shown("NukeButton")) << planet;
        EXPECT_TRUE(Shown("NukeButtonLock")) << planet;
        EXPECT_EQ(harness->Find("NukeButtonLock")->GetComponentInChildren<engine::ui::Text>()->text(), "3");
    }
    datas().CurrentPlanetIndex(2);
    Nimbo::Level::onNewPlanetSpawned.Invoke();
    EXPECT_TRUE(Shown("NukeButton"));
    EXPECT_FALSE(Shown("NukeButtonLock"));
    EXPECT_TRUE(Shown("MeteoriteRainButtonLock"));
    EXPECT_EQ(Text("LevelText"), "PLANET 3");
}

TEST_F(ScreensHudFlow, PowerRestsForItsCooldownInRealTime)
{
    Boot([this] { PastAllSteps(); });
    StartPlaying();
    ASSERT_TRUE(Tap("MeteoriteButton"));
    auto* gauge = gamePanel()->m_powerGaugeImages[0];
    EXPECT_FALSE(button("MeteoriteButton")->isInteractable());
    harness->StepSeconds(15.0);
    // The gauge empties towards 0 as the power rests: half left after 15 s means about 30 s in
    // all, so the 15.5 s stepped later end just past it.
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 0.05f);
    // A second shot would fill the gauge again to about 1, which the 0.55 bound below would catch.
    Tap("MeteoriteButton");
    EXPECT_LT(gauge->fillAmount(), 0.55f) << "a tap while resting fires nothing";
    harness->StepSeconds(15.5);
    EXPECT_TRUE(button("MeteoriteButton")->isInteractable());
    EXPECT_LE(gauge->fillAmount(), 0.f);
}

TEST_F(ScreensHudFlow, BossPlanetShowsItsCountdown)
{
    Boot([this] {
        PastAllSteps();
        datas().CurrentPlanetIndex(3);
    });
    EXPECT_FALSE(Shown("BossCountdownText")) << "not before play";
    StartPlaying();
    harness->Step(2);
    ASSERT_TRUE(Shown("BossCountdownText"));
    // A search backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(Text("BossCountdownText").rfind("BOSS ", 0), 0u);
    EXPECT_EQ(Text("BossCountdownText"), GamePanel::BossCountdownText(game()->BossTimeRemaining()));
}

TEST_F(ScreensHudFlow, CountdownHiddenOnOrdinaryPlanets)
{
    Boot([this] { PastAllSteps(); });
    StartPlaying();
    harness->Step(2);
    EXPECT_FALSE(Shown("BossCountdownText"));
}

TEST(ScreensBossCountdownText, WholeSecondsRoundedUp)
{
    // Rounding up keeps 0:01 on screen until the time is really out: 36.2 reads 0:37 and 0.01
    // reads 0:01. Time below zero is held at 0:00, and 75 splits into one minute and 15 seconds.
    const std::pair<float, const char*> cases[] = {{45.f, "BOSS 0:45"}, {36.2f, "BOSS 0:37"}, {9.5f, "BOSS 0:10"}, {0.01f, "BOSS 0:01"},
                                                  {0.f, "BOSS 0:00"},   {-3.f, "BOSS 0:00"},  {75.f, "BOSS 1:15"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GamePanel::BossCountdownText(seconds), text) << seconds;
}

TEST(ScreensTurretPrice, FreeThenThirtyTimesBoughtMinusTen)
{
    // The price is 30 * n - 10 for n turrets bought, so 10 gives 290. At n = 0 that would be -10,
    // and the first turret is free instead.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 20}, {2, 50}, {3, 80}, {4, 110}, {10, 290}};
    for (const auto& [n, price] : cases) EXPECT_EQ(GamePanel::TurretPrice(n), price) << n;
}

} // namespace

namespace {

TEST_F(ScreensHudFlow, StepLeftUndoneWhenTheLevelEndsLeavesNoModalAndComesBackNextLevel)
{
    Boot([] {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep}) SaveTask(id);
        // Nine turrets counted leave a single purchase to reach ten, where the one unsaved step
        // starts.
        datas().nbrOfMergeObjectSpawned(9);
    });
    SetSoft(1000000);
    StartPlaying();
    BuyUpTo(10);
    ASSERT_TRUE(TaskRunning(GamePanel::kPowerStep));
    auto* overlay = harness->FindObject<Nimbo::Tasking::TaskTutorialUI>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->m_modal->node()->activeInHierarchy());

    game()->LevelFailed();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("LosePopup") && Shown("BtnContainerMove"); }, 5.0));
    harness->StepSeconds(0.5);
    // The tap goes through the UI's event system, so a modal left on top would take it and fail
    // the test. The button is looked up inside the popup because its name alone may not be unique.
    ASSERT_TRUE(engine::ui::UiSystem::Get().events().Tap(harness->Find("LosePopup")->FindInDescendants("NoThanksBtn")))
        << "the lose popup is not under the step's modal";
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 8.0));
    EXPECT_FALSE(TaskRunning(GamePanel::kPowerStep));
    EXPECT_FALSE(overlay->m_modal->node()->activeInHierarchy()) << "the main panel stays usable";
    EXPECT_FALSE(GamePanel::IsTaskSaved(GamePanel::kPowerStep));

    // The count is already at ten, so the unsaved step starts with play itself, without another
    // purchase.
    StartPlaying();
    EXPECT_TRUE(TaskRunning(GamePanel::kPowerStep));
}

} // namespace

namespace {

TEST_F(ScreensHudFlow, BoostsGreyOutWhileNoVideoCanBeWatched)
{
    Boot([this] { PastAllSteps(); });
    StartPlaying();
    harness->StepSeconds(0.5);
    EXPECT_TRUE(button("MoneyMultRVButton")->isInteractable());
    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable);
    // Waits instead of checking at once, because the buttons follow the network state with some
    // delay, both when it goes and when it returns.
    ASSERT_TRUE(harness->StepUntil([this] { return !button("MoneyMultRVButton")->isInteractable(); }, 5.0));
    EXPECT_FALSE(button("AutoClickRVButton")->isInteractable());
    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(harness->StepUntil([this] { return button("MoneyMultRVButton")->isInteractable(); }, 5.0));
}

} // namespace

namespace {

TEST_F(ScreensHudFlow, FinisherHintShowsOnceTheFinisherHasRunItsDelay)
{
    Boot([this] { PastAllSteps(); });
    StartPlaying();
    Nimbo::UI::MoveAndFadeRect* hint = gamePanel()->m_finisherTutorialFade;
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible());
    // Sets the state directly, so the delay is counted from here without a planet having to be
    // destroyed first.
    game()->gameState(Nimbo::GameManager::GameState::InFinisher);
    harness->StepSeconds(gamePanel()->m_showFinisherTutorialDelay * 0.5f);
    EXPECT_FALSE(hint->isVisible());
    // The two halves add up to the full delay, and the extra 0.1 s carries the clock past it.
    harness->StepSeconds(gamePanel()->m_showFinisherTutorialDelay * 0.5f + 0.1f);
    EXPECT_TRUE(hint->isVisible());
    LeaveLevel();
    harness->StepSeconds(0.6);
    EXPECT_FALSE(hint->isVisible()) << "the hint leaves with the HUD";
}

} // namespace
