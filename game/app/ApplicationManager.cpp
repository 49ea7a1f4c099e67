/*
 * Boots the game through a chain of callbacks, then keeps the save and the ad state current. Awake
 * claims the singleton and binds the Session, Start loads the save, and its completion creates the
 * publisher, whose own completion starts StartupCR. That routine initialises configuration, assets
 * and data and leaves the init scene. A duplicate instance destroys its node in Awake and never
 * sets m_isRoot, which turns its later engine callbacks into no-ops.
 */
#include "game/app/ApplicationManager.h"
#include "game/session/Session.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/core/AtomicFile.h"
#include "engine/platform/FrameRate.h"
#include "engine/core/Paths.h"
#include "engine/platform/QualitySettings.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/Reachability.h"
#include "game/config/BuildInfos.h"
#include "game/config/GameAssets.h"
#include "game/screens/MainSceneManager.h"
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

} // namespace

// Default objects stand in from the start, so the references handed to the Session can be formed
// before authored ones are assigned.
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
    Session::Bind(this);
    // Applied to the topmost node, so that this node's parents survive scene loads with it.
    node()->engine().DontDestroyOnLoad(node()->root());
    const auto& culture = engine::NumberCulture::ForLanguage(engine::SystemLanguageName());
    Session::currentCulture(&culture);
    engine::NumberCulture::SetCurrent(culture);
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
    // Subscribed before the load starts, so a load that completes at once is not missed.
    m_loadSubscription = GameDatas::onLoadComplete.Subscribe([this] { OnGameDatasLoaded(); });
    m_gameDatas->LoadDatas();
}

void ApplicationManager::OnGameDatasLoaded()
{
    // One-shot: a later load must not run the start-up again.
    m_loadSubscription.Unsubscribe();
    m_publisher = std::make_unique<VantorPublisherInterface>();
    // The same pattern as the load: subscribe first, then Initialize, and unsubscribe inside the
    // handler so that StartupCR starts once.
    m_publisherSubscription = m_publisher->onInitialised.Subscribe([this] {
        m_publisherSubscription.Unsubscribe();
        StartCoroutine(StartupCR());
    });
    m_publisher->Initialize();
}

engine::Routine ApplicationManager::StartupCR()
{
    // Without an agent, or with ads disabled, availability polling never starts, because
    // OnAdInitialized starts it. The result flag is ignored, so polling and the banner begin
    // whichever answer arrives.
    if (m_gameConfig->application.enableAds && m_adsAgent)
        m_adsAgent->Initialize([this](bool) { OnAdInitialized(); });

    // Changes made at run time go to this copy and not to the authored object. The data was bound
    // to the old configuration by raw pointer in Start, so it must be bound again before anything
    // uses it.
    m_gameConfig = std::make_shared<GameConfig>(*m_gameConfig);
    m_gameDatas->Bind(m_gameAssets.get(), m_gameConfig.get());
    m_gameConfig->Initialize();
    m_gameAssets->Initialize();
    m_gameDatas->Initialize();
    // Player settings are applied only once the data is initialised.
    engine::sdk::Haptics::SetHapticsActive(m_gameDatas->isVibrationActive());
    ApplyHapticIntensity(static_cast<HapticIntensity>(m_gameDatas->playerPrefDatas().hapticsIntensity));
    MotionComfort::SetCalm(m_gameDatas->playerPrefDatas().calmMotion);

    co_await engine::NextFrame();

    // Each content entry takes the type of the group that lists it; empty slots are skipped.
    for (auto& info : m_gameAssets->unlockableContentInfoArray)
        for (auto& content : info.unlockableContentArray)
            if (content) content->unlockableContentType = info.unlockableContentType;

    m_gameDatas->StampAppVersion(BuildInfos::GetApplicationVersion());
    // At the largest value the count stays there instead of wrapping to 0.
    m_gameDatas->sessionCount(engine::SaturatingAdd(m_gameDatas->sessionCount(), 1u));

    engine::platform::FrameRate::target(m_gameConfig->application.targetFrameRate);
    engine::platform::QualitySettings::vSyncCount(1);

    Session::CheckAppLaunchTimes();

    // The first scene has done its work once start-up is over.
    auto& engine = node()->engine();
    // A run started in another scene stays in it.
    if (engine.activeSceneName() == Scene::kInitScene) LoadScene(Scene::ASceneManager::Scene::MainScene);
}

