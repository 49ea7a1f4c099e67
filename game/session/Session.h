#pragma once
// What the running game offers every subsystem: the configuration, the asset
// registry, the save data, the ads agent, the launch bookkeeping and the
// currency operations. The composition root binds itself here at start-up;
// nothing below it includes it.

#include "engine/core/Clock.h"
#include "engine/core/ContextReset.h"
#include "engine/core/Event.h"
#include "engine/core/NumberCulture.h"
#include "game/config/FeedbackFlags.h"

#include <chrono>
#include <cstdint>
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

class Session {
public:
    // The composition root: it owns what the accessors hand out.
    class Root {
    public:
        virtual GameConfig& rootConfig() = 0;
        virtual GameAssets& rootAssets() = 0;
        virtual GameDatas& rootDatas() = 0;
        virtual AdsManagement::AAdsAgent* rootAdsAgent() = 0;
        virtual engine::gfx::Camera* rootMainCamera() = 0;
        virtual APublisherInterface* rootPublisher() = 0;
        virtual void ShowRatebox() = 0;

    protected:
        ~Root() = default;
    };

    static void Bind(Root* root) { s_root = root; }
    static void Unbind(const Root* root)
    {
        if (s_root == root) s_root = nullptr;
    }
    static bool isInitialized() { return s_root != nullptr; }

    static GameDatas& datas();
    static GameConfig& config();
    // The configuration to read: the root's, or the configuration's own
    // defaults while no root is bound (a widget or a planet on its own).
    static const GameConfig& settings();
    static GameAssets& assets();
    static AdsManagement::AAdsAgent* adsAgent();
    static engine::gfx::Camera* mainCamera();
    static APublisherInterface* publisher();
    static const engine::NumberCulture& currentCulture();
    static void currentCulture(const engine::NumberCulture* culture) { s_currentCulture = culture; }

    static bool utcInitialized() { return s_utcInitialized; }
    static std::uint32_t utcLaunchTime() { return s_utcLaunchTime; }
    static std::uint32_t utcTime();
    static bool newDay() { return s_newDay; }
    static std::chrono::seconds timeSinceLastAppQuit() { return s_timeSinceLastAppQuit; }
    static std::chrono::seconds timeSinceFirstLaunch() { return s_timeSinceFirstLaunch; }
    static engine::UtcTime ConvertTimeStampToDateTime(std::uint32_t timeStamp);
    // Launch and resume bookkeeping against the engine clock's UTC.
    static void CheckAppLaunchTimes();
    static void CheckAppFocusTimes();

    // Unscaled seconds: the least time between two writes of the save.
    static constexpr double kSaveInterval = 2.0;
    // Asks for a save: the data changed in a way the record cannot see.
    static void SaveGameDatas();
    static bool isSavePending();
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

    static inline engine::Event<bool> onRewardedVideoAvailabilityChange;
    static inline engine::Event<> onUTCTimeUpdated;
    static inline engine::Event<const std::string&, std::uint64_t> onCurrencyChange;
    static inline engine::Event<const std::string&, std::uint64_t> onCurrencyAdded;
    // What a removal took off the balance.
    static inline engine::Event<const std::string&, std::uint64_t> onCurrencyRemoved;

    // A fresh process: no root, no bookkeeping done.
    static void ResetStatics();

private:
    static inline Root* s_root = nullptr;
    static inline const engine::NumberCulture* s_currentCulture = nullptr;
    static inline bool s_utcInitialized = false;
    static inline std::uint32_t s_utcLaunchTime = 0;
    static inline bool s_newDay = false;
    static inline std::chrono::seconds s_timeSinceLastAppQuit{0};
    static inline std::chrono::seconds s_timeSinceFirstLaunch{0};
    static inline engine::ContextReset s_staticsReset{&Session::ResetStatics};
};

} // namespace Nimbo
