// The end of a level through the screens: the win panel's collect paths, a
// failed level and the home button back to the main panel [screens][win].

#include <limits>

#include "ScreensFixture.h"

#include "game/gameplay/Level.h"
#include "game/gameplay/MoneyWonNumber.h"
#include "game/screens/ResultScreenDetailsDisplay.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/MoveAndFadeRect.h"

using namespace screenstest;

namespace {

// Plays a level to its end and follows the money and the screens from there back to the main
// panel. Tests start with BootAndPlay, end the level through the game manager or the home button,
// tap what the panel offers and compare the balance before and after; most close with
// ExpectBackHome, which waits for the next level to load. The two ScreensCollectedCurrency tests
// call the reward arithmetic directly, without starting the game.
class ScreensLevelEnd : public ScreensFixture {
protected:
    void BootAndPlay()
    {
        Boot([] {
            // The four tutorial steps are saved as done, so the level plays without them.
            for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
        });
        StartPlaying();
        SetSoft(1000);
    }
    void WinAndWaitForButtons()
    {
        game()->LevelWon();
        harness->StepSeconds(1.0);
        EXPECT_TRUE(Shown("WinPanel"));
        // The panel is already up a second after the win, but its button must not take a tap yet.
        EXPECT_FALSE(Tap("FiveFoldCollectBtn")) << "nothing to tap before the buttons come in";
        ASSERT_TRUE(harness->StepUntil([this] { return winPanel()->CanClick() && Shown("FiveFoldCollectBtn"); }, 8.0));
        harness->StepSeconds(0.5);
    }
    // Back on the main panel with a freshly loaded level, the screen uncovered.
    void ExpectBackHome()
    {
        // Counting starts with this call, so a level load finished earlier is missed and the wait
        // runs out. Exactly one load is accepted: a second one before the panel is uncovered fails
        // too.
        int loads = 0;
        auto counting = Nimbo::GameManager::onLevelLoaded.Subscribe([&] { ++loads; });
        ASSERT_TRUE(harness->StepUntil([&] { return Shown("MainPanel") && !Covered() && loads == 1; }, 8.0));
        EXPECT_FALSE(Shown("GamePanel"));
        EXPECT_FALSE(Shown("WinPanel"));
        EXPECT_EQ(game()->gameState(), Nimbo::GameManager::GameState::InMenu);
    }
};

TEST_F(ScreensLevelEnd, FiveFoldCollectThroughAVideoCreditsOnceAndGoesHome)
{
    BootAndPlay();
    WinAndWaitForButtons();
    const std::uint64_t collected = winPanel()->collectedCurrency();
    // No shot has paid anything in this level, so the reward falls back to its minimum.
    EXPECT_EQ(collected, static_cast<std::uint64_t>(config().meta.defaultLevelMainCurrencyGain)) << "an empty level pays the default gain";
    EXPECT_EQ(button("FiveFoldCollectBtn")->CounterText(), std::to_string(5 * collected));
    EXPECT_FALSE(Shown("NormalCollectBtn")) << "with ads on, the five-fold path is offered";
    const std::uint64_t before = soft();
    ASSERT_TRUE(Tap("FiveFoldCollectBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("Close"); }, 5.0));
    ASSERT_TRUE(Tap("Close"));
    // Checked with no step in between: closing the video credits the money within the tap itself.
    EXPECT_EQ(soft(), before + 5u * static_cast<std::uint64_t>(collected));
    harness->StepSeconds(0.5);
    // The result of the tap is left unchecked; what counts is that no video opens and, further
    // down, that the balance has not moved again.
    Tap("FiveFoldCollectBtn");
    EXPECT_FALSE(Shown("Close")) << "a second tap asks no second video";
    ExpectBackHome();
    EXPECT_EQ(soft(), before + 5u * static_cast<std::uint64_t>(collected)) << "credited once";
    EXPECT_EQ(datas().totalLevelDoneCount(), 1);
}

TEST_F(ScreensLevelEnd, NoThanksAppearsAfterItsDelayAndCollectsOnce)
{
    BootAndPlay();
    WinAndWaitForButtons();
    // The half second at the end of WinAndWaitForButtons has to stay shorter than the configured
    // delay for this to hold.
    EXPECT_FALSE(Shown("NoThanksBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("NoThanksBtn"); }, config().ui.noThankBtnApparitionDelay + 0.5));
    const std::uint64_t before = soft();
    ASSERT_TRUE(Tap("NoThanksBtn"));
    // Two more taps follow without a step between them, one on the same button and one on the
    // five-fold path. Neither may add a credit or open a video.
    Tap("NoThanksBtn");
    Tap("FiveFoldCollectBtn");
    ASSERT_TRUE(harness->StepUntil([&] { return soft() != before; }, 1.0));
    EXPECT_FALSE(Shown("Close"));
    ExpectBackHome();
    // Compared only once back home, so a late second credit would show up here as well.
    EXPECT_EQ(soft(), before + static_cast<std::uint64_t>(winPanel()->collectedCurrency()));
}

TEST_F(ScreensLevelEnd, FailedVideoLeavesTheFiveFoldButtonUsable)
{
    BootAndPlay();
    WinAndWaitForButtons();
    const std::uint64_t before = soft();
    ASSERT_TRUE(Tap("FiveFoldCollectBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("Skip"); }, 5.0));
    // Skip ends the video without the reward, where Close in the other tests ends it with one.
    ASSERT_TRUE(Tap("Skip"));
    harness->Step(2);
    EXPECT_EQ(soft(), before);
    EXPECT_TRUE(winPanel()->CanClick());
    EXPECT_TRUE(Shown("WinPanel"));
}

TEST_F(ScreensLevelEnd, PlainCollectWithAdsOffCountsTheButtonDown)
{
    BootAndPlay();
    // Switched off before the win, so the panel comes up with the plain button in place of the
    // five-fold one.
    config().application.enableAds = false;
    game()->LevelWon();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("NormalCollectBtn") && winPanel()->CanClick(); }, 8.0));
    harness->StepSeconds(0.5);
    EXPECT_FALSE(Shown("FiveFoldCollectBtn"));
    const std::uint64_t before = soft();
    const std::uint64_t amount = winPanel()->collectedCurrency();
    ASSERT_TRUE(Tap("NormalCollectBtn"));
    EXPECT_EQ(soft(), before + static_cast<std::uint64_t>(amount)) << "the whole amount at once";
    harness->StepSeconds(config().ui.WinPanelCounterGainTimer * 0.5f);
    // The balance has the whole amount already; only the number on the button runs down. Halfway
    // it must lie strictly between 0 and the amount, which takes an amount of at least 2.
    const std::uint64_t midway = std::stoull(button("NormalCollectBtn")->CounterText());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, amount);
    harness->StepSeconds(config().ui.WinPanelCounterGainTimer * 0.5f + 0.1f);
    EXPECT_EQ(button("NormalCollectBtn")->CounterText(), "0");
    // Once the count has reached 0, another tap must still credit nothing.
    Tap("NormalCollectBtn");
    EXPECT_EQ(soft(), before + static_cast<std::uint64_t>(amount));
}

TEST_F(ScreensLevelEnd, OfflineThePlainCollectComesAtOnceWithNoGreyedVideo)
{
    BootAndPlay();
    // Forced before the win, so the panel opens with the network already gone.
    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable);
    game()->LevelWon();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("ButtonContainer") && winPanel()->CanClick(); }, 8.0));
    harness->StepSeconds(0.4);
    EXPECT_FALSE(Shown("FiveFoldCollectBtn")) << "a video that cannot play";
    ASSERT_TRUE(Shown("NormalCollectBtn"));
    EXPECT_TRUE(button("NormalCollectBtn")->isInteractable());
    const std::uint64_t before = soft();
    ASSERT_TRUE(Tap("NormalCollectBtn"));
    EXPECT_EQ(soft(), before + static_cast<std::uint64_t>(winPanel()->collectedCurrency()));
    ExpectBackHome();
}

