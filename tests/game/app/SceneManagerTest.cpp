#include "AppFixture.h"

#include "game/app/MainSceneManager.h"
#include "game/services/EditorAdAgent.h"
#include "game/services/EditorAgentRewardedVideo.h"

using AdsManagement::RewardedVideoEvent;
using Nimbo::ApplicationManager;
using Nimbo::Scene::MainScene::MainSceneManager;

class SceneManagerTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndStart();
        sceneManager = engine::Node::Create("Scene")->AddComponent<MainSceneManager>();
        harness->Step();
    }
    bool Ask(const char* placement = "RV_GamePanel_FireRateMult")
    {
        return sceneManager->ShowRewardedVideo([this](RewardedVideoEvent e) { results.push_back(e); }, placement);
    }
    MainSceneManager* sceneManager = nullptr;
    std::vector<RewardedVideoEvent> results;
};

TEST_F(SceneManagerTest, RegistersWithTheRoot)
{
    EXPECT_EQ(ApplicationManager::currentSceneManager(), sceneManager);
}

TEST_F(SceneManagerTest, OfflineRequestIsRefusedAndTheGameKeepsItsSpeed)
{
    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable);
    engine::Time::timeScale(1.8f);
    EXPECT_FALSE(Ask());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.8f);
    EXPECT_FALSE(sceneManager->isRewardedVideoPending());
    EXPECT_TRUE(agent->shown.empty());
    engine::Time::timeScale(1.f);
}

TEST_F(SceneManagerTest, VideoPausesTheGameAndRestoresExactlyNormalSpeed)
{
    engine::Time::timeScale(1.8f);
    ASSERT_TRUE(Ask());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(sceneManager->isRewardedVideoPending());
    EXPECT_EQ(agent->shown, (std::vector<std::string>{"RV_GamePanel_FireRateMult"}));
    harness->StepSeconds(1);
    agent->Answer(RewardedVideoEvent::Rewarded);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded}));
    EXPECT_FALSE(sceneManager->isRewardedVideoPending());
}

TEST_F(SceneManagerTest, CallerHearsOneResultEvenWhenTheAgentReportsTwice)
{
    auto* editor = engine::Node::Create("Editor")->AddComponent<AdsManagement::EditorAdAgent>();
    editor->m_rewardedVideoTemplate = engine::Template("EditorRewardedVideo", [](engine::Node& root) {
        root.AddComponent<AdsManagement::EditorAgentRewardedVideo>();
    });
    app->m_adsAgent = editor;
    ASSERT_TRUE(Ask());
    harness->StepSeconds(0.6);
    ASSERT_NE(editor->currentScreen(), nullptr);
    editor->currentScreen()->OnClickClose();
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded}));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(SceneManagerTest, InterstitialsAreNeverShown)
{
    EXPECT_FALSE(sceneManager->ShowInterstitial("anything"));
}
