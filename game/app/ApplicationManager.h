#pragma once
// The services root: the one object that survives scene loads. It owns the
// configuration, the asset registry, the save data, the ads agent and the
// publisher interface, runs the start-up sequence, keeps the UTC launch
// bookkeeping, decides when the save is written, polls rewarded-video
// availability and offers the currency operations every screen uses.
//
// The save is written on pause and quit, and soon after anything the player
// would miss changes (GameDatas::Changed: a purchase, a merge, a planet
// burst, a level end, an unlock, a reward, a setting): at once when the last
// write is kSaveInterval old, else when it gets that old. A kill then loses
// at most those seconds, and a burst of changes costs one write.

#include "engine/core/ContextReset.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/NumberCulture.h"
#include "game/app/ASceneManager.h"
#include "game/config/FeedbackFlags.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace AdsManagement {
class AAdsAgent;
}

namespace engine::gfx {
class Camera;
}

namespace Nimbo {

class APublisherInterface;
class GameAssets;
class GameConfig;
class GameDatas;


class ApplicationManager final : public engine::Component {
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

    // Static accessors
    static ApplicationManager* singleton() { return s_singleton; }
    static bool isInitialized() { return s_singleton != nullptr; }
    static GameDatas& datas();
    static GameConfig& config();
    static GameAssets& assets();
    static AdsManagement::AAdsAgent* adsAgent();
    static engine::gfx::Camera* mainCamera();
    static APublisherInterface* publisher();
    static Scene::ASceneManager* currentSceneManager() { return s_currentSceneManager; }
    static void SetCurrentSceneManager(Scene::ASceneManager* sceneManager) { s_currentSceneManager = sceneManager; }
    static const engine::NumberCulture& currentCulture();

    static bool utcInitialized() { return s_utcInitialized; }
    static std::uint32_t utcLaunchTime() { return s_utcLaunchTime; }
    static std::uint32_t utcTime();
    static bool newDay() { return s_newDay; }
    static std::chrono::seconds timeSinceLastAppQuit() { return s_timeSinceLastAppQuit; }
    static std::chrono::seconds timeSinceFirstLaunch() { return s_timeSinceFirstLaunch; }
    static engine::UtcTime ConvertTimeStampToDateTime(std::uint32_t timeStamp);

    // Unscaled seconds: the least time between two writes of the save.
    static constexpr double kSaveInterval = 2.0;
    // Asks for a save: the data changed in a way the record cannot see.
    static void SaveGameDatas();
    static bool isSavePending();
    static void LoadScene(Scene::ASceneManager::Scene scene);
    static void LoadScene(const std::string& sceneName);
    static void Quit();

    static bool isAdsEnabled();
    static bool CanWatchRewardedVideo(const std::string& placement);
    static void ShowRatebox();

    static void AddCurrency(const std::string& currency, std::uint64_t value);
    static void AddCurrency(const std::string& currency, std::uint64_t value, FeedbackFlags feedbackFlags);
    static void RemoveCurrency(const std::string& currency, std::uint64_t value);
    // Removing more than the balance is a caller's mistake: the balance stops
    // at 0 and an error is logged, instead of wrapping around.
    static void RemoveCurrency(const std::string& currency, std::uint64_t value, FeedbackFlags feedbackFlags);
    static void SetCurrency(const std::string& currency, std::uint64_t value, FeedbackFlags feedbackFlags);

    // Launch and resume bookkeeping against the engine clock's UTC.
    static void CheckAppLaunchTimes();
    static void CheckAppFocusTimes();

    static inline engine::Event<bool> onRewardedVideoAvailabilityChange;
    static inline engine::Event<> onUTCTimeUpdated;
    static inline engine::Event<const std::string&, std::uint64_t> onCurrencyChange;
    static inline engine::Event<const std::string&, std::uint64_t> onCurrencyAdded;
    // What a removal took off the balance.
    static inline engine::Event<const std::string&, std::uint64_t> onCurrencyRemoved;

    // A fresh process: no root, nothing pending, no bookkeeping done.
    static void ResetStatics();

private:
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
    static inline Scene::ASceneManager* s_currentSceneManager = nullptr;
    static inline const engine::NumberCulture* s_currentCulture = nullptr;
    static inline bool s_utcInitialized = false;
    static inline std::uint32_t s_utcLaunchTime = 0;
    static inline bool s_newDay = false;
    static inline std::chrono::seconds s_timeSinceLastAppQuit{0};
    static inline std::chrono::seconds s_timeSinceFirstLaunch{0};
    static inline engine::ContextReset s_staticsReset{&ApplicationManager::ResetStatics};
};

} // namespace Nimbo
