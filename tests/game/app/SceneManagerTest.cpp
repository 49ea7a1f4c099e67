/*
 * Checks that MainSceneManager pauses the game for a rewarded video, gives the caller one result
 * and restores normal speed, even if the manager is destroyed while the video is pending. Requests
 * go from the scene manager to whichever ads agent the application root holds, and the answer
 * comes back through the callback that fills the results list. Two agents are used: the fixture's
 * scripted one, answered by hand, and the editor agent, which opens a simulated screen after a
 * delay. Tests swap them by assigning the root's agent before asking.
 */
#include "AppFixture.h"

#include "game/screens/MainSceneManager.h"
#include "game/content/sounds/SoundLibraryContent.h"
#include "game/sound/SoundManager.h"
#include "game/services/EditorAdAgent.h"
#include "game/services/EditorAgentRewardedVideo.h"

using AdsManagement::RewardedVideoEvent;
using Nimbo::ApplicationManager;
using Nimbo::Scene::MainScene::MainSceneManager;

class AppSceneManager : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndStart();
        sceneManager = engine::Node::Create("Scene")->AddComponent<MainSceneManager>();
        harness->Step();
    }
    // Returns whether the request was accepted; the outcome arrives later in results through the
    // callback. The callback captures the fixture, so a call after the manager's death would still
    // show up there.
    bool Ask(const char* placement = "RV_GamePanel_FireRateMult")
    {
        return sceneManager->ShowRewardedVideo([this](RewardedVideoEvent e) { results.push_back(e); }, placement);
    }
    // Not owned: the node belongs to the scene, so the pointer dangles once the node is destroyed
    // and must then be set to null.
    MainSceneManager* sceneManager = nullptr;
    std::vector<RewardedVideoEvent> results;
};

TEST_F(AppSceneManager, RegistersWithTheRoot)
{
    EXPECT_EQ(Nimbo::Scene::ASceneManager::Current(), sceneManager);
}

TEST_F(AppSceneManager, OfflineRequestIsRefusedAndTheGameKeepsItsSpeed)
{
    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable);
    // 1.8 is neither the paused nor the normal speed, so finding it unchanged shows that a refused
    // request never touched the time scale.
    engine::Time::timeScale(1.8f);
    EXPECT_FALSE(Ask());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.8f);
    EXPECT_FALSE(sceneManager->isRewardedVideoPending());
    EXPECT_TRUE(agent->shown.empty());
    engine::Time::timeScale(1.f);
}

TEST_F(AppSceneManager, VideoPausesTheGameAndRestoresExactlyNormalSpeed)
{
    engine::Time::timeScale(1.8f);
    ASSERT_TRUE(Ask());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(sceneManager->isRewardedVideoPending());
    EXPECT_EQ(agent->shown, (std::vector<std::string>{"RV_GamePanel_FireRateMult"}));
    harness->StepSeconds(1);
    agent->Answer(RewardedVideoEvent::Rewarded);
    // The speed goes back to 1, not to the 1.8 in force before the video.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded}));
    EXPECT_FALSE(sceneManager->isRewardedVideoPending());
}

TEST_F(AppSceneManager, CallerHearsOneResultEvenWhenTheAgentReportsTwice)
{
    auto* editor = engine::Node::Create("Editor")->AddComponent<AdsManagement::EditorAdAgent>();
    editor->m_rewardedVideoTemplate = engine::Template("EditorRewardedVideo", [](engine::Node& root) {
        root.AddComponent<AdsManagement::EditorAgentRewardedVideo>();
    });
    app->m_adsAgent = editor;
    ASSERT_TRUE(Ask());
    // The simulated screen opens with a delay; after 0.6 seconds it is up and can be closed.
    harness->StepSeconds(0.6);
    ASSERT_NE(editor->currentScreen(), nullptr);
    // Closing makes the agent report more than once, but only the reward may reach the caller.
    editor->currentScreen()->OnClickClose();
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded}));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AppSceneManager, InterstitialsAreNeverShown)
{
    EXPECT_FALSE(sceneManager->ShowInterstitial("anything"));
}

