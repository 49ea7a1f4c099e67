// The lose popup over the real game [popups][lose]: a boss countdown running
// out opens it; a boss's first failure is retried free, later ones revive
// through a video, both keeping the planet and the HUD; No thanks pays the
// level and goes home to replay the boss; offline or without ads only the
// collect button shows past the free retry, and it credits once; the level's
// money is owed through a quit or a kill; the other authored kinds.

#include "PopupsFixture.h"

#include "game/common/MathHelper.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/Projectile.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/screens/LosePopup.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

using namespace screenstest;
using Nimbo::Scene::MainScene::UI::LoseBtnType;
using Nimbo::Scene::MainScene::UI::LosePopup;
using GameState = Nimbo::GameManager::GameState;

namespace {

// Loses a boss fight in the running game and follows each answer on the popup through to the
// planet, the countdown, the money and the saved flags. The tests start with PlayBoss and let a
// helper run the countdown out: FailBoss stops at the first offer, while FailBossPastTheFreeRetry
// spends the free retry first and stops at the second. Answers are given by tapping nodes by name,
// and answers that leave the level end in a wait for the home screen. Tests that loop over
// variants call SetUp and TearDown themselves around each pass.
class ScreensLosePopup : public PopupsFixture {
protected:
    LosePopup* lose() const { return PopupOf<LosePopup>("LosePopup"); }
    // The countdown runs out; the popup comes up with its buttons.
    void FailBoss()
    {
        // The game state turns to EndGame before the popup is waited for, so a timeout tells
        // whether the countdown or the popup was late. An ASSERT in a helper returns from the
        // helper alone, so the caller still runs its own checks.
        ASSERT_TRUE(harness->StepUntil([] { return game()->gameState() == GameState::EndGame; }, 5.0));
        // Being shown is not enough: the button row has to be up and the popup has to accept
        // clicks, or a tap made right after this helper could be turned down.
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("LosePopup") && Shown("BtnContainerMove") && lose()->CanClick(); }, 5.0));
        harness->StepSeconds(0.5);
    }
    // The boss's free retry is taken and its new countdown runs out too.
    void FailBossPastTheFreeRetry()
    {
        FailBoss();
        ASSERT_TRUE(TapIn("LosePopup", "FreeRetryBtn"));
        // The popup must be gone before the second FailBoss, whose waits could otherwise be met by
        // the first popup while it is still closing.
        ASSERT_TRUE(harness->StepUntil([this] { return !Shown("LosePopup"); }, 5.0));
        FailBoss();
    }
    // Callers tap the way out first and call this next. It ends with the boss fight running again,
    // so a caller can go straight on to FailBoss without starting play itself.
    void ExpectHomeWithTheBossReloaded()
    {
        // Counting starts here, after the caller's tap, so the level load has to come during the
        // wait below and not at the tap itself.
        int loads = 0;
        auto counting = Nimbo::GameManager::onLevelLoaded.Subscribe([&] { ++loads; });
        // The count must be exactly one when the home screen is uncovered. With a second load
        // before that moment the condition can no longer hold, and the wait runs into its timeout.
        ASSERT_TRUE(harness->StepUntil([&] { return Shown("MainPanel") && !Covered() && loads == 1; }, 8.0));
        EXPECT_FALSE(Shown("LosePopup"));
        EXPECT_FALSE(Shown("GamePanel"));
        // The index counts from zero, so 3 is the fourth planet. It stays the same because a lost
        // boss does not move the player on.
        EXPECT_EQ(datas().CurrentPlanetIndex(), 3) << "the boss is fought again";
        StartPlaying();
        EXPECT_EQ(game()->gameState(), GameState::InFinisher);
        // The fight lasts about three seconds here, so more than two left can't be the remains of
        // the countdown that ran out.
        EXPECT_GT(game()->BossTimeRemaining(), 2.f) << "a full countdown again";
    }
};

