#pragma once
// The game manager of the main scene. It chooses the level (the onboarding
// list once, then the templates from the skip count onward in a cycle), times
// the level in real time, and ends it. Planets go on without end; the fourth
// of each world is its boss, fought in the finisher state against a countdown
// of game time: its burst wins the level, the countdown running out fails it.

#include "game/app/GameManager.h"

namespace Nimbo {

class MLSGameManager final : public GameManager {
public:
    void Update() override;
    void LateUpdate() override;
    void SetTargetLevelAndLoadLevel() override;

    // Which template the level choice loads, and the loop count it reports.
    struct LevelChoice {
        int templateIndex;
        int levelLoop;
    };
    static LevelChoice ChooseLevel(int templateCount, int skipCount, int levelProgression, int postGameLevelDoneCount,
        int totalLevelDoneCount);
    // The first boss planet index at or after planetIndex.
    static int NextBossFrom(int planetIndex);

private:
    void UpdateBossFight();
    void StartBossFight(int planetIndex);

    // The boss being fought, or bursting, or lost; -1 when none. Kept until
    // the boss falls in play or the level is reloaded.
    int m_bossIndex = -1;
    // The planet index last seen in play: an index that jumps past a boss
    // between two frames still wins.
    int m_lastPlanetIndexInPlay = -1;
    bool m_wasInPlay = false;
};

} // namespace Nimbo
