#include "game/app/MLSGameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Time.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Planet.h"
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
}

// After every update and routine of the frame, so a burst begun anywhere in
// the frame is seen before the countdown can run out in the same frame.
void MLSGameManager::LateUpdate() { UpdateBossFight(); }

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
    const int count = static_cast<int>(Session::assets().gameLevels.size());
    if (m_inLoading || count == 0) return;
    m_inLoading = true;
    GameDatas& d = Session::datas();
    // A boss that was not won (lost, or left while it burst) is fought again.
    if (m_bossIndex >= 0 && d.CurrentPlanetIndex() > m_bossIndex) d.CurrentPlanetIndex(m_bossIndex);
    m_bossIndex = -1;
    m_bossTimeRemaining = 0.f;
    const LevelChoice choice = ChooseLevel(count, Session::config().meta.onBoardingLevelToSkipCount(),
        d.levelProgression(), d.postGameLevelDoneCount(), d.totalLevelDoneCount());
    m_levelLoop = choice.levelLoop;
    LoadLevelWithIndex(choice.templateIndex);
}

int MLSGameManager::NextBossFrom(int planetIndex)
{
    constexpr int k = kPlanetsPerWorld;
    return planetIndex + ((k - 1 - planetIndex % k) + k) % k;
}

void MLSGameManager::UpdateBossFight()
{
    if (!Session::isInitialized() || !levelLoaded || !m_currentLevel || !inPlay()) {
        m_wasInPlay = false;
        return;
    }
    const int index = Session::datas().CurrentPlanetIndex();
    // Play (re)starts where the save has the planet index.
    if (!m_wasInPlay) m_lastPlanetIndexInPlay = index;
    m_wasInPlay = true;
    const int from = m_bossIndex >= 0 ? m_bossIndex : m_lastPlanetIndexInPlay;
    m_lastPlanetIndexInPlay = index;
    if (NextBossFrom(from) < index) {
        m_bossIndex = -1;
        m_bossTimeRemaining = 0.f;
        LevelWon();
        return;
    }
    if (!IsBossPlanet(index)) return;
    if (m_gameState != GameState::InFinisher) StartBossFight(index);
    const Planet* boss = m_currentLevel->currentPlanet.get();
    // While the boss grows in, and once it has begun to burst, the clock stands.
    if (!boss || boss->isDestroyed) return;
    m_bossTimeRemaining = std::max(0.f, m_bossTimeRemaining - engine::Time::deltaTime());
    if (m_bossTimeRemaining <= 0.f) LevelFailed();
}

void MLSGameManager::StartBossFight(int planetIndex)
{
    m_bossIndex = planetIndex;
    m_bossTimeRemaining = Session::config().game.bossCountdownDuration;
    m_currentLevel->StartFinisher();
}

} // namespace Nimbo
