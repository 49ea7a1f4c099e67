// Every label of every screen holds its text on every phone shape: the
// lines it lays out stay inside its rectangle and no word breaks across
// lines [screens][layout]. The screens are reached as a player reaches them.

#include "PopupsFixture.h"

#include <functional>
#include <map>
#include <string>

#include "LayoutChecks.h"
#include "engine/input/Input.h"
#include "game/gameplay/MergeTile.h"
#include "game/screens/ShopTabBtn.h"

using namespace screenstest;

namespace {

// Walks the game's screens by its own taps on each phone shape and gathers the labels whose text
// does not fit. A test brings up a screen and calls Look, which measures the labels and adds the
// misfits to one map; ExpectAllFit at the end turns that map into failures, so one run lists them
// together. The shape is the test parameter, set after the base SetUp and before Boot, and
// TearDown puts the default screen back for the suites that run after.
class ScreensLabelFit : public PopupsFixture, public ::testing::WithParamInterface<layoutcheck::Aspect> {
protected:
    void SetUp() override
    {
        PopupsFixture::SetUp();
        layoutcheck::UseShape(GetParam());
    }
    void TearDown() override
    {
        PopupsFixture::TearDown();
        layoutcheck::UseDefaultScreen();
    }

    // Notes what does not fit on the screens shown now.
    void Look(const std::string& where)
    {
        // Steps first, so that what the last tap changed is laid out before it is measured.
        harness->Step(2);
        // Starts from the parent of MainCanvas, so anything beside that canvas, under the same
        // parent, is measured too.
        engine::Node* ui = harness->Find("MainCanvas")->parent();
        for (const auto& m : layoutcheck::LabelsThatDoNotFit(ui))
            m_misfits.emplace(m.path + "|" + m.text, where + ": " + layoutcheck::Describe(m));
    }
    void ExpectAllFit() const
    {
        // ADD_FAILURE does not stop the test, so the whole list comes out, ordered by path because
        // the map is.
        for (const auto& [key, what] : m_misfits) ADD_FAILURE() << what;
    }
    void PressBack()
    {
        // Down and up are a step apart, so the game runs one step with the key held.
        engine::input::Input::KeyDown(engine::input::Key::Back);
        harness->Step();
        engine::input::Input::KeyUp(engine::input::Key::Back);
        harness->Step();
    }
    // Waits until the popup is gone, so the next tap does not meet it on its way out. An ASSERT in
    // here leaves only this helper, not the calling test.
    void CloseIn(const char* popup, const char* button)
    {
        ASSERT_TRUE(TapIn(popup, button));
        ASSERT_TRUE(harness->StepUntil([this, popup] { return !Shown(popup); }, 3.0));
    }
    // Play past every tutorial step on a late planet.
    void PlayLate()
    {
        Boot([] {
            PastAllSteps();
            datas().CurrentPlanetIndex(40);
        });
        StartPlaying();
    }

    std::map<std::string, std::string> m_misfits;
};

TEST_P(ScreensLabelFit, MainPanelSettingsShopUpgradesAndTheQuitQuestion)
{
    Boot();
    harness->StepSeconds(1.0);
    Look("main panel");

    ASSERT_TRUE(Tap("SettingsBtn"));
    ASSERT_TRUE(WaitForPopup("SettingsPopup"));
    Look("settings");
    CloseIn("SettingsPopup", "CloseBtn");

    ASSERT_TRUE(Tap("UpgradePopupBtn"));
    ASSERT_TRUE(WaitForPopup("UpgradePopup"));
    Look("upgrade popup");
    CloseIn("UpgradePopup", "CloseButton");

    ASSERT_TRUE(Tap("ShopBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("ShopPanel"); }, 3.0));
    harness->StepSeconds(1.0);
    std::vector<std::string> tabs;
    // The names are copied out before the first tap, so the loop below holds no tab pointers while
    // the shop changes.
    for (auto* tab : harness->Find("ShopPanel")->GetComponentsInChildren<Nimbo::Scene::MainScene::UI::ShopTabBtn>()) tabs.push_back(tab->node()->name());
    // With no tabs found, the loop below would look at nothing and still pass.
    EXPECT_FALSE(tabs.empty());
    for (const std::string& tab : tabs) {
        ASSERT_TRUE(TapIn("ShopPanel", tab.c_str()));
        harness->StepSeconds(0.5);
        Look("shop " + tab);
    }
    ASSERT_TRUE(TapIn("ShopPanel", "HomeBtn"));
    // Back has to reach a main panel that is uncovered and takes clicks, or the quit question does
    // not follow.
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 5.0));

    PressBack();
    ASSERT_TRUE(WaitForPopup("LeaveGamePopup"));
    Look("quit question");
    ExpectAllFit();
}

TEST_P(ScreensLabelFit, TutorialStepsOfAFirstSession)
{
    Boot();
    StartPlaying();
    harness->StepSeconds(1.0);
    Look("buy step");
    SetSoft(100000);
    for (int n = 1; n <= 10; ++n) {
        ASSERT_TRUE(harness->StepUntil([this] { return button("NeedNewTurretButton")->isInteractable(); }, 6.0)) << n;
        ASSERT_TRUE(Tap("NeedNewTurretButton"));
        harness->StepSeconds(0.5);
        // Looks before closing, so an unlock popup brought by the purchase is measured as well.
        Look("after buying " + std::to_string(n));
        CloseUnlockPopup();
    }
    ExpectAllFit();
}

TEST_P(ScreensLabelFit, HudTurretUnlockVideoAndWinPanel)
{
    PlayLate();
    SetSoft(100000);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(harness->StepUntil([this] { return button("NeedNewTurretButton")->isInteractable(); }, 3.0));
        ASSERT_TRUE(Tap("NeedNewTurretButton"));
    }
    ASSERT_TRUE(MergeEqualPair());
    ASSERT_TRUE(WaitForPopup("TurretUnlockPopup"));
    Look("turret unlock popup");
    CloseUnlockPopup();
    // The levels run 1 to 9 and then 1 again for i = 9, so the grid shows labels of nine different
    // levels.
    for (int i = 0; i < 10; ++i) area()->ForceSpawn(1 + i % 9);
    harness->StepSeconds(1.0);
    Look("hud");
    ASSERT_TRUE(Tap("FireRateMultRVButton"));
    // Taken right after the tap, before any wait, because the loading state ends once the video
    // shows.
    Look("loading the video");
    ASSERT_TRUE(harness->StepUntil([this] { return VideoScreenShown(); }, 5.0));
    Look("video");
    ASSERT_TRUE(Tap("Close"));
    ASSERT_TRUE(harness->StepUntil([this] { return !VideoScreenShown(); }, 2.0));
    harness->StepSeconds(0.5);
    Look("hud with a boost running");

