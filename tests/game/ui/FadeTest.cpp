/*
 * Runs the fade manager and its covers in simulated frames and checks when callbacks fire and when
 * covers switch off. A fade-out opens the cover and a fade-in closes it, through static
 * FadeManager calls that drive either a simple cover, which animates alpha, or a logo cover, which
 * widens a window. A new fade cancels the running one, while queued finished steps wait until a
 * fade of their kind completes.
 */
#include "UiTestFixture.h"

#include "engine/uikit/LayoutGroup.h"
#include "game/ui/LaunchGameFade.h"
#include "game/ui/LogoFade.h"
#include "game/ui/SimpleFade.h"
#include "game/app/GameManager.h"
#include "game/save/GameDatas.h"

using namespace uitest;
using namespace Nimbo;

namespace {

class UiFade : public UiGameFixture {
protected:
    void SetUp() override
    {
        UiGameFixture::SetUp();
        // The scope lasts until SetUp returns, so the fields below are filled in after
        // AddComponent but before it closes. New wiring belongs inside it too.
        engine::ConstructionScope scope;
        engine::Node* root = Canvas();
        engine::Node* managerNode = engine::Node::Create("Fades", root);
        engine::ui::Rt(managerNode)->Stretch();
        engine::Node* simpleNode = Full("SimpleFade", managerNode);
        simple = simpleNode->AddComponent<SimpleFade>();
        simple->m_image = simpleNode->AddComponent<engine::ui::Image>();
        // Transparent here, so the alpha of 1 that the first test expects can only come from the
        // fade code.
        simple->m_image->color({0.f, 0.f, 0.f, 0.f});
        simple->m_blockModal = Full("Blocker", simpleNode);
        engine::Node* logoNode = Full("LogoFade", managerNode);
        logo = logoNode->AddComponent<LogoFade>();
        logo->m_fullScreenColumn = engine::ui::Rt(logoNode);
        engine::Node* row = Full("Row", logoNode);
        logo->m_midHorizontalLayoutElement = row->AddComponent<engine::ui::LayoutElement>();
        logo->m_logoLayoutElement = Full("Window", row)->AddComponent<engine::ui::LayoutElement>();
        manager = managerNode->AddComponent<FadeManager>();
        manager->m_useLogoFadePerDefault = false;
        manager->m_simpleFadeEffect = simple;
        manager->m_logoFadeEffect = logo;
    }
    float Alpha() const { return simple->m_image->color().a; }

