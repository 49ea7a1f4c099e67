#include "game/app/ApplicationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FrameRate.h"
#include "engine/platform/Paths.h"
#include "engine/platform/QualitySettings.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/Reachability.h"
#include "game/config/BuildInfos.h"
#include "game/config/GameAssets.h"
#include "game/app/MainSceneManager.h"
#include "game/app/Scenes.h"
#include "game/config/GameConfig.h"
#include "game/render/MotionComfort.h"
#include "game/services/HapticIntensity.h"
#include "game/services/HapticPlayer.h"
#include "game/save/GameDatas.h"
#include "game/sound/SaveLoadAudioSettings.h"
#include "game/sound/SoundManager.h"
#include "game/services/AAdsAgent.h"
#include "game/app/LocalNotificationManager.h"
#include "game/services/VantorPublisherInterface.h"

#include <ctime>

namespace Nimbo {
namespace {

constexpr const char* kAvailabilityPlacement = "RV_WinPanel_GaugeMultiplyReward";

// A write cut short by a crash or a kill leaves its temporary file behind.
void RemoveStaleTemporaryFiles()
{
    const engine::UtcTime now = engine::Clock::UtcNow();
    const int removed = engine::RemoveStaleTemporaryFiles(engine::Paths::DataDir(), now) +
        engine::RemoveStaleTemporaryFiles(SaveLoadAudioSettings::DetermineSavePath(), now);
    if (removed > 0)
        engine::Log::Info("Removed " + std::to_string(removed) + " temporary files left by interrupted writes");
}

std::uint32_t NowTimeStamp()
{
    return static_cast<std::uint32_t>(engine::Clock::ToUnixSeconds(engine::Clock::UtcNow()));
}

// Day of the year, 1 to 366, of a UTC time stamp.
int DayOfYear(std::uint32_t timeStamp)
{
    std::time_t t = static_cast<std::time_t>(timeStamp);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm.tm_yday + 1;
}

std::chrono::seconds Between(std::uint32_t from, std::uint32_t to)
{
    return std::chrono::seconds(static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from));
}

} // namespace

ApplicationManager::ApplicationManager()
    : m_gameConfig(std::make_shared<GameConfig>()),
      m_gameAssets(std::make_shared<GameAssets>()),
      m_gameDatas(std::make_shared<GameDatas>())
{
}

ApplicationManager::~ApplicationManager() = default;

void ApplicationManager::Awake()
{
    if (s_singleton && s_singleton != this) {
        engine::Destroy(node());
        return;
    }
    s_singleton = this;
    m_isRoot = true;
    node()->engine().DontDestroyOnLoad(node()->root());
    s_currentCulture = &engine::NumberCulture::ForLanguage(engine::SystemLanguageName());
    engine::NumberCulture::SetCurrent(*s_currentCulture);
    RemoveStaleTemporaryFiles();
    OpenSdkServices();
}

// The SDK stand-ins keep their files in the data directory; the engine's
// frame delivers their answers.
void ApplicationManager::OpenSdkServices()
{
    const auto dir = engine::Paths::DataDir();
    engine::sdk::EngineAnalytics::Open(dir / "analytics.jsonl");
    engine::sdk::PublisherAnalytics::Open(dir / "publisher_analytics.jsonl");
    engine::sdk::LocalNotifications::Open(dir / "notifications.json");
}

void ApplicationManager::Start()
{
    if (!m_isRoot) return;
    m_gameDatas->Bind(m_gameAssets.get(), m_gameConfig.get());
    m_loadSubscription = GameDatas::onLoadComplete.Subscribe([this] { OnGameDatasLoaded(); });
    m_gameDatas->LoadDatas();
}

void ApplicationManager::OnGameDatasLoaded()
{
    m_loadSubscription.Unsubscribe();
    m_publisher = std::make_unique<VantorPublisherInterface>();
    m_publisherSubscription = m_publisher->onInitialised.Subscribe([this] {
        m_publisherSubscription.Unsubscribe();
        StartCoroutine(StartupCR());
    });
    m_publisher->Initialize();
}

