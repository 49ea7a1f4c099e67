#pragma once
// GameSounds: what play sounds like. It starts the theme on the game-theme
// source and plays the library's effects where the game does things: shots,
// impacts, the planet burst and its revealed object, the powers, and the
// unlocks (a new highest turret, a power coming with a planet). Effects that
// can come many times a second go through the sound manager's throttles.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/tasks/TaskCallback.h"

namespace engine::audio {
class AudioSource;
}

namespace Nimbo {

class SoundInfo;
enum class SpecialPower;

class GameSounds : public engine::Component {
public:
    // Throttle keys of the sound manager's effect queues.
    enum Queue { kShotQueue = 100, kImpactQueue = 101, kDebrisQueue = 102 };
    static constexpr float kShotInterval = 0.09f;
    static constexpr float kImpactInterval = 0.08f;
    static constexpr float kDebrisInterval = 0.15f;
    static constexpr float kQueueSpan = 0.4f;

    // Authored
    engine::audio::AudioSource* gameThemeSource = nullptr;
    std::shared_ptr<SoundInfo> theme;
    std::shared_ptr<SoundInfo> shot;
    std::shared_ptr<SoundInfo> impact;
    std::shared_ptr<SoundInfo> debris;
    std::shared_ptr<SoundInfo> planetBurst;
    std::shared_ptr<SoundInfo> objectRevealed;
    std::shared_ptr<SoundInfo> meteorite;
    std::shared_ptr<SoundInfo> nuke;
    std::shared_ptr<SoundInfo> meteoriteRain;
    std::shared_ptr<SoundInfo> lightning;
    std::shared_ptr<SoundInfo> unlock;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Play(const std::shared_ptr<SoundInfo>& sound) const;
    void Throttled(const std::shared_ptr<SoundInfo>& sound, int queue, float interval) const;
    void OnPower(SpecialPower power) const;
    void OnMerge();
    void OnPlanetSpawned();
    static int HighestTurretOnGrid();

    engine::Subscription m_shots;
    engine::Subscription m_impacts;
    engine::Subscription m_burst;
    engine::Subscription m_revealed;
    engine::Subscription m_powers;
    engine::Subscription m_planets;
    Tasking::TaskCallback m_onMerge;
    // The highest turret seen: only a merge above it is an unlock, not a
    // grid restored from the save.
    int m_highestTurret = 0;
    int m_lastPlanetIndex = -1;
};

} // namespace Nimbo
