/*
 * Boots the game through its real scenes and checks the hand-over between them, what a run leaves
 * on disk and what is reset at shutdown. One harness serves a whole test, so a second boot finds
 * the save and the notifications of the first. The init scene creates the services root and moves
 * on to the main scene, which goes back to the init scene if that root is absent. Saved files are
 * read after a shutdown, once the run has ended.
 */
#include "engine/core/Core.h"
#include "engine/runtime/Harness.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/Reachability.h"
#include "game/app/ApplicationManager.h"
#include "game/session/Session.h"
#include "game/app/GameManager.h"
#include "game/screens/MainSceneManager.h"
#include "game/app/Scenes.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"
#include "game/save/SaveFile.h"
#include "game/services/HapticPlayer.h"
#include "game/app/LocalNotificationManager.h"
#include "game/ui/FadeManager.h"

#include <gtest/gtest.h>

using Nimbo::ApplicationManager;
using Nimbo::Session;
using Nimbo::Scene::kInitScene;
using Nimbo::Scene::kMainScene;

class AppScenes : public ::testing::Test {
protected:
    void SetUp() override { Nimbo::Scene::RegisterGameScenes(); }
    // Also runs after tests that have shut the harness down themselves, so a repeated shutdown has
    // to be harmless.
    void TearDown() override { harness.Shutdown(); }
    // A launch of the game for some seconds, then a normal quit.
    void Run(double seconds)
    {
        harness.Boot(kInitScene);
        harness.StepSeconds(seconds);
        harness.Shutdown();
    }
    // The harness's clock, which AdvanceUtc and the stepped time move forward.
    std::int64_t Now() const { return engine::Clock::ToUnixSeconds(engine::Clock::UtcNow()); }

    // Declared before the harness and so destroyed after it, which keeps the capture in place
    // while the harness is torn down.
    engine::LogCapture quiet;
    engine::platform::Harness harness;
};

TEST_F(AppScenes, InitSceneHandsOverToTheMainSceneOnceStartUpIsOver)
{
    harness.Boot(kInitScene);
    ASSERT_TRUE(harness.StepUntil([this] { return harness.engine().activeSceneName() == kMainScene; }, 1.0));
    EXPECT_TRUE(Session::utcInitialized());
    // The scene is active by now, but its objects are looked up one frame later.
    harness.Step();
    EXPECT_NE(harness.FindObject<ApplicationManager>(), nullptr);
    auto* main = harness.FindObject<Nimbo::Scene::MainScene::MainSceneManager>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Nimbo::Scene::ASceneManager::Current(), main);
    EXPECT_NE(Session::adsAgent(), nullptr);
}

TEST_F(AppScenes, MainSceneWithoutTheServicesRootLoadsTheFirstSceneInstead)
{
    harness.Boot(kMainScene);
    harness.Step();
    // One frame is enough to be sent back to the init scene; from there the normal start leads to
    // the main scene again.
    EXPECT_EQ(harness.engine().activeSceneName(), kInitScene);
    ASSERT_TRUE(harness.StepUntil([this] { return harness.engine().activeSceneName() == kMainScene; }, 1.0));
}

TEST_F(AppScenes, RunLeavesAReadableSaveAndTheRemindersAndASecondRunPushesThemForward)
{
    Run(10);
    auto save = Nimbo::ReadSaveFile(harness.dataDir() / Nimbo::GameDatas::kSaveFileName);
    ASSERT_EQ(save.status, Nimbo::SaveFileStatus::Ok);
    EXPECT_EQ(save.datas.sessionCount, 1u);
    EXPECT_EQ(save.datas.localNotifications.Count(), 3u);

    // An hour passes between the launches, so reminders left from the first run would be due an
    // hour too early.
    harness.AdvanceUtc(3600);
    Run(10);
    save = Nimbo::ReadSaveFile(harness.dataDir() / Nimbo::GameDatas::kSaveFileName);
    ASSERT_EQ(save.status, Nimbo::SaveFileStatus::Ok);
    EXPECT_EQ(save.datas.sessionCount, 2u);
    ASSERT_EQ(save.datas.localNotifications.Count(), 3u);
    // The save maps each reminder's name to the id it was scheduled under; the id is compared with
    // the pending one below.
    const std::int32_t h4 = *save.datas.localNotifications.Find("H4Notif");

    // The engine has shut down, so the store is opened by hand from its file and closed again once
    // the pending list is copied.
    engine::sdk::LocalNotifications::Open(harness.dataDir() / "notifications.json");
    auto pending = engine::sdk::LocalNotifications::Pending();
    engine::sdk::LocalNotifications::Close();
    // Three and not six: the second run replaced the reminders of the first.
    ASSERT_EQ(pending.size(), 3u);
    int h4Count = 0;
    for (const auto& p : pending) {
        if (p.notification.title != "Come back!") continue;
        ++h4Count;
        EXPECT_EQ(p.id, h4);
        // Due four hours after the second launch (10 s of play before the quit).
        EXPECT_NEAR(engine::Clock::ToUnixSeconds(p.notification.fireTime), Now() - 10 + 4 * 3600, 2);
    }
    EXPECT_EQ(h4Count, 1);
}

TEST_F(AppScenes, GameStateStartsAfreshOnceTheEngineEndsWithoutAnyCallToReset)
{
    harness.Boot(kInitScene);
    ASSERT_TRUE(harness.StepUntil([this] { return harness.engine().activeSceneName() == kMainScene; }, 1.0));
    harness.StepSeconds(1.0);
    // The static values are moved off their defaults first; otherwise the checks after the
    // shutdown would pass without any reset.
    Nimbo::GameManager::levelLoaded = true;
    Nimbo::FadeManager::useLogoFadePerDefault = false;
    // Playing one global haptic blocks the next for a while, which gives the shutdown something to
    // clear.
    Nimbo::HapticPlayer::PlayGlobalHaptic(Nimbo::HapticTypes::LightImpact, true);
    EXPECT_TRUE(Session::isInitialized());
    EXPECT_TRUE(Session::utcInitialized());
    EXPECT_TRUE(Nimbo::GameConfig::isInitialized());
    EXPECT_TRUE(Nimbo::GameDatas::isInitialized());
    EXPECT_TRUE(Nimbo::LocalNotificationManager::isInit());
    EXPECT_FALSE(Nimbo::HapticPlayer::CanPlayGlobal());

    harness.Shutdown();
    EXPECT_FALSE(Session::isInitialized());
    EXPECT_FALSE(Session::utcInitialized());
    EXPECT_EQ(Nimbo::Scene::ASceneManager::Current(), nullptr);
    EXPECT_FALSE(Nimbo::GameConfig::isInitialized());
    EXPECT_FALSE(Nimbo::GameDatas::isInitialized());
    EXPECT_FALSE(Nimbo::GameManager::levelLoaded);
    EXPECT_TRUE(Nimbo::FadeManager::useLogoFadePerDefault);
    EXPECT_FALSE(Nimbo::LocalNotificationManager::isInit());
    EXPECT_TRUE(Nimbo::HapticPlayer::CanPlayGlobal());
}
