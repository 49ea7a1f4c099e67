#pragma once
// The game flow of the main scene: the game state, the level choice and its
// two-frame load, start / revive / won / failed / leave with their analytics
// events and the level counters of the save data; the gameplay and the
// screens see it as the GameFlow. The task library's progress hooks are
// connected to the save data here.

#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/common/Singleton.h"
#include "game/session/GameFlow.h"

#include <functional>
#include <string>

namespace engine::audio {
class AudioSource;
}

namespace Nimbo {

class TutorialManager;

class GameManager : public Singleton<GameManager>, public GameFlow {
public:
    engine::audio::AudioSource* gameThemeSource = nullptr;
    // Where level instances are created; the scene root when unset.
    engine::Node* levelContainer = nullptr;
    // The tutorial content InitTutorial creates under the level.
    engine::Template tutorialTemplate;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void gameState(GameState state) override;
    std::string levelName() const override;
    TutorialManager* tutorialManager() const { return m_tutorialManager; }
    using GameFlow::gameState;
    using GameFlow::IsBossPlanet;
    bool IsBossPlanet() const override;

    void SetTargetLevelAndLoadLevel() override;
    void LoadLevelWithIndex(int levelIndex, std::function<void()> onComplete = {});
    void StartGame() override;
    // Goes on with the boss after a rewarded video; counted as a continue.
    void Revive() override;
    // The first failure of each boss is forgiven once, free, without a video.
    bool FreeRetryOffered() const override;
    void Retry() override;
    void LevelWon();
    void LevelFailed();
    void LeaveGame() override;
    void IncreaseLevelDoneCount() override;
    void RemoveCurrentLevel();
    void PlayGameTheme();
    void InitTutorial();

protected:
    void Init();
    void SendLevelFinish(const char* result, int progress, bool forceSending);

    TutorialManager* m_tutorialManager = nullptr;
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
