/*
 * Sends the powers' projectiles at the current planet and sees each through to its blast. A launch
 * method picks the template, side and duration; LaunchSpecialProjectile works out the path at once
 * and starts FlightCR, which spawns the projectile, picks a fragment, waits for the flight and
 * explodes it. Each flight keeps its own state, so several can run together, as in a meteorite
 * rain. A flight that can't go on gives its projectile back without exploding it.
 */
#include "game/gameplay/SpecialProjectileManager.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/config/GameAssets.h"
#include "game/gameplay/FragmentFlight.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/SpecialProjectile.h"
#include "game/gameplay/UpgradeRules.h"

namespace Nimbo {

using namespace engine::physics;

namespace {
// Null whenever the game flow, its level or the level's planet is absent, so callers must test it.
Planet* CurrentPlanet()
{
    const GameFlow* gm = GameFlow::Current();
    const Level* level = gm ? gm->level() : nullptr;
    return level ? level->currentPlanet.get() : nullptr;
}

glm::vec3 SideOf(SideDirection d)
{
    switch (d) {
    case SideDirection::LEFT: return {-1.f, 0.f, 0.f};
    case SideDirection::RIGHT: return {1.f, 0.f, 0.f};
    case SideDirection::TOP: return {0.f, 1.f, 0.f};
    case SideDirection::BOTTOM: return {0.f, -1.f, 0.f};
    }
    return {0.f, 1.f, 0.f};
}
} // namespace

SpecialProjectilePathPoints SpecialProjectileManager::GetSpecialProjectilePathPoints(SideDirection _direction) const
{
    SpecialProjectilePathPoints path;
    const Planet* planet = CurrentPlanet();
    if (!planet) return path;
    const glm::vec3 c = planet->node()->position();
    const glm::vec3 origin = c + kLaunchDistance * SideOf(_direction);
    const glm::vec3 toward = planet->GetRandomPointOnPlanet();
    RaycastHit hit;
    // The ray starts outside the planet and runs towards a random point within it, so the hit lies
    // on the side facing the launch. With no planet or no hit, both points keep their zero
    // defaults.
    if (Physics::Raycast(origin, toward - origin, hit, Physics::kInfinity, m_specialProjectileTargetLayerMask)) {
        path.startPoint = 2.f * (hit.point - c);
        path.endPoint = hit.point;
    }
    return path;
}

void SpecialProjectileManager::Awake()
{
    Singleton<SpecialProjectileManager>::Awake();
    // The base Awake runs first and may leave this instance not alive; the assets also need a
    // session.
    if (!IsAlive() || !Session::isInitialized()) return;
    const GameAssets& assets = Session::assets();
    engine::Prewarm(assets.meteoriteProjectile, 4);
    engine::Prewarm(assets.nukeProjectile, 1);
    engine::Prewarm(assets.lightningProjectile, 1);
}

void SpecialProjectileManager::LaunchSpecialProjectile(const engine::Template& projectile, SideDirection _direction,
                                                       float _movementDuration)
{
    // Sent before the flight starts, so it is heard even when the flight then finds no planet or
    // fragment.
    onSpecialProjectileLaunched.Invoke();
    StartCoroutine(FlightCR(projectile, GetSpecialProjectilePathPoints(_direction), _movementDuration));
}

// The template and path are taken by value: the routine outlives the call that started it, and
// references could dangle across the wait.
engine::Routine SpecialProjectileManager::FlightCR(engine::Template projectile, SpecialProjectilePathPoints path,
                                                   float duration)
{
    // Weak, because the planet may go away while the projectile is under way.
    engine::Weak<Planet> planet(CurrentPlanet());
    if (!planet.get()) co_return;
    engine::Node* n = engine::Spawn(projectile, nullptr, path.startPoint, glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!n) co_return;
    auto* special = n->GetComponent<SpecialProjectile>();
    if (!special) {
        engine::Release(n);
        co_return;
    }
    // The level of 100 doesn't decide the damage: a radius explosion knocks fragments off without
    // reading level or life.
    special->Init(100, true, true);
    special->planet = planet;
    // This also marks the fragment as chosen, steering later picks to others. Null means none is
    // attached, so the projectile goes back.
    engine::Node* targetNode = planet.get()->GetClosestFragmentPosition(path.endPoint);
    if (!targetNode) {
        engine::Release(n);
        co_return;
    }
    FragmentFlight flight;
    flight.flyer = n;
    flight.planet = planet;
    flight.target.reset(targetNode->GetComponent<PlanetPart>());
    flight.aim = path.endPoint;
    flight.duration = duration;
    flight.realTime = true;
    // The blast knocks this fragment off even if it lies outside the radius.
    special->planetPartTarget = flight.target;
    bool landed = true;
    co_await FlyToFragment(flight, landed);
    if (!landed) {
        engine::Release(n);
        co_return;
    }
    // The amount of 0 is not a limit, as the radius branch ignores it. It turns off the turret
    // payment; a radius of 2 with a multiplier of 1.5 blasts 3 units wide each way.
    special->Explode(true, special->specialImpactRadius * UpgradeRules::BlastRadiusMultiplier(), 0);
}

void SpecialProjectileManager::LaunchMeteorite()
{
    LaunchSpecialProjectile(Session::assets().meteoriteProjectile, SideDirection::TOP, 1.5f);
    onPowerLaunched.Invoke(SpecialPower::Meteorite);
}

void SpecialProjectileManager::LaunchNuke()
{
    LaunchSpecialProjectile(Session::assets().nukeProjectile, SideDirection::TOP, 3.f);
    onPowerLaunched.Invoke(SpecialPower::Nuke);
}

void SpecialProjectileManager::LaunchMeteoriteRain()
{
    for (SideDirection d : {SideDirection::TOP, SideDirection::LEFT, SideDirection::RIGHT, SideDirection::BOTTOM})
        LaunchSpecialProjectile(Session::assets().meteoriteProjectile, d, 1.f);
    // Once for the whole rain, while onSpecialProjectileLaunched has fired four times, once for
    // each meteorite.
    onPowerLaunched.Invoke(SpecialPower::MeteoriteRain);
}

void SpecialProjectileManager::LaunchLightning()
{
    LaunchSpecialProjectile(Session::assets().lightningProjectile, RandomLightningDirection(), 0.1f);
    onPowerLaunched.Invoke(SpecialPower::Lightning);
}

SideDirection SpecialProjectileManager::RandomLightningDirection()
{
    static constexpr SideDirection kSides[] = {SideDirection::LEFT, SideDirection::RIGHT, SideDirection::TOP};
    // The 3 is the length of kSides and must change with it.
    return kSides[engine::Random::Range(0, 3)];
}

} // namespace Nimbo
