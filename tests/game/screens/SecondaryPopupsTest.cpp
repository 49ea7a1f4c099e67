// The leave-game and rating popups over the real game [popups][leave][rating]:
// the back key on the root panel asks to leave; accepting quits through the
// normal quit path with the save written; the rating rule asks after won
// levels, yes counts, back postpones.

#include "PopupsFixture.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "game/screens/MainSceneManager.h"
#include "game/screens/LeaveGamePopup.h"
#include "game/screens/RatingPopup.h"

using namespace screenstest;

namespace {

// Drives the leave and rating popups with back key presses and button taps, then checks the screen
// shown, the quit request, the save and the rating state. A test boots the game, brings a popup up
// through a key, a button, won levels or a direct OpenPopup call, waits until it is up, and
// answers it. The rating state lives in the scene's dialog, apart from the popup that shows it, so
// the tests check both. The helpers read the running game, so they come after Boot.
class ScreensSecondaryPopups : public PopupsFixture {
protected:
    // Press and release each get a frame of their own, so the game sees the key down before it
    // goes up.
    void PressBack()
    {
        engine::input::Input::KeyDown(engine::input::Key::Back);
        harness->Step();
        engine::input::Input::KeyUp(engine::input::Key::Back);
        harness->Step();
    }
    // Usable only while the main scene is the current one, since the cast gives null for any other
    // manager. The reference is to the scene's own dialog, so assigning through it replaces the
    // live state.
    static engine::sdk::RatingDialog& dialog()
    {
        return dynamic_cast<Nimbo::Scene::MainScene::MainSceneManager*>(Nimbo::Scene::ASceneManager::Current())->rateBox();
    }
    static nlohmann::json SavedOnDisk()
    {
        std::ostringstream out, err;
        // EXPECT, since a gtest ASSERT can only be used in a function that returns void. The
        // dump's error text goes into the failure message.
        EXPECT_EQ(Nimbo::RunSaveDump(out, err), 0) << err.str();
        return nlohmann::json::parse(out.str());
    }
};

TEST_F(ScreensSecondaryPopups, BackKeyOnTheRootPanelAsksAndDecliningKeepsPlaying)
{
    Boot([] { PastAllSteps(); });
    PressBack();
    ASSERT_TRUE(WaitForPopup("LeaveGamePopup"));
    EXPECT_TRUE(Shown("MainPanel"));
    ASSERT_TRUE(TapIn("LeaveGamePopup", "DeclineButton"));
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("LeaveGamePopup"); }, 2.0));
    EXPECT_FALSE(harness->engine().quitRequested());
    StartPlaying();

    // Back again on the root panel, then back once more closes the question.
    LeaveLevel();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && !Covered() && mainPanel()->CanClick(); }, 8.0));
    PressBack();
    ASSERT_TRUE(WaitForPopup("LeaveGamePopup"));
    // With the question already open, the same key answers it instead of asking again, and counts
    // as declining.
    PressBack();
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("LeaveGamePopup"); }, 2.0));
    EXPECT_FALSE(harness->engine().quitRequested());
    EXPECT_TRUE(Shown("MainPanel"));
}

// In play the home button and the back key ask whether to leave the level
// (not the game); staying, by its button or the back key, plays on where it was.
TEST_F(ScreensSecondaryPopups, HomeAndBackInPlayAskBeforeLeavingTheLevel)
{
    enum class Ask { HomeButton, BackKey };
    enum class Answer { Stay, BackKey, Leave };
    for (const Ask ask : {Ask::HomeButton, Ask::BackKey})
        for (const Answer answer : {Answer::Stay, Answer::BackKey, Answer::Leave}) {
            // The asking way is the tens digit and the answer the ones digit: 12 is the back key
            // followed by Leave.
            SCOPED_TRACE(static_cast<int>(ask) * 10 + static_cast<int>(answer));
            // SetUp and TearDown are called by hand so that each of the six combinations plays in
            // a game of its own. Boot builds a harness only when there is none, so the TearDown at
            // the end of a round is what makes the next one start over.
            SetUp();
            Boot([] { PastAllSteps(); });
            StartPlaying();
            if (ask == Ask::HomeButton) ASSERT_TRUE(Tap("HomeBtn"));
            else PressBack();
            ASSERT_TRUE(WaitForPopup("LeaveLevelPopup"));
            EXPECT_FALSE(Shown("LeaveGamePopup"));
            EXPECT_TRUE(Shown("GamePanel")) << "nothing left yet";
            EXPECT_EQ(engine::Time::timeScale(), 0.f) << "play waits for the answer";
            if (answer == Answer::Leave) {
                ASSERT_TRUE(TapIn("LeaveLevelPopup", "LeaveButton"));
                ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && !Covered() && mainPanel()->CanClick(); }, 8.0));
                EXPECT_FALSE(Shown("GamePanel"));
            } else {
                if (answer == Answer::Stay) ASSERT_TRUE(TapIn("LeaveLevelPopup", "StayButton"));
                else PressBack();
                ASSERT_TRUE(harness->StepUntil([this] { return !Shown("LeaveLevelPopup"); }, 2.0));
                // Half a second of play gives a wrongly started move to the main panel time to
                // show.
                harness->StepSeconds(0.5);
                EXPECT_TRUE(Shown("GamePanel"));
                EXPECT_FALSE(Shown("MainPanel"));
                EXPECT_EQ(game()->gameState(), Nimbo::GameManager::GameState::InGame);
                EXPECT_EQ(engine::Time::timeScale(), 1.f);
            }
            EXPECT_FALSE(harness->engine().quitRequested());
            TearDown();
        }
}

