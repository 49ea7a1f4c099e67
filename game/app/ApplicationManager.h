#pragma once
// The services root: the one object that survives scene loads. It owns the
// configuration, the asset registry, the save data, the ads agent and the
// publisher interface, binds them to the Session every subsystem reads, runs
// the start-up sequence, decides when the save is written and polls
// rewarded-video availability.
//
// The save is written on pause and quit, and soon after anything the player
// would miss changes (GameDatas::Changed: a purchase, a merge, a planet
// burst, a level end, an unlock, a reward, a setting): at once when the last
// write is Session::kSaveInterval old, else when it gets that old. A kill then loses
// at most those seconds, and a burst of changes costs one write.

#include "engine/core/ContextReset.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ui/ASceneManager.h"
#include "game/session/Session.h"

#include <memory>
#include <string>

// The services it owns are declared with the Session that hands them out.
namespace Nimbo {

class ApplicationManager final : public engine::Component, public Session::Root {
public:
    // Authored references; the configuration is replaced by a runtime copy at start-up.
    std::shared_ptr<GameConfig> m_gameConfig;
    std::shared_ptr<GameAssets> m_gameAssets;
    std::shared_ptr<GameDatas> m_gameDatas;
    AdsManagement::AAdsAgent* m_adsAgent = nullptr;
    engine::gfx::Camera* m_mainCamera = nullptr;
    bool lastRewardedVideoAvailable = false;

    ApplicationManager();
    ~ApplicationManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    static ApplicationManager* singleton() { return s_singleton; }
    static void LoadScene(Scene::ASceneManager::Scene scene);

    // A fresh process: no root.
    static void ResetStatics();

private:
    GameConfig& rootConfig() override { return *m_gameConfig; }
    GameAssets& rootAssets() override { return *m_gameAssets; }
    GameDatas& rootDatas() override { return *m_gameDatas; }
    AdsManagement::AAdsAgent* rootAdsAgent() override { return m_adsAgent; }
    engine::gfx::Camera* rootMainCamera() override { return m_mainCamera; }
    APublisherInterface* rootPublisher() override { return m_publisher.get(); }
    void ShowRatebox() override;

    void OnGameDatasLoaded();
    engine::Routine StartupCR();
    void OnAdInitialized();
    engine::Routine CheckRewardedVideoAvailabilityCR();
    void CheckRewardedVideoAvailability();
    void SetupOffineEarningValues();
    void OpenSdkServices();

    std::unique_ptr<APublisherInterface> m_publisher;
    engine::Subscription m_loadSubscription;
    engine::Subscription m_publisherSubscription;
    bool m_isRoot = false;

    static inline ApplicationManager* s_singleton = nullptr;
    static inline engine::ContextReset s_staticsReset{&ApplicationManager::ResetStatics};
};

} // namespace Nimbo
