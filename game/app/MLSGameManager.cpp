#include "game/app/MLSGameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Time.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAssets.h"
#include "game/app/GameConfig.h"
#include "game/save/GameDatas.h"

namespace Nimbo {
namespace {

int ClampToInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void MLSGameManager::Update()
{
    m_levelTime += engine::Time::unscaledDeltaTime();
    CheckLevelCompleted();
}

MLSGameManager::LevelChoice MLSGameManager::ChooseLevel(
    int templateCount, int skipCount, int levelProgression, int postGameLevelDoneCount, int totalLevelDoneCount)
{
    if (levelProgression < templateCount) return {levelProgression, 1};
    // In 64 bits: counts read from a save may sit at the limits of int.
    const std::int64_t count = templateCount;
    const std::int64_t skip = skipCount < templateCount ? skipCount : 0;
    const std::int64_t templateIndex = skip + postGameLevelDoneCount % (count - skip);
    const std::int64_t levelLoop = (totalLevelDoneCount - skip) / count - skip + 1;
    return {ClampToInt(templateIndex), ClampToInt(levelLoop)};
}

void MLSGameManager::SetTargetLevelAndLoadLevel()
{
    const int count = static_cast<int>(ApplicationManager::assets().gameLevels.size());
    if (m_inLoading || count == 0) return;
    m_inLoading = true;
    const GameDatas& d = ApplicationManager::datas();
    const LevelChoice choice = ChooseLevel(count, ApplicationManager::config().meta.onBoardingLevelToSkipCount(),
        d.levelProgression(), d.postGameLevelDoneCount(), d.totalLevelDoneCount());
    m_levelLoop = choice.levelLoop;
    LoadLevelWithIndex(choice.templateIndex);
}

// Each destroyed planet raises the planet index by one; reaching a multiple
// of four in play completes the level.
void MLSGameManager::CheckLevelCompleted()
{
    if (!ApplicationManager::isInitialized()) return;
    const int planetIndex = ApplicationManager::datas().CurrentPlanetIndex();
    const bool destroyedOne = m_lastPlanetIndex >= 0 && planetIndex > m_lastPlanetIndex;
    m_lastPlanetIndex = planetIndex;
    if (destroyedOne && m_gameState == GameState::InGame && planetIndex % kPlanetsPerLevel == 0) LevelWon();
}

} // namespace Nimbo
