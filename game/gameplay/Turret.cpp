/*
 * Runs a turret's endless cycle of charging, releasing and shooting at the current planet. Update
 * starts ShotCycleCR whenever no cycle is running; the cycle animates the cannon, then starts
 * ShotFlightCR as a routine of its own, so the next charge doesn't wait for the shot to land. The
 * flight spawns a projectile, aims it, picks a fragment, and explodes it on landing or gives it
 * back. The level, taken from the tile in Start, sets both the damage and the pay. The income
 * methods work from the same interval and money table.
 */
#include "game/gameplay/Turret.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/WorldText.h"
#include "engine/physics/Physics.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/FragmentFlight.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/render/InstancedRenderer.h"

namespace Nimbo {

using namespace engine::physics;

namespace {
Level* CurrentLevel()
{
    const GameFlow* gm = GameFlow::Current();
    return gm ? gm->level() : nullptr;
}
} // namespace

void Turret::Awake()
{
    // Turrets come with the board at load or with a merge: their shots are
    // built then rather than in the middle of play.
    // As many as the turrets firing this shot need, however many came and went.
    if (!m_projectile) return;
    int sharing = 0;
    // Adds 1 for each turret with the same shot template: three alike ask for 3 x
    // kShotsBuiltAhead. The max below keeps room for one turret even if the search finds none.
    for (const Turret* t : node()->engine().FindObjectsOfType<Turret>())
        sharing += t->m_projectile.id() == m_projectile.id();
    engine::Prewarm(m_projectile, kShotsBuiltAhead * std::max(sharing, 1));
}

void Turret::Start()
{
    // Read once: a later change of the tile's level doesn't reach this turret. Without a tile,
    // m_level stays as it was.
    if (const auto* object = GetComponent<MergeObject>(); object && object->parentTile)
        m_level = object->parentTile->currentMergeLevel;
    if (m_levelLabel) m_levelLabel->text = std::to_string(m_level);
}

void Turret::OnDestroy()
{
    // Shots in flight die with their turret: they never land or pay.
    if (m_projectileContainerTransform)
        for (engine::Node* child : m_projectileContainerTransform->children()) engine::Destroy(child);
}

void Turret::Update()
{
    const Nimbo::Level* level = CurrentLevel();
    const Planet* planet = level ? level->currentPlanet.get() : nullptr;
    const GameFlow* gm = GameFlow::Current();
    if (!planet || !m_canShoot || planet->isDestroyed || !gm || !gm->inPlay())
        return;
    // At normal speed (time scale 1) the glow is 0; at double speed it is 1.
    SetHighlight(engine::Time::timeScale() - 1.f);
    // The flag allows one cycle at a time. A cycle already begun runs to its end even if the
    // checks above start to fail.
    if (!m_isPlayingShootAnimation) StartCoroutine(ShotCycleCR());
}

void Turret::SetHighlight(float _higlightPercent)
{
    // The same glow twice changes nothing on screen; skip the block writes.
    if (!m_instancedRenderer || _higlightPercent == m_shownHighlight) return;
    m_shownHighlight = _higlightPercent;
    m_instancedRenderer->SetColor("_HighlightColor", glm::vec4(1.f, 0.f, 0.f, 1.f));
    m_instancedRenderer->SetFloat("_HighlightScale", 5.f);
    m_instancedRenderer->SetFloat("_HighlightPower", 5.f);
    m_instancedRenderer->SetFloat("_HighlightValue", _higlightPercent);
}

void Turret::SetChargeWeight(float weight)
{
    // Takes a percentage and passes on a share: 50 becomes 0.5. The clamp matters because the last
    // frame of a phase usually overshoots, giving a weight above 100 or below 0.
    if (m_cannonMesh) m_cannonMesh->SetBlendShapeWeight(0, std::clamp(weight, 0.f, 100.f) / 100.f);
}

float Turret::MoneyPerShot() const
{
    const auto& money = Session::config().game.moneyFromProjectile;
    // A level outside the table earns 0 here, with no error logged.
    if (m_level < 1 || static_cast<size_t>(m_level) > money.size()) return 0.f;
    return static_cast<float>(money[static_cast<size_t>(m_level - 1)]);
}

// m_fireRate is a time between shots, not a rate: 1 second with a multiplier of 2 gives 0.5, so a
// larger multiplier fires faster.
float Turret::ShotInterval() const { return m_fireRate / UpgradeRules::FireRateMultiplier(); }

float Turret::GetMoneyGeneratedPerSecond() const
{
    if (m_level <= 0) return 0.f;
    const Nimbo::Level* level = CurrentLevel();
    // This multiplier stretches the interval, so a value below 1 means faster fire. With time
    // scale 2, interval 0.5, multiplier 0.5 and 3 per shot, the result is 2 x (1 / 0.25) x 3 = 24.
    const float multiplier = level ? level->globalTurretFireRateMultiplier : 1.f;
    return engine::Time::timeScale() * (1.f / (ShotInterval() * multiplier)) * MoneyPerShot();
}

// Leaves out the time scale and the level's multiplier, so temporary changes to them don't show:
// the same turret gives (1 / 0.5) x 3 = 6.
float Turret::GetFixedMoneyGeneratedPerSecond() const
{
    if (m_level <= 0) return 0.f;
    return (1.f / ShotInterval()) * MoneyPerShot();
}

engine::Routine Turret::ShotCycleCR()
{
    m_isPlayingShootAnimation = true;
    const Nimbo::Level* level = CurrentLevel();
    // Fixed for the whole cycle; an upgrade bought meanwhile counts from the next one.
    const float interval = ShotInterval() * (level ? level->globalTurretFireRateMultiplier : 1.f);
    // An interval of 1 second with a share of 0.2 charges for 0.8 seconds and releases for 0.2.
    const float release = interval * m_percentageOfFireRateForReleaseShotAnim;
    const float charge = interval - release;
    while (m_time < charge) {
        m_time += engine::Time::deltaTime();
        SetChargeWeight(charge > 0.f ? m_time / charge * 100.f : 100.f);
        co_await engine::NextFrame();
    }
    // Both phases count on the same member, so it must return to zero between them and again after
    // the release.
    m_time = 0.f;
    while (m_time < release) {
        m_time += engine::Time::deltaTime();
        SetChargeWeight(100.f - (release > 0.f ? m_time / release * 100.f : 100.f));
        co_await engine::NextFrame();
    }
    SetChargeWeight(0.f);
    // Cleared before the shot flies, which lets Update begin the next charge while this shot is in
    // the air.
    m_isPlayingShootAnimation = false;
    m_time = 0.f;
    // Counted and announced before the flight, so a shot that finds no fragment is included.
    ++m_shots;
    onShotFired.Invoke();
    StartCoroutine(ShotFlightCR());
}

engine::Routine Turret::ShotFlightCR()
{
    const Nimbo::Level* level = CurrentLevel();
    // Weak, since the planet can be gone before the shot lands.
    engine::Weak<Planet> planet(level ? level->currentPlanet.get() : nullptr);
    if (!planet.get() || !m_projectileStartTransform) co_return;

    const glm::vec3 muzzle = m_projectileStartTransform->position();
    engine::Node* projectileNode =
        engine::Spawn(m_projectile, m_projectileContainerTransform, muzzle, glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!projectileNode) co_return;
    auto* projectile = projectileNode->GetComponent<Projectile>();
    if (!projectile) {
        engine::Release(projectileNode);
        co_return;
    }
    projectile->Init(m_level, m_useScreenShakeOnImpact, m_useHapticOnImpact);
    projectile->planet = planet;

    const glm::vec3 randomPoint = planet.get()->GetRandomPointOnPlanet();
    RaycastHit hit;
    const glm::vec3 aim =
        Physics::Raycast(muzzle, randomPoint - muzzle, hit, Physics::kInfinity, m_targetLayerMask) ? hit.point : glm::vec3(0.f);

    const glm::vec3 start = projectileNode->position();
    const float distance = glm::length(aim - start);
    // The speed is constant, so the time grows with distance: 20 units at speed 10 take 2 seconds.
    const float flightTime = distance / m_projectileTravelSpeed;
    // Shots from under 5 units swing less. At 2 units k is 0.4, so the sideways swing stays within
    // 2 units and the lift between 2 and 4; from 5 units on, the full ranges apply.
    const float k = std::min(distance / 5.f, 1.f);
    const float side = k * engine::Random::Range(-5.f, 5.f);
    const float vertical = k * engine::Random::Range(5.f, 10.f);

    const glm::vec3 center = planet.get()->node()->position();
    const float turn = engine::Random::Range(15.f, 65.f);
    // Turns the aim about the vertical axis through the planet's centre, keeping its height and
    // distance. An offset of (0, 0, -10) turned by 30 becomes about (5, 0, -8.7).
    const glm::vec3 rotatedAim = center + glm::angleAxis(glm::radians(-turn), glm::vec3(0.f, 1.f, 0.f)) * (aim - center);

    // Marks the fragment as taken, so other shots spread over the rest while unmarked ones remain.
    engine::Node* targetNode = planet.get()->GetClosestFragmentPosition(rotatedAim);
    if (!targetNode) {
        engine::Release(projectileNode);
        co_return;
    }
    PlanetPart* target = targetNode->GetComponent<PlanetPart>();
    projectile->planetPartTarget.reset(target);

    FragmentFlight flight;
    flight.flyer = projectileNode;
    flight.planet = planet;
    flight.target.reset(target);
    flight.aim = rotatedAim;
    flight.duration = flightTime;
    // These point at the turret's own curves, so the flight must not outlast the turret.
    flight.swingX = &m_animationCurveCustomShotX;
    flight.swingY = &m_animationCurveCustomShotY;
    flight.side = side;
    flight.lift = vertical;
    bool landed = true;
    co_await FlyToFragment(flight, landed);
    if (!landed) {
        engine::Release(projectileNode);
        co_return;
    }
    // With m_useImpactRadius the amount doesn't limit the blast, but it must still be above 0 for
    // the shot to pay money.
    projectile->Explode(m_useImpactRadius, m_impactRadius, m_fragmentsToRemoveOnImpact);
}

} // namespace Nimbo