void ApplicationManager::OnAdInitialized()
{
    StartCoroutine(CheckRewardedVideoAvailabilityCR());
    if (auto* scene = Scene::ASceneManager::Current()) scene->ShowBanner();
}

engine::Routine ApplicationManager::CheckRewardedVideoAvailabilityCR()
{
    // Has no exit of its own, so it must be started only once.
    for (;;) {
        CheckRewardedVideoAvailability();
        co_await engine::WaitForSeconds(1.f);
    }
}

void ApplicationManager::CheckRewardedVideoAvailability()
{
    static const std::string placement = kAvailabilityPlacement; // asked every second
    const bool available = Session::CanWatchRewardedVideo(placement);
    // Listeners hear changes only. The field starts false, so a first answer of false raises no
    // event, while false, true, true raises one. It is updated before the event, so a listener
    // that reads it sees the new value.
    if (available == lastRewardedVideoAvailable) return;
    lastRewardedVideoAvailable = available;
    Session::onRewardedVideoAvailabilityChange.Invoke(available);
}

void ApplicationManager::Update()
{
    if (!m_isRoot) return;
    // A change made soon after a save stays pending and is picked up by a later frame.
    if (m_gameDatas->hasUnsavedChanges() && m_gameDatas->SecondsSinceSave() >= Session::kSaveInterval)
        m_gameDatas->SaveDatas();
}

void ApplicationManager::OnApplicationPause(bool paused)
{
    if (!m_isRoot) return;
    engine::Log::Info(std::string("OnApplicationPause : ") + (paused ? "True" : "False"));
    if (paused) {
        // The quit time is set before the save, so that the written file contains it.
        SetupOffineEarningValues();
        // The system may kill a paused app without a quit: the save is under
        // its name before this returns, and reaches the disk in the background.
        m_gameDatas->SaveDatasBeforePause();
        engine::sdk::PublisherAnalytics::Flush();
    } else if (Session::utcInitialized()) {
        // On resume, a known UTC time leads to the focus check; without one, the launch check that
        // start-up makes is run again.
        Session::CheckAppFocusTimes();
    } else {
        Session::CheckAppLaunchTimes();
    }
}

void ApplicationManager::OnApplicationQuit()
{
    if (!m_isRoot) return;
    SetupOffineEarningValues();
    m_gameDatas->SaveDatas();
    // Follows the save so that the flush covers this last write too.
    GameDatas::FlushSaves();
    engine::sdk::PublisherAnalytics::Flush();
}

void ApplicationManager::SetupOffineEarningValues()
{
    // Without a UTC time the stored quit time and the reminders stay as they are.
    if (!Session::utcInitialized()) return;
    // The quit time never moves back: after a clock set back and forward
    // again, the same time away would be paid twice.
    const std::uint32_t now = Session::utcTime();
    // With 1000 stored, a clock set back to 900 leaves 1000 in place, and a later 1200 is stored.
    if (now > m_gameDatas->lastApplicationQuitTime()) m_gameDatas->lastApplicationQuitTime(now);
    // Every reminder refreshed, the pending list written once.
    const engine::sdk::LocalNotifications::Batch batch;
    // Reads the stored quit time, not now, so the reminders match the saved value even when the
    // clock is behind it. The batch object above lives until the function ends, so it spans the
    // whole refresh.
    LocalNotificationManager::RefreshWaitingAmounts(m_gameDatas->lastApplicationQuitTime());
}

void ApplicationManager::OnDestroy()
{
    // A duplicate being destroyed must not close the services or unbind the live root.
    if (!m_isRoot) return;
    engine::sdk::PublisherAnalytics::Close();
    engine::sdk::EngineAnalytics::Close();
    engine::sdk::LocalNotifications::Close();
    Session::Unbind(this);
    s_singleton = nullptr;
}

void ApplicationManager::LoadScene(Scene::ASceneManager::Scene scene)
{
    Session::LoadScene(Scene::ASceneManager::SceneName(scene));
}

void ApplicationManager::ShowRatebox()
{
    // With no current scene, or one of another type, the cast gives null and nothing is shown.
    if (auto* main = dynamic_cast<Scene::MainScene::MainSceneManager*>(Scene::ASceneManager::Current()))
        main->rateBox().ShowIfReady(engine::Clock::UtcNow());
}

void ApplicationManager::ResetStatics()
{
    s_singleton = nullptr;
}

} // namespace Nimbo
