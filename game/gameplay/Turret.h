#pragma once
// A turret on a merge tile: while the game is in play it charges, releases
// and fires a projectile at the current planet, once per interval of game
// time; its level (read from its tile) sets damage and money.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/physics/Layers.h"
#include "engine/tween/AnimationCurve.h"

namespace engine::gfx {
class MeshRenderer;
class WorldText;
} // namespace engine::gfx

namespace Nimbo {

class InstancedRenderer;
class Level;
class Planet;

class Turret final : public engine::Component {
public:
    // Raised each time a turret fires a shot.
    static inline engine::Event<> onShotFired;

    // Authored
    engine::gfx::MeshRenderer* m_cannonMesh = nullptr;
    InstancedRenderer* m_instancedRenderer = nullptr;
    engine::Template m_projectile;
    engine::Node* m_projectileStartTransform = nullptr;
    engine::Node* m_projectileContainerTransform = nullptr;
    engine::gfx::WorldText* m_levelLabel = nullptr;
    float m_fireRate = 1.f;
    float m_percentageOfFireRateForReleaseShotAnim = 0.15f;
    engine::physics::LayerMask m_targetLayerMask;
    float m_projectileTravelSpeed = 2.f;
    engine::tween::AnimationCurve m_animationCurveCustomShotX;
    engine::tween::AnimationCurve m_animationCurveCustomShotY;
    bool m_useScreenShakeOnImpact = false;
    bool m_useHapticOnImpact = false;
    bool m_useImpactRadius = false;
    int m_fragmentsToRemoveOnImpact = 1;
    float m_impactRadius = 1.f;

    int m_level = 0;
    bool m_canShoot = true;
    bool m_isPlayingShootAnimation = false;
    float m_time = 0.f;

    int Level() const { return m_level; }
    void Level(int level) { m_level = level; }
    bool CanShoot() const { return m_canShoot; }
    void CanShoot(bool canShoot) { m_canShoot = canShoot; }

    void SetHighlight(float _higlightPercent);
    float GetMoneyGeneratedPerSecond() const;
    float GetFixedMoneyGeneratedPerSecond() const;
    // Shots fired since the turret was created.
    int shotCount() const { return m_shots; }

    // Shots built ahead for each turret (each with its impact): a flight
    // lasts less than a shot cycle, so one is in the air and one may be landing.
    static constexpr int kShotsBuiltAhead = 2;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetChargeWeight(float weight);
    engine::Routine ShotCycleCR();
    engine::Routine ShotFlightCR();
    float MoneyPerShot() const;
    // Seconds between shots: the authored rate sped up by the fire-rate upgrade.
    float ShotInterval() const;

    float m_shownHighlight = -1.f;
    int m_shots = 0;
};

} // namespace Nimbo
