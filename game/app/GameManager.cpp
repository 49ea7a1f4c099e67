/*
 * Takes a level from load to result. Start waits for the configuration, Init then begins the load,
 * a coroutine spread over frames, and the start, retry and end methods move the game state while
 * listeners follow through events. The methods share the save counters in Session::datas(), and
 * order matters among them: a finish is reported before the done counters move, so it carries the
 * level number its start carried.
 */
#include "game/app/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/runtime/FramePacing.h"
#include "engine/sdk/Haptics.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/TweenManager.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/ui/FadeManager.h"
#include "game/app/TutorialManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Planet.h"
#include "game/save/GameDatas.h"
#include "game/services/AnalyticsManager.h"
#include "game/tasks/Task.h"

#include <cmath>
#include <cstdint>

namespace Nimbo {

void GameManager::Awake()
{
    Singleton::Awake();
    // Start and OnDestroy test this flag too, so a duplicate neither loads a level nor clears the
    // hooks the live instance connected.
    m_isInstance = Instance() == this;
    if (!m_isInstance) return;
    Register(this, this);
    using Tasking::Task;
    // These hooks capture nothing and ask for Session::datas() at each call, so none of them holds
    // on to this object or to the save data.
    Task::onMilestoneClear = [](const std::string& key) { Session::datas().OnMilestoneClear(key); };
    Task::onMilestoneSet = [](const std::string& key, int value) { Session::datas().OnMilestoneSet(key, value); };
    Task::onMilestoneRead = [](const std::string& key) { return Session::datas().OnMilestoneRead(key); };
    Task::onTaskCompletedPermanent = [](const std::string& key) {
        Session::datas().OnTaskCompletedPermanent(key);
    };
    // A bursting planet's fragments fly off fast: drawn at 60 for that second.
    m_burstPacing = Planet::onPlanetBurst.Subscribe([] { engine::platform::FramePacing::Boost(kBurstBoostSeconds); });
}

void GameManager::Start()
{
    if (!m_isInstance) return;
    // The configuration may become ready after this object is gone; the weak handle then gives
    // null and nothing is loaded.
    GameConfig::RegisterOnInitializedCallback([weak = engine::Weak<GameManager>(this)] {
        if (auto* self = weak.get()) self->Init();
    });
}

void GameManager::OnDestroy()
{
    if (!m_isInstance) return;
    using Tasking::Task;
    Task::onMilestoneClear = nullptr;
    Task::onMilestoneSet = nullptr;
    Task::onMilestoneRead = nullptr;
    Task::onTaskCompletedPermanent = nullptr;
    levelLoaded = false;
}

void GameManager::Init()
{
    // A virtual call: with MLSGameManager its own level choice runs here, not the index 0 of this
    // class. The load needs two more frames, so the fade is asked for before the level exists.
    SetTargetLevelAndLoadLevel();
    FadeManager::FadeOut(Session::config().ui.fadeTransitionDelay, {}, true);
}

void GameManager::gameState(GameState state)
{
    if (state == m_gameState) return;
    const GameState previous = m_gameState;
    // Exit listeners run while m_gameState still holds the old state, enter listeners once it
    // holds the new one.
    OnStateExit.Invoke(previous);
    m_gameState = state;
    // Untouched play is drawn at 30 frames per second, menus at 10.
    engine::platform::FramePacing::SetPlayRunning(inPlay());
    OnStateEnter.Invoke(state);
}

void GameManager::SetTargetLevelAndLoadLevel() { LoadLevelWithIndex(0); }

void GameManager::LoadLevelWithIndex(int levelIndex, std::function<void()> onComplete)
{
    StartCoroutine(LoadLevelWithIndexCR(levelIndex, std::move(onComplete)));
}

// The parameters are taken by value because they must live in the coroutine across its
// suspensions; references could dangle once the caller returns.
engine::Routine GameManager::LoadLevelWithIndexCR(int levelIndex, std::function<void()> onComplete)
{
    RemoveCurrentLevel();
    co_await engine::NextFrame();
    const auto& levels = Session::assets().gameLevels;
    // Kept as passed, not wrapped, because IncreaseLevelDoneCount compares it with the saved
    // progression.
    m_currentLevelIndex = levelIndex;
    if (!levels.empty()) {
        const auto count = static_cast<int>(levels.size());
        // Wraps any index into the list, negative ones included: with 5 levels, 7 gives 2, and -1
        // gives (-1 + 5) % 5 = 4.
        const auto& tpl = levels[static_cast<std::size_t>(((levelIndex % count) + count) % count)];
        m_currentLevel = engine::Instantiate<Level>(tpl, levelContainer);
        if (m_currentLevel) m_currentLevel->Initialize();
    }
    co_await engine::NextFrame();
    PlayGameTheme();
    // An empty level list also gets here, so a set levelLoaded does not prove that m_currentLevel
    // is non-null.
    m_inLoading = false;
    levelLoaded = true;
    if (onComplete) onComplete();
    onLevelLoaded.Invoke();
}

void GameManager::RemoveCurrentLevel()
{
    if (m_currentLevel) engine::Destroy(m_currentLevel->node());
    m_currentLevel = nullptr;
    levelLoaded = false;
}

void GameManager::PlayGameTheme()
{
    if (gameThemeSource) engine::tween::TweenManager::Get().Kill(gameThemeSource);
}

namespace {
// The done count is widened before the 1 is added, so a count saturated at the limit of int cannot
// overflow. StartGame has already raised the started count: a first try sends number 1 and count
// 1, a second try after a loss number 1 and count 2.
AnalyticsProperties LevelProperties(const std::string& levelName, int levelLoop)
{
    const GameDatas& d = Session::datas();
    return {{"level_number", std::int64_t{d.totalLevelDoneCount()} + 1},
        {"level_name", levelName},
        {"level_count", d.totalLevelStartedCount()},
        {"level_diff", "easy"},
        {"level_loop", levelLoop},
        {"level_random", false},
        {"level_type", "normal"},
        {"level_mode", "classic"}};
}
} // namespace

std::string GameManager::levelName() const { return m_currentLevel ? m_currentLevel->node()->name() : std::string(); }

bool GameManager::IsBossPlanet() const
{
    return IsBossPlanet(Session::datas().CurrentPlanetIndex());
}

void GameManager::StartGame()
{
    GameDatas& d = Session::datas();
    d.totalLevelStartedCount(engine::SaturatingAdd(d.totalLevelStartedCount(), 1));
    AnalyticsManager::SendEvent("level_start", LevelProperties(levelName(), m_levelLoop), true);
    // MLSGameManager::Update adds to this in every state, so the time before the start is dropped
    // here. Revive and Retry leave it running.
    m_levelTime = 0.0;
    gameState(GameState::InGame);
    onLevelStart.Invoke();
}

void GameManager::Revive()
{
    ++m_currentLevelAdsWatchedToContinue;
    GoOnWithTheLevel();
}

// Asked at the lose popup: the boss may have burst in the frame it was lost,
// so the planet index is not compared; the retry then wins at once.
bool GameManager::FreeRetryOffered() const
{
    return m_gameState == GameState::EndGame && m_failedBoss >= 0 && m_failuresOfBoss == 1;
}

void GameManager::Retry()
{
    // Taking the retry leaves EndGame, so a repeated call stops here.
    if (!FreeRetryOffered()) return;
    // Taken: the next failure of this boss asks for a video.
    ++m_failuresOfBoss;
    GoOnWithTheLevel();
}

void GameManager::GoOnWithTheLevel()
{
    // InGame, not the finisher state: if the boss still stands, MLSGameManager::UpdateBossFight
    // then starts its fight again with the full countdown.
    gameState(GameState::InGame);
    onRevive.Invoke();
}


void GameManager::SendLevelFinish(const char* result, int progress, bool forceSending)
{
    AnalyticsProperties properties = LevelProperties(levelName(), m_levelLoop);
    properties.emplace_back("result", result);
    properties.emplace_back("time", RoundedLevelTime(m_levelTime));
    properties.emplace_back("progress", progress);
    properties.emplace_back("continue", m_currentLevelAdsWatchedToContinue);
    AnalyticsManager::SendEvent("level_finish", properties, forceSending);
}

void GameManager::LevelWon()
{
    // The first result stands: a win and a loss cannot both be counted for one ending.
    if (m_gameState == GameState::EndGame) return;
    gameState(GameState::EndGame);
    SendLevelFinish("win", 100, true);
    IncreaseLevelDoneCount();
    m_currentLevelAdsWatchedToContinue = 0;
    engine::sdk::Haptics::Haptic(engine::sdk::HapticTypes::Success);
    onLevelEnd.Invoke(true);
}

void GameManager::LevelFailed()
{
    if (m_gameState == GameState::EndGame) return;
    gameState(GameState::EndGame);
    const int planet = Session::datas().CurrentPlanetIndex();
    // Losing boss 3 twice and then boss 7 gives 1, 2, 1 when no free retry is taken; an ordinary
    // planet gives 0. The old m_failedBoss is needed for this, so it is overwritten only
    // afterwards.
    if (!IsBossPlanet(planet)) m_failuresOfBoss = 0;
    else m_failuresOfBoss = planet == m_failedBoss ? engine::SaturatingAdd(m_failuresOfBoss, 1) : 1;
    m_failedBoss = planet;
    SendLevelFinish("lose", 0, false);
    engine::sdk::Haptics::Haptic(engine::sdk::HapticTypes::Failure);
    onLevelEnd.Invoke(false);
}

void GameManager::LeaveGame() { SendLevelFinish("leave", 0, true); }

void GameManager::IncreaseLevelDoneCount()
{
    GameDatas& d = Session::datas();
    // A match means a level finished for the first time. Past the list there is no match: with 5
    // templates, 2 skipped and progression 5, ChooseLevel loads 2 + 0 % 3 = 2, which is not 5, so
    // the post-game count becomes 1 and template 3 comes next.
    if (d.levelProgression() == m_currentLevelIndex) {
        d.levelProgression(engine::SaturatingAdd(d.levelProgression(), 1));
        d.postGameLevelDoneCount(0);
    } else {
        d.postGameLevelDoneCount(engine::SaturatingAdd(d.postGameLevelDoneCount(), 1));
    }
    d.totalLevelDoneCount(engine::SaturatingAdd(d.totalLevelDoneCount(), 1));
}

void GameManager::InitTutorial()
{
    GameDatas& d = Session::datas();
    if (!Session::config().game.useTutorial) {
        d.haveCompleteTutorial(true);
        return;
    }
    // The tutorial is created under the level's node, so a level must be loaded first.
    if (d.haveCompleteTutorial() || !m_currentLevel) return;
    m_tutorialManager = engine::Instantiate<TutorialManager>(tutorialTemplate, m_currentLevel->node());
}

} // namespace Nimbo
