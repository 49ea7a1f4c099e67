#pragma once
// The game manager of the main scene. It chooses the level (the onboarding
// list once, then the templates from the skip count onward in a cycle), times
// the level in real time, and ends it: planets go on without end, so every
// fourth destroyed planet completes the level (the progression strip shows
// four planets per world); nothing fails a level in normal play.

#include "game/app/GameManager.h"

namespace Nimbo {

class MLSGameManager final : public GameManager {
public:
    static constexpr int kPlanetsPerLevel = 4;

    void Update() override;
    void SetTargetLevelAndLoadLevel() override;

    // Which template the level choice loads, and the loop count it reports.
    struct LevelChoice {
        int templateIndex;
        int levelLoop;
    };
    static LevelChoice ChooseLevel(int templateCount, int skipCount, int levelProgression, int postGameLevelDoneCount,
        int totalLevelDoneCount);

private:
    void CheckLevelCompleted();

    int m_lastPlanetIndex = -1;
};

} // namespace Nimbo