TEST_F(ScreensLevelEnd, FailedLevelGoesBackToTheMainPanelAndReloadsThroughNoThanks)
{
    BootAndPlay();
    game()->LevelFailed();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("LosePopup") && Shown("BtnContainerMove"); }, 5.0));
    harness->StepSeconds(0.5);
    // Looked up inside the popup, because the win panel's tests use a button of the same name and
    // a search by name alone could find the other one.
    engine::Node* noThanks = harness->Find("LosePopup")->FindInDescendants("NoThanksBtn");
    ASSERT_TRUE(engine::ui::UiSystem::Get().events().Tap(noThanks));
    ExpectBackHome();
    EXPECT_EQ(datas().totalLevelDoneCount(), 0);
    // Playing again shows that the failed level was really replaced by one that can be started.
    StartPlaying();
    EXPECT_EQ(game()->gameState(), Nimbo::GameManager::GameState::InGame);
}

// The reward is minutes of what the shots paid, whatever the grid's nominal
// figure: a boost or a tap counts as far as it really paid. Late worlds pay
// billions in two minutes, far past what a 32-bit amount holds.
TEST_F(ScreensLevelEnd, TheRewardIsMinutesOfWhatTheShotsPaidLately)
{
    // 3e9 is past a signed 32-bit integer, and five times it past an unsigned one; 4e12 is past
    // both from the start.
    for (const float paid : {30000.f, 3e9f, 4e12f}) {
        SCOPED_TRACE(paid);
        BootAndPlay();
        config().meta.levelRewardMinutesOfIncome = 2.f;
        // The payment falls in the middle of about two minutes of play. 30000 over two minutes is
        // 15000 a minute, and a reward of two minutes gives 30000 back. The two percent allowed
        // below, 600 here, takes up the play not being exactly 120 seconds.
        harness->StepSeconds(60.0);
        Nimbo::MoneyWonNumber::Pay(Nimbo::MoneyWonNumber::Payer::Turret, paid, glm::vec3(0.f));
        harness->StepSeconds(59.0);
        WinAndWaitForButtons();
        // Paid over about two minutes of play: two minutes of it, all of it.
        const std::uint64_t reward = winPanel()->collectedCurrency();
        EXPECT_NEAR(static_cast<double>(reward), paid, paid * 0.02);
        EXPECT_EQ(button("FiveFoldCollectBtn")->CounterText(), std::to_string(5 * reward));
        const std::uint64_t before = soft();
        // The credit is compared with the reward the panel reports, not with `paid`, so this check
        // is exact even though the one above has a tolerance.
        ASSERT_TRUE(Tap("FiveFoldCollectBtn"));
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("Close"); }, 5.0));
        ASSERT_TRUE(Tap("Close"));
        EXPECT_EQ(soft(), before + 5 * reward) << "the whole five-fold amount is credited";
    }
}