// Loses twice to the same boss without a reload in between. The free retry and the video button
// trade places from the first failure to the second, while No thanks is there both times.
TEST_F(ScreensLosePopup, CountdownRunningOutOpensItOverTheHudWithAFreeRetryThenReviveAndNoThanks)
{
    PlayBoss();
    FailBoss();
    EXPECT_TRUE(Shown("GamePanel")) << "the HUD stays under the popup";
    EXPECT_TRUE(ShownIn("LosePopup", "FreeRetryBtn"));
    EXPECT_FALSE(ShownIn("LosePopup", "FakeRVBtn"));
    EXPECT_TRUE(ShownIn("LosePopup", "NoThanksBtn"));
    EXPECT_FALSE(ShownIn("LosePopup", "NextOrCollectBtn"));
    auto* level = In("LosePopup", "TitleBanner")->FindInDescendants("Level")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(level->text(), "WORLD 1");

    ASSERT_TRUE(TapIn("LosePopup", "FreeRetryBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("LosePopup"); }, 5.0));
    FailBoss();
    EXPECT_FALSE(ShownIn("LosePopup", "FreeRetryBtn")) << "once a boss";
    EXPECT_TRUE(ShownIn("LosePopup", "FakeRVBtn"));
    EXPECT_TRUE(ShownIn("LosePopup", "NoThanksBtn"));
}

// The offline pass shows that the free retry doesn't depend on the network, unlike the revive,
// which needs a video.
TEST_F(ScreensLosePopup, TheFreeRetryKeepsThePlanetAndRestartsTheCountdownWithoutAVideo)
{
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        // The framework also calls SetUp before the test body and TearDown after it, so with two
        // passes each of them runs three times. Both have to stand being repeated on the same
        // fixture object.
        SetUp();
        PlayBoss();
        if (offline) Offline();
        // Kept for its address: finding the same pointer after the retry shows that the planet was
        // carried on and not built again.
        Nimbo::Planet* boss = game()->level()->currentPlanet.get();
        int loads = 0, continues = 0;
        // Subscribed before the boss is lost, so a load at the failure, at the tap or during the
        // closing would be counted.
        auto counting = Nimbo::GameManager::onLevelLoaded.Subscribe([&] { ++loads; });
        auto going = Nimbo::GameManager::onRevive.Subscribe([&] { ++continues; });
        FailBoss();
        ASSERT_TRUE(TapIn("LosePopup", "FreeRetryBtn"));
        // Tapped while the popup is still on its way out. If this second answer were taken, the
        // level would be paid and left although the fight goes on.
        EXPECT_FALSE(TapIn("LosePopup", "NoThanksBtn")) << "one answer";
        bool video = false;
        ASSERT_TRUE(harness->StepUntil([&] {
            // Looked at on each step, because a video screen that opened and closed again before
            // the popup left would be missed by one check at the end.
            video = video || VideoScreenShown();
            return !Shown("LosePopup");
        }, 5.0));
        EXPECT_FALSE(video);
        EXPECT_EQ(continues, 1) << "a retry goes on through the revive event";
        EXPECT_EQ(game()->level()->currentPlanet.get(), boss);
        EXPECT_EQ(game()->gameState(), GameState::InFinisher);
        // The new countdown may already be running while the popup closes, so anything from 2.4 to
        // 3.6 seconds passes.
        EXPECT_NEAR(game()->BossTimeRemaining(), 3.f, 0.6f);
        EXPECT_EQ(loads, 0);
        // The free retry shares the revive event but must leave the video bookkeeping alone: this
        // count and the flag below change when a video is watched.
        EXPECT_EQ(game()->CurrentLevelAdsWatchedToContinue(), 0) << "no video was watched";
        EXPECT_FALSE(datas().fakeRVRetryUsed());
        TearDown();
    }
}

// Turning the retry down uses it up just as taking it does, and the reload of the boss on the way
// home doesn't bring it back.
TEST_F(ScreensLosePopup, AFreeRetryDeclinedIsNotOfferedAgainForThatBoss)
{
    PlayBoss();
    FailBoss();
    ASSERT_TRUE(TapIn("LosePopup", "NoThanksBtn"));
    ExpectHomeWithTheBossReloaded();
    FailBoss();
    EXPECT_FALSE(ShownIn("LosePopup", "FreeRetryBtn"));
    EXPECT_TRUE(ShownIn("LosePopup", "FakeRVBtn"));
    // Calls the game directly, past the hidden button, to show that the game itself refuses the
    // retry and doesn't rely on the popup for it.
    game()->Retry();
    EXPECT_EQ(game()->gameState(), GameState::EndGame) << "no retry past the first failure";
}

// The free retry is spent first, as the video button isn't offered before that. The revive then
// has to leave the same traces as a retry, plus the watched video in the count and the flag.
TEST_F(ScreensLosePopup, ReviveThroughAVideoKeepsThePlanetAndTheHudAndRestartsTheCountdown)
{
    PlayBoss();
    Nimbo::Planet* boss = game()->level()->currentPlanet.get();
    int loads = 0;
    auto counting = Nimbo::GameManager::onLevelLoaded.Subscribe([&] { ++loads; });
    FailBossPastTheFreeRetry();
    ASSERT_TRUE(TapIn("LosePopup", "FakeRVBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return VideoScreenShown(); }, 5.0));
    // Close ends the video with its reward, and Skip ends it without one.
    ASSERT_TRUE(Tap("Close"));
    bool covered = false;
    ASSERT_TRUE(harness->StepUntil([&] {
        // Gathered over the steps until the popup is gone, since a fade that covers and uncovers
        // the screen in between would leave no trace at the end.
        covered = covered || Covered();
        return !Shown("LosePopup");
    }, 5.0));
    EXPECT_FALSE(covered) << "a revive needs no fade";
    EXPECT_TRUE(Shown("GamePanel"));
    EXPECT_EQ(game()->level()->currentPlanet.get(), boss);
    EXPECT_EQ(datas().CurrentPlanetIndex(), 3);
    EXPECT_EQ(game()->gameState(), GameState::InFinisher);
    EXPECT_NEAR(game()->BossTimeRemaining(), 3.f, 0.6f);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(datas().fakeRVRetryUsed());
    EXPECT_EQ(game()->CurrentLevelAdsWatchedToContinue(), 1);
    // The new countdown can fail again, and brings the popup back.
    FailBoss();
}

// Declining the revive still pays what the popup showed as earned, once.
TEST_F(ScreensLosePopup, NoThanksPaysTheLevelGoesHomeBehindTheFadeAndReplaysTheBoss)
{
    PlayBoss();
    FailBoss();
    // Read with the popup already open, so the payment must come from the answer and not from the
    // failure.
    const std::uint64_t before = soft();
    // Nothing was collected in this fight, so the expected sum rests on the configured default
    // gain.
    const std::uint64_t reward = static_cast<std::uint64_t>(WinPanel::CollectedCurrency(0, config().meta.defaultLevelMainCurrencyGain));
    ASSERT_TRUE(TapIn("LosePopup", "NoThanksBtn"));
    EXPECT_FALSE(TapIn("LosePopup", "FakeRVBtn")) << "one answer";
    ExpectHomeWithTheBossReloaded();
    // Checked after the trip home and the reload, so a second payment anywhere along the way would
    // show as well. The level is paid without being counted as done.
    EXPECT_EQ(soft(), before + reward);
    EXPECT_EQ(datas().totalLevelDoneCount(), 0);
    EXPECT_FALSE(datas().fakeRVRetryUsed());
}

TEST_F(ScreensLosePopup, ARefusedVideoGrantsNothing)
{
    PlayBoss();
    FailBossPastTheFreeRetry();
    // The network goes while the popup is already up, so the video button was offered in good
    // faith and the refusal has to come at the tap.
    Offline();
    // Two outcomes are fine: the tap is taken and leads nowhere, or the button has already been
    // switched off.
    ASSERT_TRUE(TapIn("LosePopup", "FakeRVBtn") || !lose()->m_FakeRVBtn->isInteractable());
    // Gives a video a second to appear, so that its absence below means something.
    harness->StepSeconds(1.0);
    EXPECT_FALSE(VideoScreenShown());
    EXPECT_TRUE(Shown("LosePopup"));
    EXPECT_EQ(game()->gameState(), GameState::EndGame);
    EXPECT_FALSE(datas().fakeRVRetryUsed());
    EXPECT_TRUE(TapIn("LosePopup", "NoThanksBtn")) << "the way out stays open";
}

TEST_F(ScreensLosePopup, SkippedVideoGrantsNothingAndLeavesTheChoiceOpen)
{
    PlayBoss();
    FailBossPastTheFreeRetry();
    ASSERT_TRUE(TapIn("LosePopup", "FakeRVBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return VideoScreenShown(); }, 5.0));
    ASSERT_TRUE(Tap("Skip"));
    harness->StepSeconds(1.0);
    EXPECT_TRUE(Shown("LosePopup"));
    EXPECT_EQ(game()->gameState(), GameState::EndGame);
    // The popup has to take clicks again after the video screen, or the player would be stuck on
    // it with no reward and no way home.
    EXPECT_TRUE(lose()->CanClick());
    EXPECT_TRUE(TapIn("LosePopup", "NoThanksBtn"));
    ExpectHomeWithTheBossReloaded();
}

// Without a video to watch (offline, or ads off) the way on past the free retry
// is the collect button.
TEST_F(ScreensLosePopup, WithoutAVideoOnlyTheCollectButtonShowsAndCreditsOnce)
{
    for (const bool adsOff : {false, true}) {
        SCOPED_TRACE(adsOff ? "ads disabled" : "offline");
        SetUp();
        PlayBoss();
        // Either switch is thrown before the boss is lost, so the popup comes up with no video to
        // offer.
        if (adsOff) config().application.enableAds = false;
        else Offline();
        // Above a thousand, so that the shortened caption, 1.23K, differs from the 1234 that is
        // really paid. The value is set before the free retry and has to outlast it.
        game()->level()->softCurrencyCollected = 1234;
        FailBossPastTheFreeRetry();
        EXPECT_FALSE(ShownIn("LosePopup", "FakeRVBtn"));
        EXPECT_FALSE(ShownIn("LosePopup", "NoThanksBtn"));
        ASSERT_TRUE(ShownIn("LosePopup", "NextOrCollectBtn"));
        auto* collect = In("LosePopup", "NextOrCollectBtn")->GetComponent<Nimbo::UI::SkinnedPushButton>();
        EXPECT_EQ(collect->CounterText(), "1.23K");
        const std::uint64_t before = soft();
        ASSERT_TRUE(TapIn("LosePopup", "NextOrCollectBtn"));
        // The money is there as soon as the tap returns, while the number on the button is still
        // counting down.
        EXPECT_EQ(soft(), before + 1234u);
        // The result is ignored on purpose: the tap may land or be refused, and what counts is
        // that the money below hasn't grown a second time.
        TapIn("LosePopup", "NextOrCollectBtn");
        harness->StepSeconds(0.45);
        EXPECT_EQ(collect->CounterText(), "0") << "counted down over 0.4 s";
        ExpectHomeWithTheBossReloaded();
        EXPECT_EQ(soft(), before + 1234u) << "credited once";
        TearDown();
    }
}

// The countdown and the call to tap are about a boss that can still be
// burst: they go as it bursts (the win comes seconds later) and as the
// countdown ends under the lose popup.
TEST_F(ScreensLosePopup, CountdownTapHintAndGoalLineLeaveAtTheBurstAndAtTheLosePopup)
{
    for (const bool burst : {true, false}) {
        SCOPED_TRACE(burst ? "burst" : "lost");
        SetUp();
        // The burst pass gets 30 seconds so that the countdown can't end the fight first. The lost
        // pass gets 3, and the hint has to come up within 2.5 of them, before the time is over.
        PlayBoss(burst ? 30.f : 3.f);
        const auto hint = [this] { return gamePanel()->m_finisherTutorialFade->isVisible(); };
        ASSERT_TRUE(harness->StepUntil(hint, 2.5)) << "the hint comes up in the fight";
        EXPECT_TRUE(Shown("BossCountdownText"));
        EXPECT_TRUE(Shown("NextGoal"));
        if (burst) {
            Nimbo::Planet* boss = game()->level()->currentPlanet.get();
            // Reports an impact worth all of the boss's fragments, which bursts it at once without
            // any shooting.
            Nimbo::Projectile::onProjectileImpact.Invoke(boss->totalFragmentAmount);
            ASSERT_TRUE(boss->isDestroyed);
            // Two steps let the widgets react to the burst before the sampling starts.
            harness->Step(2);
            bool shownAfter = false;
            ASSERT_TRUE(harness->StepUntil([&] {
                // Watched up to the win panel, because a hint or countdown that came back for a
                // moment in those seconds would be just as wrong as one that never left.
                shownAfter = shownAfter || hint() || Shown("BossCountdownText") || Shown("NextGoal");
                return Shown("WinPanel");
            }, 10.0));
            EXPECT_FALSE(shownAfter);
        } else {
            FailBoss();
            EXPECT_FALSE(hint());
            EXPECT_FALSE(Shown("BossCountdownText"));
            EXPECT_FALSE(Shown("NextGoal"));
        }
        TearDown();
    }
}

// What the summary says was earned is the level's reward (the win panel's
// rule), and the collect button, captioned, shows and pays the same.
TEST_F(ScreensLosePopup, SummaryAndCaptionedCollectShowAndPayTheLevelsReward)
{
    for (const int collected : {0, 40, 1234}) {
        SCOPED_TRACE(collected);
        SetUp();
        PlayBoss();
        Offline();
        game()->level()->softCurrencyCollected = collected;
        // With 0 collected the reward is still above zero, thanks to the default gain. With 1234
        // the player gets 1234, so the default isn't added on top.
        const int reward = WinPanel::CollectedCurrency(collected, config().meta.defaultLevelMainCurrencyGain);
        ASSERT_GT(reward, 0);
        // The summary writes the number out and the button shortens it: 1234 reads as 1234 in one
        // and 1.23K in the other.
        const std::string shown = Nimbo::MathHelper::ConvertToEngineeringNotation(static_cast<std::uint64_t>(reward), 3, 3);
        FailBossPastTheFreeRetry();
        harness->StepSeconds(1.0);
        auto* gain = In("LosePopup", "CurrencyGain")->FindInDescendants("Value")->GetComponent<engine::ui::Text>();
        EXPECT_EQ(gain->text(), std::to_string(reward)) << "earned this level";
        auto* collect = In("LosePopup", "NextOrCollectBtn")->GetComponent<Nimbo::UI::SkinnedPushButton>();
        EXPECT_EQ(collect->CounterText(), shown);
        EXPECT_EQ(collect->TitleText(), "COLLECT");
        // Without this check an empty list would let the loop below pass with no caption looked
        // at.
        ASSERT_FALSE(collect->Skin()->m_titleTmps.empty());
        // The right caption text could still sit on a hidden node, so its visibility is checked
        // apart from its wording.
        for (engine::ui::Text* title : collect->Skin()->m_titleTmps) EXPECT_TRUE(title->node()->activeInHierarchy());
        const std::uint64_t before = soft();
        ASSERT_TRUE(TapIn("LosePopup", "NextOrCollectBtn"));
        EXPECT_EQ(soft(), before + static_cast<std::uint64_t>(reward));
        TearDown();
    }
}

// Quit or killed with the popup on screen, the level's money is paid once,
// on the next launch; a revive owes nothing, the level plays on.
TEST_F(ScreensLosePopup, AQuitOrKillWithThePopupOpenPaysTheLevelOnceOnTheNextLaunch)
{
    for (const bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "kill" : "quit");
        SetUp();
        PlayBoss();
        FailBoss();
        const std::uint64_t before = soft();
        const auto reward = static_cast<std::uint64_t>(WinPanel::CollectedCurrency(0, config().meta.defaultLevelMainCurrencyGain));
        harness->StepSeconds(1.5); // the deferred save
        // The two passes differ in this call alone: a quit is left to Restart, and a kill ends the
        // game before it.
        if (kill) harness->Kill();
        harness->Restart(Nimbo::Scene::kInitScene);
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 10.0));
        // Nothing was tapped since the popup, so the launch itself has credited the money.
        EXPECT_EQ(soft(), before + reward);
        // Gives the credit time to be saved before the second restart, which would pay again if
        // the debt were still on record.
        harness->StepSeconds(1.5);
        harness->Restart(Nimbo::Scene::kInitScene);
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 10.0));
        EXPECT_EQ(soft(), before + reward) << "once";
        TearDown();
    }
    SetUp();
    PlayBoss();
    FailBossPastTheFreeRetry();
    // Read while the popup is open, when the level's money is already owed. The revive has to
    // cancel that debt, or the next launch would pay for a level still being played.
    const std::uint64_t before = soft();
    ASSERT_TRUE(TapIn("LosePopup", "FakeRVBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return VideoScreenShown(); }, 5.0));
    ASSERT_TRUE(Tap("Close"));
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("LosePopup"); }, 5.0));
    harness->StepSeconds(1.5);
    harness->Restart(Nimbo::Scene::kInitScene);
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 10.0));
    EXPECT_EQ(soft(), before) << "revived: the level goes on";
}

