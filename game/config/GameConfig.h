#pragma once

#include "engine/core/ContextReset.h"
// The game's tunable numbers and switches: seven plain records with their
// defaults. The services root initialises a runtime copy once; parts that need
// the configuration register a callback that runs when it is ready.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/config/BuildInfos.h"
#include "game/config/CurrencyAsset.h"
#include "game/config/FeedbackFlags.h"

namespace Nimbo {

class UpgradeAsset;

struct ApplicationSettings {
    BuildInfos buildInfos;
    int targetFrameRate = 60;
    std::string notificationChannelID = "MainNotificationChannel";
    bool enableAds = false;
    bool enableNofications = false;
    bool showFullLevelName = false;
    bool enableFakeRV = false;
    bool enableUpgraders = false;
    bool enableShop = false;
    bool enableSettings = false;
    bool enableDailyGift = false;
    bool enableWinPanelUnlockItemGauge = false;
};

// The ads gates read the application settings; this record carries nothing yet.
struct AdsSettings {};

struct RateBoxSettings {
    bool useRatebox = false;
    int delayFirstShow = 0;     // minutes after install
    int delayAfterLaunch = 0;   // minutes after launch
    int minEventCount = 0;
    int intervalBetweenShow = 0; // hours
};

struct GameSettings {
    bool useTutorial = true;
    float hapticMinInterval = 0.2f;
    FeedbackFlags gainCurrencyDefaultFeedback = FeedbackFlags::None;
    FeedbackFlags loseCurrencyDefaultFeedback = FeedbackFlags::None;
    float delayBeetweenTwoMeteorite = 30.f;
    float delayBeetweenTwoNuke = 60.f;
    float delayBeetweenTwoMeteoriteRain = 90.f;
    float delayBeetweenLightning = 120.f;
    int levelUnlockNuke = 5;
    int levelUnlockMeteoriteRain = 14;
    int levelUnlockLightning = 32;
    bool useUIPopup = true;
    float percentageOfDestructionRequired = 0.7f; // 0 to 0.9
    std::vector<int> moneyFromProjectile;         // by turret level, index level - 1
    float bossCountdownDuration = 45.f;           // game seconds to burst a world's boss planet
};

struct UISettings {
    int softGainWithFreeRV = 250;
    float fadeTransitionDelay = 0.5f;
    float fadeTransitionDuration = 0.5f;
    float fadeScaleRatio = 6.f;
    float defaultCounterGainTimer = 1.5f;
    float defaultCounterLooseTimer = 1.f;
    float WinPanelCounterGainTimer = 1.5f;
    float noThankBtnApparitionDelay = 3.5f;
    bool alwaysShowUpgradePrice = true;
    float gaugeMultiplierRVLoopDuration = 0.9f;
};

struct ThemeSettings {
    int selectedTheme = -1; // -1: choose by progress
    int levelCountBeforeNewTheme = 1;
};

// One upgrade button of the main panel.
struct UpgraderConfig {
    std::shared_ptr<UpgradeAsset> upgradeAsset;
    std::string displayPrefix;
    int prefixSize = -1;
    std::string displaySuffix;
    int suffixSize = -1;
    bool useEngineeringNotation = false;
    float baseValue = 1.f;
    float valueIncrease = 1.f;
    bool isInfinite = true;
    float maxValue = 30.f;
    float basePrice = 50.f;
    float upgradePriceIncrease = 100.f;
};

struct ProgressionSettings {
    int onBoardingGameLevelToSkipCount = 0;
    std::shared_ptr<CurrencyAsset> mainCurrency;
    int levelCountToUnlockBonus = 4;
    int defaultLevelMainCurrencyGain = 100;
    float levelRewardMinutesOfIncome = 0.f; // the least level reward in minutes of the recent income; 0: none
    std::uint64_t dailyMainCurrencyGiftValue = 500;
    int mainGainPerCollectible = 1;
    std::vector<UpgraderConfig> upgraderConfigArray;

    int onBoardingLevelToSkipCount() const { return onBoardingGameLevelToSkipCount; }
};

class GameConfig {
public:
    ApplicationSettings application;
    AdsSettings ads;
    RateBoxSettings ratebox;
    GameSettings game;
    UISettings ui;
    ThemeSettings theme;
    ProgressionSettings meta;

    // Clears the ready flag, then makes this configuration ready: the haptic
    // interval is applied and the pending callbacks run in registration order.
    void Initialize();

    // Runs the callback now when ready, else once when it becomes ready.
    static void RegisterOnInitializedCallback(std::function<void()> callback);
    static bool isInitialized() { return s_isInitialized; }
    // Not ready, nothing pending: how a fresh process starts.
    static void ResetStatics();

private:
    void OnRemoteSettingsUpdate();

    static inline bool s_isInitialized = false;
    static inline std::vector<std::function<void()>> s_onInitialized;
    static inline engine::ContextReset s_staticsReset{&GameConfig::ResetStatics};
};

} // namespace Nimbo