// The ads agent outlives scenes; the manager that asked may not. Whichever
// way it goes while a video is pending, the game must run and sound again and
// nothing may call into the dead manager or its scene's caller.
TEST_F(AppSceneManager, AManagerGoneWithAVideoPendingLeavesTheGameRunning)
{
    // An empty scene, so that loading it removes the old manager without creating another.
    engine::Engine::RegisterScene("SceneManagerTestNext", [] {});
    auto* editor = engine::Node::Create("Editor")->AddComponent<AdsManagement::EditorAdAgent>();
    // The agent has to survive the scene loads because later cases use it again.
    engine::Engine::Instance()->DontDestroyOnLoad(editor->node());
    editor->m_rewardedVideoTemplate = engine::Template("EditorRewardedVideo", [](engine::Node& root) {
        root.AddComponent<AdsManagement::EditorAgentRewardedVideo>();
    });
    Nimbo::SoundManager* sounds = Nimbo::Content::CreateSoundManager(Nimbo::Content::CreateSoundLibrary());
    harness->Step();
    auto theme = Nimbo::Content::FindSound(*sounds->soundLibrary, Nimbo::Content::SoundNames::MusicTheme);
    ASSERT_NE(theme, nullptr);
    Nimbo::PlaySoundOptions keep = Nimbo::PlaySoundOptions::Default();
    keep.Persistent = true; // scene loads stop the others
    // Playing music is the probe for sound: it must stop during the video and resume once the
    // manager is gone.
    engine::audio::AudioSource* music = sounds->PlaySound(theme.get(), keep);
    ASSERT_NE(music, nullptr);

    struct Case {
        const char* name;
        bool simulated;      // the editor agent, else the scripted SDK
        double beforeLeaving; // seconds of real time
        bool sceneLoad;      // else only the manager's node is destroyed
    };
    // The times pick the moment of leaving: at 0.2 seconds the simulated screen is still to come,
    // at 0.6 it is showing.
    const Case cases[] = {
        {"sdk, manager destroyed", false, 1.0, false},
        {"sdk, scene load", false, 1.0, true},
        {"simulated, scene load while the screen is up", true, 0.6, true},
        {"simulated, scene load before the screen shows", true, 0.2, true},
        {"simulated, manager destroyed while the screen is up", true, 0.6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the manager from SetUp; each later one needs a new one, as the case
        // before destroyed it.
        if (!sceneManager) {
            sceneManager = engine::Node::Create("Scene")->AddComponent<MainSceneManager>();
            harness->Step();
        }
        results.clear();
        AdsManagement::AAdsAgent* used = c.simulated ? static_cast<AdsManagement::AAdsAgent*>(editor) : agent;
        app->m_adsAgent = used;
        engine::Time::timeScale(1.8f);
        ASSERT_TRUE(Ask());
        ASSERT_EQ(engine::Time::timeScale(), 0.f);
        harness->StepSeconds(c.beforeLeaving);
        ASSERT_FALSE(music->isPlaying());

        if (c.sceneLoad) engine::Engine::Instance()->LoadScene("SceneManagerTestNext");
        else engine::Destroy(sceneManager->node());
        // The destruction or the scene load takes effect during this frame, so the checks come
        // after it.
        harness->Step();
        sceneManager = nullptr;

        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FALSE(used->hasPendingRewardedVideo());
        EXPECT_EQ(Nimbo::Scene::ASceneManager::Current(), nullptr);
        // Long enough for a screen that was still due at 0.2 seconds to open if the request had
        // not been dropped.
        harness->StepSeconds(1.0);
        EXPECT_EQ(editor->currentScreen(), nullptr) << "a screen nobody waits for";
        // A late answer reaches nobody.
        if (!c.simulated) agent->Answer(RewardedVideoEvent::Rewarded);
        // The list was emptied before the request, so an entry here would mean the dead manager's
        // caller had been called.
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
}