    game()->LevelWon();
    // NoThanksBtn comes in later than the other buttons; waiting for it gets its label measured
    // too.
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("WinPanel") && winPanel()->CanClick() && Shown("NoThanksBtn"); }, 10.0));
    Look("win panel");
    ExpectAllFit();
}

TEST_P(ScreensLabelFit, WinPanelOffline)
{
    PlayLate();
    Offline();
    game()->LevelWon();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("WinPanel") && winPanel()->CanClick(); }, 10.0));
    harness->StepSeconds(4.0);
    Look("win panel offline");
    ExpectAllFit();
}

TEST_P(ScreensLabelFit, BossAndLosePopupOnlineAndOffline)
{
    PlayBoss(3.f);
    harness->StepSeconds(1.0);
    Look("boss");
    // Nothing here fails the level: the boss is simply left unbeaten until the popup comes by
    // itself.
    ASSERT_TRUE(WaitForPopup("LosePopup", 8.0));
    Look("lose popup");
    Offline();
    harness->StepSeconds(1.0);
    Look("lose popup offline");
    ExpectAllFit();
}

TEST_P(ScreensLabelFit, ComingBackToTheAwayEarnings)
{
    Boot();
    for (int level : {3, 2, 1}) area()->ForceSpawn(level);
    harness->Step(2);
    // 25 * 3600 is 90000 seconds, a day and an hour, passed with turrets already on the grid.
    harness->AdvanceUtc(25 * 3600);
    harness->Restart(Nimbo::Scene::kInitScene);
    ASSERT_TRUE(WaitForPopup("OfflineEarningPopup", 10.0));
    Look("away earnings");
    ExpectAllFit();
}

TEST_P(ScreensLabelFit, DailyGiftADayLater)
{
    Boot();
    harness->Shutdown();
    Nimbo::Content::RegisterGameContent();
    // More than 24 hours, so the clock lands on a later date whatever hour it started from. The
    // content is registered again between Shutdown and the second Boot.
    harness->AdvanceUtc(25 * 3600);
    Boot();
    ASSERT_TRUE(WaitForPopup("ItemUnlockPopup", 5.0));
    Look("daily gift");
    CloseIn("ItemUnlockPopup", "CloseButton");
    ExpectAllFit();
}

// gtest takes only letters, digits and underscores in a test name, hence ShapeName. With the
// notched set below, seven tests on eight shapes make 56 runs.
INSTANTIATE_TEST_SUITE_P(Phones, ScreensLabelFit, ::testing::ValuesIn(layoutcheck::kPhoneAspects),
                         [](const auto& info) { return layoutcheck::ShapeName(info.param); });

INSTANTIATE_TEST_SUITE_P(NotchedPhones, ScreensLabelFit, ::testing::ValuesIn(layoutcheck::kNotchedPhoneAspects),
                         [](const auto& info) { return layoutcheck::ShapeName(info.param); });

} // namespace