    SimpleFade* simple = nullptr;
    LogoFade* logo = nullptr;
    FadeManager* manager = nullptr;
};

TEST_F(UiFade, StartsCoveredAndFadesInRealTime)
{
    EXPECT_FLOAT_EQ(Alpha(), 1.f) << "the game starts covered";
    int done = 0;
    // Scaled time now stands still, so the cover can move only on real time. The first 0.45 s
    // include the 0.2 s delay, which leaves 0.25 s of fading, too little to finish. The scale is
    // static and has to be put back at the end.
    engine::Time::timeScale(0.f);
    FadeManager::FadeOut(0.2f, [&] { ++done; }, true);
    EXPECT_TRUE(simple->m_blockModal->activeSelf());
    StepSeconds(0.45f);
    EXPECT_GT(Alpha(), 0.f);
    StepSeconds(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(simple->node()->activeSelf()) << "an open cover switches off";
    engine::Time::timeScale(1.f);
}

TEST_F(UiFade, ANewFadeInterruptsTheRunningOne)
{
    int outDone = 0, inDone = 0, outFinished = 0;
    FadeManager::AddOnFadeOutFinished([&] { ++outFinished; });
    FadeManager::FadeOut(0.f, [&] { ++outDone; }, false);
    StepSeconds(0.25f);
    FadeManager::FadeIn(0.f, [&] { ++inDone; }, false);
    StepSeconds(1.f);
    EXPECT_EQ(outDone, 0) << "the interrupted fade never completes";
    EXPECT_EQ(inDone, 1);
    EXPECT_TRUE(simple->node()->activeSelf()) << "and the cover never switched off";
    EXPECT_EQ(outFinished, 0) << "its finished step waits for the next fade-out";
    // This fade uses up the queued step, which holds a reference to a local counter and so must
    // not stay queued after the test.
    FadeManager::FadeOut(0.f, nullptr, false);
    StepSeconds(0.6f);
    EXPECT_EQ(outFinished, 1);
}

TEST_F(UiFade, FinishedStepsRunOnceForTheNextFadeOfTheirKind)
{
    int steps = 0;
    FadeManager::AddOnFadeInFinished([&] { ++steps; });
    FadeManager::FadeOut(0.f, nullptr, false);
    StepSeconds(0.6f);
    EXPECT_EQ(steps, 0);
    FadeManager::FadeIn(0.f, nullptr, false);
    StepSeconds(0.6f);
    EXPECT_EQ(steps, 1);
    FadeManager::FadeIn(0.f, nullptr, false);
    StepSeconds(0.6f);
    EXPECT_EQ(steps, 1);
}

TEST_F(UiFade, LogoWindowOpensPastTheScreen)
{
    // The first test passes the same true as last argument and gets the simple cover, so it is
    // this static flag that selects the logo.
    FadeManager::useLogoFadePerDefault = true;
    EXPECT_FLOAT_EQ(LogoFade::OpenSize(), 6.f * 1920.f);
    FadeManager::ShowBlackScreen();
    EXPECT_EQ(logo->windowSize(), 0.f);
    EXPECT_EQ(logo->m_midHorizontalLayoutElement->minWidth, 1080.f) << "the row is as wide as the column";
    int done = 0;
    FadeManager::FadeOut(0.f, [&] { ++done; }, true);
    StepSeconds(0.25f);
    const float half = logo->windowSize();
    // Halfway through, InCubic has covered 0.5 cubed, or 0.125 of the way: 1440 of 11520, where a
    // linear tween would already be at 5760.
    EXPECT_GT(half, 0.f);
    EXPECT_LT(half, LogoFade::OpenSize() * 0.5f) << "InCubic opens slowly first";
    StepSeconds(0.35f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(logo->m_logoLayoutElement->preferredWidth, 6.f * 1920.f);
    EXPECT_FALSE(logo->node()->activeSelf());
    FadeManager::FadeIn(0.f, nullptr, true);
    EXPECT_FLOAT_EQ(logo->windowSize(), LogoFade::OpenSize()) << "fade-in starts fully open";
}

TEST_F(UiFade, LaunchCoverWaitsForTheLevelThenHandsOver)
{
    engine::Node* launchNode = Full("Launch", Canvas("LaunchCanvas"));
    auto* launch = launchNode->AddComponent<LaunchGameFade>();
    launch->m_img = launchNode->AddComponent<engine::ui::Image>();
    launch->m_img->color({0.1f, 0.1f, 0.1f, 0.f});
    // The image is assigned only after AddComponent, so Awake is called by hand once there is an
    // image to turn opaque.
    launch->Awake();
    EXPECT_FLOAT_EQ(launch->m_img->color().a, 1.f);
    FadeManager::FadeOut(0.f, nullptr, false);
    StepSeconds(1.f);
    EXPECT_TRUE(launchNode->activeSelf()) << "opaque until the level has loaded";
    // Forgets save data set up by earlier tests. Without this, and before the level event, the
    // wait for the save data could be over at once.
    GameDatas::ResetStatics();
    GameManager::onLevelLoaded.Invoke();
    EXPECT_EQ(launch->m_img->color(), glm::vec4(0.f));
    EXPECT_FLOAT_EQ(Alpha(), 1.f) << "the fade manager's cover takes over at once";
    StepSeconds(2.f);
    EXPECT_TRUE(launchNode->activeSelf()) << "and waits for the save data";
    GameDatas datas;
    datas.Initialize();
    // Save data ends the wait but not the delay: the cover is still there after 0.4 s and gone by
    // 1.4 s.
    StepSeconds(0.4f);
    EXPECT_TRUE(launchNode->activeSelf()) << "the cover opens after the configured delay";
    StepSeconds(1.f);
    EXPECT_FALSE(launchNode->activeSelf());
}

} // namespace
