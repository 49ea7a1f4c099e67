#pragma once
// The game flow of the main scene: the game state, the level choice and its
// two-frame load, start / revive / won / failed / leave with their analytics
// events, the level counters of the save data, and the notifications the
// gameplay and the screens hang on. The task library's progress hooks are
// connected to the save data here.

#include "engine/core/ContextReset.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/common/Singleton.h"

#include <functional>
#include <string>

namespace engine::audio {
class AudioSource;
}

namespace Nimbo {

class Level;
class MergeArea;
class TutorialManager;

class GameManager : public Singleton<GameManager> {
public:
    enum class GameState { InMenu = 0, InShop = 1, InGame = 2, InFinisher = 3, EndGame = 4 };

    MergeArea* mergeArea = nullptr;
    engine::audio::AudioSource* gameThemeSource = nullptr;
    // Where level instances are created; the scene root when unset.
    engine::Node* levelContainer = nullptr;
    // The tutorial content InitTutorial creates under the level.
    engine::Template tutorialTemplate;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    GameState gameState() const { return m_gameState; }
    void gameState(GameState state);
    Level* level() const { return m_currentLevel; }
    // The name of the level object, reported as "level_name".
    std::string levelName() const;
    int currentLevelIndex() const { return m_currentLevelIndex; }
    int CurrentLevelAdsWatchedToContinue() const { return m_currentLevelAdsWatchedToContinue; }
    int LevelLoop() const { return m_levelLoop; }
    double LevelTime() const { return m_levelTime; }
    bool inLoading() const { return m_inLoading; }
    TutorialManager* tutorialManager() const { return m_tutorialManager; }
    // The fourth planet of each world is its boss, fought against a countdown.
    static constexpr int kPlanetsPerWorld = 4;
    // A world is four planets, the last its boss; worlds count from 1.
    static int WorldOf(int planetIndex) { return planetIndex / kPlanetsPerWorld + 1; }
    static bool IsBossPlanet(int planetIndex) { return planetIndex % kPlanetsPerWorld == kPlanetsPerWorld - 1; }
    bool IsBossPlanet() const;
    // Game seconds left on the boss countdown; 0 when no boss is being fought.
    float BossTimeRemaining() const { return m_bossTimeRemaining; }
    // The states in which the gameplay runs: normal play and the boss fight.
    bool inPlay() const { return m_gameState == GameState::InGame || m_gameState == GameState::InFinisher; }

    virtual void SetTargetLevelAndLoadLevel();
    void LoadLevelWithIndex(int levelIndex, std::function<void()> onComplete = {});
    void StartGame();
    // Goes on with the boss after a rewarded video; counted as a continue.
    void Revive();
    // The first failure of each boss is forgiven once, free, without a video.
    bool FreeRetryOffered() const;
    void Retry();
    void LevelWon();
    void LevelFailed();
    void LeaveGame();
    void IncreaseLevelDoneCount();
    void RemoveCurrentLevel();
    void PlayGameTheme();
    void InitTutorial();

    // "time" of the level events: whole seconds, ties to even.
    static int RoundedLevelTime(double seconds);

    static inline engine::Event<> onLevelLoaded;
    static inline engine::Event<> onLevelStart;
    static inline engine::Event<> onRevive;
    static inline engine::Event<bool> onLevelEnd;
    static inline engine::Event<GameState> OnStateExit;
    static inline engine::Event<GameState> OnStateEnter;
    static inline bool levelLoaded = false;
    static inline engine::ContextReset s_levelLoadedReset{[] { levelLoaded = false; }};
    // Every pool hands its elements back when this is raised.
    static inline engine::Event<> hideAllPooledElements;

protected:
    void Init();
    void SendLevelFinish(const char* result, int progress, bool forceSending);

    GameState m_gameState = GameState::InMenu;
    bool m_inLoading = false;
    Level* m_currentLevel = nullptr;
    int m_currentLevelIndex = 0;
    int m_currentLevelAdsWatchedToContinue = 0;
    TutorialManager* m_tutorialManager = nullptr;
    int m_levelLoop = 1;
    double m_levelTime = 0.0; // seconds; a float would drift by half a minute over three hours of frames
    float m_bossTimeRemaining = 0.f;
    bool m_isInstance = false;
    // The boss planet last failed, and how many times in a row.
    int m_failedBoss = -1;
    int m_failuresOfBoss = 0;

private:
    void GoOnWithTheLevel();
    engine::Routine LoadLevelWithIndexCR(int levelIndex, std::function<void()> onComplete);

    static constexpr double kBurstBoostSeconds = 1.0;
    engine::Subscription m_burstPacing;
};

} // namespace Nimbo