engine::Routine ApplicationManager::StartupCR()
{
    if (m_gameConfig->application.enableAds && m_adsAgent)
        m_adsAgent->Initialize([this](bool) { OnAdInitialized(); });

    m_gameConfig = std::make_shared<GameConfig>(*m_gameConfig);
    m_gameDatas->Bind(m_gameAssets.get(), m_gameConfig.get());
    m_gameConfig->Initialize();
    m_gameAssets->Initialize();
    m_gameDatas->Initialize();
    engine::sdk::Haptics::SetHapticsActive(m_gameDatas->isVibrationActive());
    ApplyHapticIntensity(static_cast<HapticIntensity>(m_gameDatas->playerPrefDatas().hapticsIntensity));
    MotionComfort::SetCalm(m_gameDatas->playerPrefDatas().calmMotion);

    co_await engine::NextFrame();

    for (auto& info : m_gameAssets->unlockableContentInfoArray)
        for (auto& content : info.unlockableContentArray)
            if (content) content->unlockableContentType = info.unlockableContentType;

    m_gameDatas->StampAppVersion(BuildInfos::GetApplicationVersion());
    m_gameDatas->sessionCount(engine::SaturatingAdd(m_gameDatas->sessionCount(), 1u));

    engine::platform::FrameRate::target(m_gameConfig->application.targetFrameRate);
    engine::platform::QualitySettings::vSyncCount(1);

    CheckAppLaunchTimes();

    // The first scene has done its work once start-up is over.
    auto& engine = node()->engine();
    if (engine.activeSceneName() == Scenes::kInitScene) LoadScene(Scene::ASceneManager::Scene::MainScene);
}

void ApplicationManager::OnAdInitialized()
{
    StartCoroutine(CheckRewardedVideoAvailabilityCR());
    if (s_currentSceneManager) s_currentSceneManager->ShowBanner();
}

engine::Routine ApplicationManager::CheckRewardedVideoAvailabilityCR()
{
    for (;;) {
        CheckRewardedVideoAvailability();
        co_await engine::WaitForSeconds(1.f);
    }
}

void ApplicationManager::CheckRewardedVideoAvailability()
{
    static const std::string placement = kAvailabilityPlacement; // asked every second
    const bool available = CanWatchRewardedVideo(placement);
    if (available == lastRewardedVideoAvailable) return;
    lastRewardedVideoAvailable = available;
    onRewardedVideoAvailabilityChange.Invoke(available);
}

void ApplicationManager::Update()
{
    if (!m_isRoot) return;
    if (m_gameDatas->hasUnsavedChanges() && m_gameDatas->SecondsSinceSave() >= kSaveInterval)
        m_gameDatas->SaveDatas();
}

void ApplicationManager::SaveGameDatas()
{
    if (s_singleton) s_singleton->m_gameDatas->Changed();
}

bool ApplicationManager::isSavePending() { return s_singleton && s_singleton->m_gameDatas->hasUnsavedChanges(); }

void ApplicationManager::OnApplicationPause(bool paused)
{
    if (!m_isRoot) return;
    engine::Log::Info(std::string("OnApplicationPause : ") + (paused ? "True" : "False"));
    if (paused) {
        SetupOffineEarningValues();
        m_gameDatas->SaveDatas();
        // The system may kill a paused app without a quit: the save lands first.
        GameDatas::FlushSaves();
        engine::sdk::PublisherAnalytics::Flush();
    } else if (s_utcInitialized) {
        CheckAppFocusTimes();
    } else {
        CheckAppLaunchTimes();
    }
}

void ApplicationManager::OnApplicationQuit()
{
    if (!m_isRoot) return;
    SetupOffineEarningValues();
    m_gameDatas->SaveDatas();
    GameDatas::FlushSaves();
    engine::sdk::PublisherAnalytics::Flush();
}

