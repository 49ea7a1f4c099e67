#pragma once
// The game flow as the gameplay and the screens see it: the game state, the
// level being played and its counters, the flow's events, and the steps a
// screen may ask for. The game manager of the main scene is the one flow.

#include "engine/core/ContextReset.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <cmath>
#include <string>

namespace Nimbo {

class Level;
class MergeArea;

class GameFlow {
public:
    enum class GameState { InMenu = 0, InShop = 1, InGame = 2, InFinisher = 3, EndGame = 4 };

    // Null when no flow is registered or its component was destroyed.
    static GameFlow* Current() { return s_owner.get() ? s_current : nullptr; }

    MergeArea* mergeArea = nullptr;

    GameState gameState() const { return m_gameState; }
    virtual void gameState(GameState state) = 0;
    Level* level() const { return m_currentLevel; }
    // The name of the level object, reported as "level_name".
    virtual std::string levelName() const = 0;
    int currentLevelIndex() const { return m_currentLevelIndex; }
    int CurrentLevelAdsWatchedToContinue() const { return m_currentLevelAdsWatchedToContinue; }
    int LevelLoop() const { return m_levelLoop; }
    double LevelTime() const { return m_levelTime; }
    bool inLoading() const { return m_inLoading; }
    // The fourth planet of each world is its boss, fought against a countdown.
    static constexpr int kPlanetsPerWorld = 4;
    // A world is four planets, the last its boss; worlds count from 1.
    static int WorldOf(int planetIndex) { return planetIndex / kPlanetsPerWorld + 1; }
    static bool IsBossPlanet(int planetIndex) { return planetIndex % kPlanetsPerWorld == kPlanetsPerWorld - 1; }
    virtual bool IsBossPlanet() const = 0;
    // Game seconds left on the boss countdown; 0 when no boss is being fought.
    float BossTimeRemaining() const { return m_bossTimeRemaining; }
    // The states in which the gameplay runs: normal play and the boss fight.
    bool inPlay() const { return m_gameState == GameState::InGame || m_gameState == GameState::InFinisher; }

    virtual void SetTargetLevelAndLoadLevel() = 0;
    virtual void StartGame() = 0;
    // Goes on with the boss after a rewarded video; counted as a continue.
    virtual void Revive() = 0;
    // The first failure of each boss is forgiven once, free, without a video.
    virtual bool FreeRetryOffered() const = 0;
    virtual void Retry() = 0;
    virtual void LeaveGame() = 0;
    virtual void IncreaseLevelDoneCount() = 0;

    // "time" of the level events: whole seconds, ties to even.
    static int RoundedLevelTime(double seconds) { return static_cast<int>(std::nearbyint(seconds)); }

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
    ~GameFlow() = default;
    // The flow lives as long as its owner, the component that implements it.
    static void Register(const engine::Object* owner, GameFlow* flow)
    {
        s_owner.reset(owner);
        s_current = flow;
    }

    GameState m_gameState = GameState::InMenu;
    bool m_inLoading = false;
    Level* m_currentLevel = nullptr;
    int m_currentLevelIndex = 0;
    int m_currentLevelAdsWatchedToContinue = 0;
    int m_levelLoop = 1;
    double m_levelTime = 0.0; // seconds; a float would drift by half a minute over three hours of frames
    float m_bossTimeRemaining = 0.f;

private:
    static inline engine::Weak<const engine::Object> s_owner;
    static inline GameFlow* s_current = nullptr;
};

} // namespace Nimbo
