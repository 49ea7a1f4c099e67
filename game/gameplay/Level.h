#pragma once
// The level: owns the planet in play and grows one after another, holds the
// two global multipliers the boosts change, turns taps into game speed and
// shows the camera of each game phase.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/IncomeMeter.h"

namespace engine::gfx {
class VirtualCamera;
}

namespace Nimbo {

class Finisher;
class Planet;

class Level : public engine::Component {
public:
    static inline engine::Event<> onNewPlanetSpawned;
    // Money numbers built with the level: what a busy board shows at once.
    static constexpr int kMoneyNumbersAhead = 24;

    // Authored
    std::vector<std::string> currencyKeys;
    engine::Node* m_planetSpawnTransform = nullptr;
    Finisher* m_finisher = nullptr;
    engine::gfx::VirtualCamera* m_startVirtualCamera = nullptr;
    engine::gfx::VirtualCamera* m_levelVirtualCamera = nullptr;
    engine::gfx::VirtualCamera* m_finisherVirtualCamera = nullptr;
    engine::gfx::VirtualCamera* m_levelWonVirtualCamera = nullptr;
    engine::gfx::VirtualCamera* m_levelFailedVirtualCamera = nullptr;

    // Empty until the first planet has finished growing.
    engine::Weak<Planet> currentPlanet;
    // The game's top speed, which taps reach and the auto-click boost holds.
    static constexpr float kMaxSpeed = 2.f;

    float globalTurretFireRateMultiplier = 1.f;
    float globalMoneyMultiplier = 1.f;
    bool canInteractWithMap = true;
    float m_increaseFireRateTimer = 0.5f;
    bool m_isAutoClicking = false;
    int softCurrencyCollected = 0;
    // What turrets and powers paid lately in this world.
    IncomeMeter recentIncome;

    virtual void StartFinisher();
    void Awake() override;
    void OnDestroy() override;
    virtual void OnSoftCurrencyCollected();
    void Start() override;
    virtual void StartGame();
    virtual void OnRevive();
    virtual void OnLevelEnd(bool _isWin);

    void Update() override;

    // Called once by the game manager right after it creates the level.
    void Initialize();
    void SpawnNewPlanet();

    // Durations in real seconds; a second start of a running boost is not supported.
    void ActivateFireRateMultForDuration(float _duration);
    void ActivateAutoClickForDuration(float _duration);
    void ActivateMoneyMultForDuration(float _duration);

private:
    void SetGameVirtualCamera(engine::gfx::VirtualCamera* camera);
    void UpdateGlobalTurretFireRate();
    engine::Routine FireRateMultCR(float duration);
    engine::Routine AutoClickCR(float duration);
    engine::Routine MoneyMultCR(float duration);

    // The planet still growing in, not yet currentPlanet.
    engine::Weak<engine::Node> m_growingPlanet;
    engine::Subscription m_onLevelStart;
    engine::Subscription m_onPaid;
    engine::Subscription m_onRevive;
    engine::Subscription m_onLevelEnd;
    engine::Subscription m_onSoftCurrency;
};

} // namespace Nimbo