void ApplicationManager::SetupOffineEarningValues()
{
    if (!s_utcInitialized) return;
    // The quit time never moves back: after a clock set back and forward
    // again, the same time away would be paid twice.
    const std::uint32_t now = utcTime();
    if (now > m_gameDatas->lastApplicationQuitTime()) m_gameDatas->lastApplicationQuitTime(now);
    LocalNotificationManager::RefreshWaitingAmounts(m_gameDatas->lastApplicationQuitTime());
}

void ApplicationManager::OnDestroy()
{
    if (!m_isRoot) return;
    engine::sdk::PublisherAnalytics::Close();
    engine::sdk::EngineAnalytics::Close();
    engine::sdk::LocalNotifications::Close();
    s_singleton = nullptr;
}

GameDatas& ApplicationManager::datas()
{
    ENGINE_ASSERT(s_singleton, "ApplicationManager::datas without a services root");
    return *s_singleton->m_gameDatas;
}

GameConfig& ApplicationManager::config()
{
    ENGINE_ASSERT(s_singleton, "ApplicationManager::config without a services root");
    return *s_singleton->m_gameConfig;
}

GameAssets& ApplicationManager::assets()
{
    ENGINE_ASSERT(s_singleton, "ApplicationManager::assets without a services root");
    return *s_singleton->m_gameAssets;
}

AdsManagement::AAdsAgent* ApplicationManager::adsAgent()
{
    return s_singleton ? s_singleton->m_adsAgent : nullptr;
}

// The scene's own main camera stands in until one is assigned.
engine::gfx::Camera* ApplicationManager::mainCamera()
{
    auto* assigned = s_singleton ? s_singleton->m_mainCamera : nullptr;
    return assigned ? assigned : engine::gfx::Camera::main();
}

APublisherInterface* ApplicationManager::publisher()
{
    return s_singleton ? s_singleton->m_publisher.get() : nullptr;
}

const engine::NumberCulture& ApplicationManager::currentCulture()
{
    return s_currentCulture ? *s_currentCulture : engine::NumberCulture::Current();
}

std::uint32_t ApplicationManager::utcTime()
{
    return s_utcLaunchTime + static_cast<std::uint32_t>(engine::Time::realtimeSinceStartupAsDouble());
}

engine::UtcTime ApplicationManager::ConvertTimeStampToDateTime(std::uint32_t timeStamp)
{
    return engine::FakeClock::UtcFromUnixSeconds(timeStamp);
}

void ApplicationManager::LoadScene(Scene::ASceneManager::Scene scene)
{
    LoadScene(Scene::ASceneManager::SceneName(scene));
}

void ApplicationManager::LoadScene(const std::string& sceneName)
{
    SaveGameDatas();
    if (auto* engine = engine::Engine::Instance()) engine->LoadScene(sceneName);
}

void ApplicationManager::Quit()
{
    if (auto* engine = engine::Engine::Instance()) engine->Quit();
}

bool ApplicationManager::isAdsEnabled() { return s_singleton && config().application.enableAds; }

bool ApplicationManager::CanWatchRewardedVideo(const std::string& placement)
{
    if (!isAdsEnabled()) return false;
    auto* agent = adsAgent();
    if (!agent || !agent->IsAlive()) return false;
    if (!engine::sdk::Reachability::IsOnline()) return false;
    return agent->IsRewardedAdReady(placement);
}

void ApplicationManager::ShowRatebox()
{
    if (!s_singleton || !config().ratebox.useRatebox) return;
    if (auto* main = dynamic_cast<Scene::MainScene::MainSceneManager*>(s_currentSceneManager))
        main->rateBox().ShowIfReady(engine::Clock::UtcNow());
}

void ApplicationManager::AddCurrency(const std::string& currency, std::uint64_t value)
{
    AddCurrency(currency, value, config().game.gainCurrencyDefaultFeedback);
}