TEST_F(ScreensLevelEnd, HomeButtonLeavesTheLevel)
{
    BootAndPlay();
    LeaveLevel();
    ExpectBackHome();
}

// The larger of the two amounts wins, and then nothing goes below zero: -7 and -3 give -3, which
// becomes 0 before it turns unsigned.
TEST(ScreensCollectedCurrency, AtLeastTheDefaultGain)
{
    EXPECT_EQ(WinPanel::CollectedCurrency(40, 100), 100u);
    EXPECT_EQ(WinPanel::CollectedCurrency(100, 100), 100u);
    EXPECT_EQ(WinPanel::CollectedCurrency(250, 100), 250u);
    EXPECT_EQ(WinPanel::CollectedCurrency(-7, -3), 0u) << "never a negative amount turned huge";
}

TEST(ScreensCollectedCurrency, TheLevelRewardIsWorthMinutesOfTheIncome)
{
    struct Case {
        int collected;
        double perMinute;
        float minutes;
        std::uint64_t reward;
    };
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The reward is the largest of the collected amount, the default of 100 and income times
    // minutes. 1000 a minute for 3 minutes gives 3000, but 5000 collected beats it, and 10 a
    // minute gives 30, so the default holds. 1e19 for 2 minutes is 2e19, above the 64-bit maximum
    // of about 1.8e19, and stops at that maximum, as infinity does. A NaN income falls back to
    // 100, and 333.7 for 3 minutes, 1001.1, pays 1001.
    for (const Case c : {Case{40, 1000.0, 3.f, 3000}, Case{5000, 1000.0, 3.f, 5000}, Case{40, 10.0, 3.f, 100},
                         Case{40, 1000.0, 0.f, 100}, Case{40, 0.0, 3.f, 100}, Case{40, 1e9, 3.f, 3'000'000'000},
                         Case{40, 1e18, 3.f, 3'000'000'000'000'000'000u}, Case{40, 1e19, 2.f, kMost}, Case{40, kInf, 3.f, kMost},
                         Case{40, std::numeric_limits<double>::quiet_NaN(), 3.f, 100}, Case{40, 333.7, 3.f, 1001}}) {
        SCOPED_TRACE(c.perMinute);
        EXPECT_EQ(WinPanel::LevelReward(c.collected, 100, c.perMinute, c.minutes), c.reward);
    }
}

} // namespace

namespace {

TEST_F(ScreensLevelEnd, WithoutTheBonusGaugeTheButtonsFollowTheGainCounter)
{
    BootAndPlay();
    config().application.enableWinPanelUnlockItemGauge = false; // the game ships with it on
    game()->LevelWon();
    double seconds = 0.0;
    // Adds up game time step by step, since the moment the button appears is what is tested. The
    // 10 second cap ends the loop if it never does.
    while (!Shown("FiveFoldCollectBtn") && seconds < 10.0) {
        harness->Step();
        seconds += harness->step();
    }
    // Summary 0.3 + 0.5, gain counter 0.5, then the button delay.
    const double expected = 0.3 + 0.5 + 0.5 + 1.5;
    // The parts add up to 2.8 seconds; the 0.15 leaves room for delays that end between two steps.
    EXPECT_NEAR(seconds, expected, 0.15);
    EXPECT_FALSE(Shown("ItemUnlockGauge"));
    EXPECT_EQ(winPanel()->m_resultScreenDetails->CurrencyGainCounterDisplay()->text(), "+" + std::to_string(winPanel()->collectedCurrency()));
}

} // namespace