// The kinds other scenes author: the action is still a rewarded video.
TEST_F(ScreensLosePopup, AuthoredKindsSkipRetryAndNextOnly)
{
    // The kind to set on the popup and what should follow: whether the video button shows, how
    // many levels count as done, and whether the retry flag ends up set.
    struct Case {
        LoseBtnType kind;
        bool actionShown;
        int levelsDone;
        bool retryFlag;
    };
    // Skip counts the level as done, Retry sets the flag without that, and NextOnly does neither
    // and offers no video.
    for (const Case c : {Case{LoseBtnType::Skip, true, 1, false}, Case{LoseBtnType::Retry, true, 0, true},
                         Case{LoseBtnType::NextOnly, false, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SetUp();
        PlayBoss();
        lose()->m_btnType = c.kind;
        // Makes the next button a plain one. As a currency button it would pay the level, and the
        // money check at the end would fail.
        lose()->m_nextIsCurrencyBtn = false;
        // The free retry comes first for these kinds too, so it has to be spent before their own
        // buttons can be seen.
        FailBossPastTheFreeRetry();
        EXPECT_EQ(ShownIn("LosePopup", "FakeRVBtn"), c.actionShown);
        EXPECT_EQ(ShownIn("LosePopup", "NextOrCollectBtn"), !c.actionShown);
        const std::uint64_t before = soft();
        if (c.actionShown) {
            ASSERT_TRUE(TapIn("LosePopup", "FakeRVBtn"));
            ASSERT_TRUE(harness->StepUntil([this] { return VideoScreenShown(); }, 5.0));
            ASSERT_TRUE(Tap("Close"));
        } else {
            ASSERT_TRUE(TapIn("LosePopup", "NextOrCollectBtn"));
        }
        int loads = 0;
        auto counting = Nimbo::GameManager::onLevelLoaded.Subscribe([&] { ++loads; });
        // Even Retry goes home through one level load here, unlike the revive, which stays on the
        // same planet.
        ASSERT_TRUE(harness->StepUntil([&] { return Shown("MainPanel") && !Covered() && loads == 1; }, 8.0));
        EXPECT_EQ(datas().totalLevelDoneCount(), c.levelsDone);
        EXPECT_EQ(datas().fakeRVRetryUsed(), c.retryFlag);
        EXPECT_EQ(soft(), before) << "a plain next button credits nothing";
        TearDown();
    }
}

} // namespace
