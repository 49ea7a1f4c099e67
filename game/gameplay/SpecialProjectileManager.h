#pragma once
// Launches the powers: each special projectile comes from 50 units off the
// planet on one side, straight into it, over a given number of real seconds.

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/physics/Layers.h"
#include "game/common/Singleton.h"

namespace Nimbo {

enum class SideDirection { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };
enum class SpecialPower { Meteorite, Nuke, MeteoriteRain, Lightning };

struct SpecialProjectilePathPoints {
    glm::vec3 startPoint{0.f};
    glm::vec3 endPoint{0.f};
};

class SpecialProjectileManager final : public Singleton<SpecialProjectileManager> {
public:
    static constexpr float kLaunchDistance = 50.f;
    static inline engine::Event<SpecialPower> onPowerLaunched;

    // Authored
    engine::physics::LayerMask m_specialProjectileTargetLayerMask;

    // Each special projectile sent (a meteorite rain sends four at once).
    static inline engine::Event<> onSpecialProjectileLaunched;

    // The powers' projectiles (a rain's four meteorites) and their blasts are built with the level.
    void Awake() override;

    void LaunchSpecialProjectile(const engine::Template& projectile, SideDirection _direction, float _movementDuration);
    SpecialProjectilePathPoints GetSpecialProjectilePathPoints(SideDirection _direction) const;

    // The four powers as the HUD fires them.
    void LaunchMeteorite();
    void LaunchNuke();
    void LaunchMeteoriteRain();
    void LaunchLightning();
    // Lightning strikes from the left, the right or the top, never from below.
    static SideDirection RandomLightningDirection();
    // A power unlocked at planet number unlockSetting is there from planet index unlockSetting - 1.
    static bool IsPowerUnlocked(int planetIndex, int unlockSetting) { return planetIndex >= unlockSetting - 1; }

private:
    engine::Routine FlightCR(engine::Template projectile, SpecialProjectilePathPoints path, float duration);
};

} // namespace Nimbo