TEST_F(ScreensSecondaryPopups, AcceptingQuitsWithTheSaveWritten)
{
    Boot();
    SetSoft(4321);
    PressBack();
    ASSERT_TRUE(WaitForPopup("LeaveGamePopup"));
    ASSERT_TRUE(TapIn("LeaveGamePopup", "AcceptButton"));
    EXPECT_TRUE(harness->engine().quitRequested());
    // No save interval is stepped through first, so the amount has to be on disk as soon as the
    // quit is asked for.
    const nlohmann::json money = SavedOnDisk()["currencyDictionary"];
    // The dictionary is stored as two parallel arrays: keys[0] names the currency whose amount is
    // values[0].
    ASSERT_EQ(money["keys"].size(), 1u);
    EXPECT_EQ(money["keys"][0], "Soft");
    EXPECT_EQ(money["values"][0], 4321);
}

TEST_F(ScreensSecondaryPopups, RatingRuleAsksAfterTheThirdWonLevelOnceTheNextLoads)
{
    // The delays are zeroed once the save is loaded and before any screen wakes. Time then cannot
    // hold the question back, and the number of won levels decides.
    Boot([] {
        PastAllSteps();
        config().ratebox.delayFirstShow = 0;
        config().ratebox.delayAfterLaunch = 0;
    });
    // The loop below is built on a threshold of 3, so a changed config stops the test here instead
    // of failing inside it.
    ASSERT_EQ(config().ratebox.minEventCount, 3);
    for (int won = 1; won <= 3; ++won) {
        SCOPED_TRACE(won);
        StartPlaying();
        game()->LevelWon();
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("WinPanel") && winPanel()->CanClick() && Shown("FiveFoldCollectBtn"); }, 10.0));
        // This button is waited for separately, as it may come up later than the collect button; a
        // tap before that would miss.
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("NoThanksBtn"); }, 10.0));
        ASSERT_TRUE(Tap("NoThanksBtn"));
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && !Covered() && mainPanel()->CanClick(); }, 10.0));
        harness->Step(2);
        // Checked after every win: no popup after levels 1 and 2, the popup after level 3.
        EXPECT_EQ(Shown("RatingPopup"), won == 3);
    }
    ASSERT_TRUE(WaitForPopup("RatingPopup"));
    ASSERT_TRUE(TapIn("RatingPopup", "YesLikeButton"));
    EXPECT_EQ(datas().rateboxShown(), 1);
    EXPECT_TRUE(dialog().answered());
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("RatingPopup"); }, 2.0));
}

TEST_F(ScreensSecondaryPopups, RatingYesCountsEachAnswerAndBackPostpones)
{
    Boot();
    auto* ui = Nimbo::Scene::ASceneManager::Current()->UI();
    for (int i = 1; i <= 2; ++i) {
        // Opened directly, without the rating rule, so that two answers in a row can be counted:
        // 1, then 2.
        ui->OpenPopup<Nimbo::Scene::MainScene::UI::RatingPopup>();
        ASSERT_TRUE(WaitForPopup("RatingPopup"));
        ASSERT_TRUE(TapIn("RatingPopup", "YesLikeButton"));
        ASSERT_TRUE(harness->StepUntil([this] { return !Shown("RatingPopup"); }, 2.0));
        EXPECT_EQ(datas().rateboxShown(), i);
    }

    dialog().minimumCustomEventCount = 0;
    engine::sdk::RatingDialog fresh;
    // The yes answers above left the dialog answered. Copying a new one over it clears that, so
    // the check that back leaves it unanswered means something.
    dialog() = fresh;
    dialog().Initialize(engine::Clock::UtcNow(), engine::Clock::UtcNow());
    // This makes the dialog itself visible; the popup is still opened by hand on the next line.
    // Both are needed, because back has to close the popup and hide the dialog.
    ASSERT_TRUE(dialog().ShowIfReady(engine::Clock::UtcNow()));
    ui->OpenPopup<Nimbo::Scene::MainScene::UI::RatingPopup>();
    ASSERT_TRUE(WaitForPopup("RatingPopup"));
    PressBack();
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("RatingPopup"); }, 2.0));
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_FALSE(dialog().answered()) << "the neutral button only postpones";
    // Still the 2 from the loop: postponing adds nothing.
    EXPECT_EQ(datas().rateboxShown(), 2);
    EXPECT_FALSE(harness->engine().quitRequested()) << "the back key answered the rating, not the leave question";
    EXPECT_FALSE(Shown("LeaveGamePopup"));
}

} // namespace