void ApplicationManager::AddCurrency(const std::string& currency, std::uint64_t value, FeedbackFlags feedbackFlags)
{
    if (value == 0) return;
    if (HasFlag(feedbackFlags, FeedbackFlags::Sound)) {
        auto asset = assets().GetCurrencyAsset(currency);
        auto* sounds = asset && asset->soundToPlay ? SoundManager::Instance() : nullptr;
        if (sounds) sounds->PlaySound(asset->soundToPlay.get(), PlaySoundOptions{}, 1.f, 1.f);
    }
    if (HasFlag(feedbackFlags, FeedbackFlags::Haptic)) HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    std::uint64_t& balance = datas().currencyDictionary()[currency];
    const std::uint64_t before = balance;
    balance = engine::SaturatingAdd(balance, value);
    if (balance - before != value)
        engine::Log::Error("AddCurrency: adding " + std::to_string(value) + " " + currency + " to a balance of " +
            std::to_string(before) + "; the balance stops at " + std::to_string(balance));
    const std::uint64_t newBalance = balance;
    datas().Changed();
    onCurrencyChange.Invoke(currency, newBalance);
    onCurrencyAdded.Invoke(currency, newBalance - before);
}

void ApplicationManager::RemoveCurrency(const std::string& currency, std::uint64_t value)
{
    RemoveCurrency(currency, value, config().game.loseCurrencyDefaultFeedback);
}

void ApplicationManager::RemoveCurrency(const std::string& currency, std::uint64_t value, FeedbackFlags feedbackFlags)
{
    if (value == 0) return;
    if (HasFlag(feedbackFlags, FeedbackFlags::Haptic)) HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    std::uint64_t& balance = datas().currencyDictionary()[currency];
    const std::uint64_t before = balance;
    if (value > balance) {
        engine::Log::Error("RemoveCurrency: removing " + std::to_string(value) + " " + currency + " from a balance of " +
            std::to_string(balance) + "; the balance stops at 0");
        balance = 0;
    } else {
        balance -= value;
    }
    const std::uint64_t newBalance = balance;
    datas().Changed();
    onCurrencyChange.Invoke(currency, newBalance);
    if (before > newBalance) onCurrencyRemoved.Invoke(currency, before - newBalance);
}

void ApplicationManager::SetCurrency(const std::string& currency, std::uint64_t value, FeedbackFlags feedbackFlags)
{
    if (HasFlag(feedbackFlags, FeedbackFlags::Haptic)) HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    datas().currencyDictionary().Set(currency, value);
    datas().Changed();
    onCurrencyChange.Invoke(currency, value);
}

void ApplicationManager::CheckAppLaunchTimes()
{
    GameDatas& d = datas();
    const std::uint32_t now = NowTimeStamp();
    if (d.firstApplicationLaunchTime() == 0) d.firstApplicationLaunchTime(now);
    s_timeSinceFirstLaunch = Between(d.firstApplicationLaunchTime(), now);
    s_utcLaunchTime = now;
    const int today = DayOfYear(now);
    if (DayOfYear(d.lastApplicationQuitTime()) != today) s_newDay = true;
    const int days = today - DayOfYear(d.lastApplicationLaunchTime());
    if (days == 1) d.consecutiveDaysLaunches(d.consecutiveDaysLaunches() + 1);
    else if (days >= 2) d.consecutiveDaysLaunches(1);
    if (d.lastApplicationQuitTime() != 0) s_timeSinceLastAppQuit = Between(d.lastApplicationQuitTime(), now);
    s_utcInitialized = true;
    onUTCTimeUpdated.Invoke();
}

void ApplicationManager::CheckAppFocusTimes()
{
    GameDatas& d = datas();
    const std::uint32_t now = NowTimeStamp();
    d.lastApplicationLaunchTime(now);
    if (DayOfYear(d.lastApplicationQuitTime()) != DayOfYear(now)) s_newDay = true;
    s_timeSinceLastAppQuit = Between(d.lastApplicationQuitTime(), now);
    onUTCTimeUpdated.Invoke();
}

void ApplicationManager::ResetStatics()
{
    s_singleton = nullptr;
    s_currentSceneManager = nullptr;
    s_currentCulture = nullptr;
    s_utcInitialized = false;
    s_utcLaunchTime = 0;
    s_newDay = false;
    s_timeSinceLastAppQuit = std::chrono::seconds{0};
    s_timeSinceFirstLaunch = std::chrono::seconds{0};
}

} // namespace Nimbo
