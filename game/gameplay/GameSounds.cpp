/*
 * Turns gameplay events into requests to the sound manager, either directly or through a throttled
 * queue for the frequent ones. Awake connects the events, while Start and LateUpdate keep the
 * highest turret level seen, against which OnMerge judges whether a merge is a new best.
 * OnPlanetSpawned compares planet indexes in the same way to notice a newly opened power. A
 * request without a manager or an assigned sound does nothing.
 */
#include "game/gameplay/GameSounds.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/gameplay/Turret.h"
#include "game/save/GameDatas.h"
#include "game/sound/SoundManager.h"

namespace Nimbo {

void GameSounds::Awake()
{
    m_shots = Turret::onShotFired.Subscribe([this] { Throttled(shot, kShotQueue, kShotInterval); });
    m_impacts = Projectile::onProjectileImpact.Subscribe([this](int knockedOff) {
        Throttled(impact, kImpactQueue, kImpactInterval);
        if (knockedOff > 0) Throttled(debris, kDebrisQueue, kDebrisInterval);
    });
    m_burst = Planet::onPlanetBurst.Subscribe([this] { Play(planetBurst); });
    m_revealed = Planet::onObjectRevealed.Subscribe([this] { Play(objectRevealed); });
    m_powers = SpecialProjectileManager::onPowerLaunched.Subscribe([this](SpecialPower p) { OnPower(p); });
    m_planets = Level::onNewPlanetSpawned.Subscribe([this] { OnPlanetSpawned(); });
    // The callback is kept in a member so that OnDestroy can remove the same one from the static
    // merge event.
    m_onMerge = Tasking::TaskCallback([this] { OnMerge(); });
    MergeTile::onMergeSuccess += m_onMerge;
}

void GameSounds::Start()
{
    // The larger of the saved best and the grid is the starting mark. Without a session it stays 0
    // until LateUpdate raises it from the grid.
    if (Session::isInitialized())
        m_highestTurret = std::max(Session::datas().CurrentHighestTurretLevel(), HighestTurretOnGrid());
    SoundManager* manager = SoundManager::Instance();
    if (manager && theme && gameThemeSource) manager->PlaySound(theme.get(), gameThemeSource);
}

// Raises the mark silently for turrets that reach the grid without a merge. OnMerge must run
// before this sees the merged tile, or the new level is already counted and its sound is lost.
void GameSounds::LateUpdate() { m_highestTurret = std::max(m_highestTurret, HighestTurretOnGrid()); }

void GameSounds::OnDestroy() { MergeTile::onMergeSuccess -= m_onMerge; }

void GameSounds::Play(const std::shared_ptr<SoundInfo>& sound) const
{
    if (SoundManager* manager = SoundManager::Instance(); manager && sound) manager->PlaySound(sound.get());
}

void GameSounds::Throttled(const std::shared_ptr<SoundInfo>& sound, int queue, float interval) const
{
    if (SoundManager* manager = SoundManager::Instance(); manager && sound)
        manager->PlaySfxQueue(sound, queue, interval, kQueueSpan);
}

void GameSounds::OnPower(SpecialPower power) const
{
    switch (power) {
    case SpecialPower::Meteorite: Play(meteorite); break;
    case SpecialPower::Nuke: Play(nuke); break;
    case SpecialPower::MeteoriteRain: Play(meteoriteRain); break;
    case SpecialPower::Lightning: Play(lightning); break;
    }
}

int GameSounds::HighestTurretOnGrid()
{
    const GameFlow* gm = GameFlow::Current();
    int highest = 0;
    // Tiles without an object are skipped, as their merge level says nothing about a turret. With
    // no current flow or merge area the result is 0, which can never pass the mark.
    if (gm && gm->mergeArea)
        for (const MergeTile* tile : gm->mergeArea->SpawnTiles())
            if (tile->currentObject) highest = std::max(highest, tile->currentMergeLevel);
    return highest;
}

void GameSounds::OnMerge()
{
    const int highest = HighestTurretOnGrid();
    // With the mark at 6, the first merge into level 7 plays the sound and moves the mark to 7; a
    // second level 7 turret stays silent.
    if (highest <= m_highestTurret) return;
    m_highestTurret = highest;
    Play(unlock);
}

// A power comes with the planet whose number its setting names.
void GameSounds::OnPlanetSpawned()
{
    if (!Session::isInitialized()) return;
    const int index = Session::datas().CurrentPlanetIndex();
    const int previous = m_lastPlanetIndex;
    // Store the index before any return below, so that the first spawn, which has nothing to
    // compare with, still becomes the base for the next one.
    m_lastPlanetIndex = index;
    if (previous < 0 || index <= previous) return;
    const GameSettings& game = Session::config().game;
    // Testing both the new and the previous index picks out powers opened by this step. The return
    // after the first match keeps two powers opening together from playing the sound twice.
    for (const int setting : {game.levelUnlockNuke, game.levelUnlockMeteoriteRain, game.levelUnlockLightning})
        if (SpecialProjectileManager::IsPowerUnlocked(index, setting) &&
            !SpecialProjectileManager::IsPowerUnlocked(previous, setting)) {
            Play(unlock);
            return;
        }
}

} // namespace Nimbo
