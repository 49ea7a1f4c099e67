/*
 * Turns a shot's landing into knocked-off fragments, money, effects and an event. Explode picks
 * the fragments in one of two ways: by radius, where life doesn't matter, or nearest first, where
 * each hit costs life equal to the shot's level. It hands their bodies to ResolveExplosion, which
 * pushes them, pays, plays the impact, reports the count and gives the node back. Init, the planet
 * and the target must be set after each spawn, since a pooled shot is used again.
 */
#include "game/gameplay/Projectile.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Rotation.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MoneyWonNumber.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/render/FXManager.h"
#include "game/services/HapticPlayer.h"

namespace Nimbo {

using namespace engine::physics;

namespace {
PlanetPart* PartOf(const Collider* c) { return c ? c->node()->GetComponent<PlanetPart>() : nullptr; }
} // namespace

void Projectile::Init(int _level, bool _useScreenShakeOnImpact, bool _useHapticOnImpact)
{
    m_level = _level;
    m_useScreenShake = _useScreenShakeOnImpact;
    m_useHaptic = _useHapticOnImpact;
}

void Projectile::Awake()
{
    // With 3 idle shots and 2 live ones, 5 impacts are asked for. A shot outside a pool, or one
    // without an impact template, builds none ahead.
    const engine::InstancePool* shots = engine::InstancePool::Owning(node());
    if (!m_impactParticles || !shots) return;
    engine::Prewarm(m_impactParticles, shots->idleCount() + shots->liveCount());
}

void Projectile::OnReuse()
{
    // The references left from the last flight would otherwise point this one at an old fragment
    // or planet.
    planetPartTarget.reset();
    planet.reset();
}

void Projectile::Explode(bool _useImpactRadius, float _impactRadius, int _amountOfFragsToRemove)
{
    // Shots explode many times a second: the lists are kept between explosions.
    static std::vector<Rigidbody*> rbs;
    // Static, so every shot shares these lists: one explosion must be done with them before the
    // next begins.
    static std::vector<Collider*> hits;
    rbs.clear();
    int count = 0;
    const glm::vec3 at = node()->position();
    const LayerMask planetParts = LayerMask::Of(GameplayLayers::PlanetPart());
    if (_useImpactRadius) {
        Physics::OverlapSphere(at, _impactRadius, hits, planetParts);
        for (Collider* c : hits) {
            PlanetPart* part = PartOf(c);
            // Detach moves the node off this layer, so a fragment listed twice is counted once.
            if (!part || c->node()->layer != GameplayLayers::PlanetPart()) continue;
            part->Detach();
            rbs.push_back(part->rb);
            ++count;
        }
        PlanetPart* target = planetPartTarget.get();
        // Setup turns gravity off and Detach turns it on, so gravity off means still attached. The
        // test keeps a target that the loop above, or another shot, has already knocked off from
        // being detached and pushed again.
        if (target && target->rb && !target->rb->useGravity()) {
            target->Detach();
            rbs.push_back(target->rb);
        }
    } else {
        Physics::OverlapSphere(at, kNearestFirstRadius, hits, planetParts);
        // Nearest first, ties in the order found; sorted in place of a
        // stable sort, which would take a buffer from the heap each time.
        static std::vector<std::pair<float, size_t>> order;
        order.clear();
        for (size_t i = 0; i < hits.size(); ++i) {
            const glm::vec3 d = hits[i]->node()->position() - at;
            // Squared distance gives the same order without a root. The index breaks ties:
            // distances 1, 0.25 and 1 are taken in the order 1, 0, 2.
            order.emplace_back(glm::dot(d, d), i);
        }
        std::sort(order.begin(), order.end());
        for (const auto& [distance, index] : order) {
            Collider* c = hits[index];
            if (c->node()->layer != GameplayLayers::PlanetPart()) continue;
            // Only knocked-off fragments use up the amount; damaged ones that survive don't. With
            // an amount of 2, level 1 and lives 1, 3 and 1, the first falls, the second keeps 2,
            // the third falls and the loop stops.
            if (count >= _amountOfFragsToRemove) break;
            PlanetPart* part = PartOf(c);
            if (!part) continue;
            part->m_lifePoint -= m_level;
            if (part->m_lifePoint <= 0) {
                part->Detach();
                rbs.push_back(part->rb);
                ++count;
            }
        }
    }
    ResolveExplosion(rbs, count, _amountOfFragsToRemove > 0);
}

void Projectile::ResolveExplosion(std::vector<Rigidbody*>& _rbs, int _nbrColliderHit, bool _shouldGiveSoft)
{
    if (const Planet* p = planet.get()) {
        const glm::vec3 center = p->node()->position();
        // Detach has already made these bodies dynamic; a kinematic body would not answer to a
        // force.
        for (Rigidbody* rb : _rbs)
            if (rb) rb->AddForce(3.f * (rb->position() - center), ForceMode::Impulse);
    }
    if (_shouldGiveSoft) {
        const auto& money = Session::config().game.moneyFromProjectile;
        // Levels count from 1 and the table from 0: level 3 is paid money[2]. Level 0 or one past
        // the table pays nothing and logs an error.
        if (m_level >= 1 && static_cast<size_t>(m_level) <= money.size()) {
            const GameFlow* gm = GameFlow::Current();
            const Level* level = gm ? gm->level() : nullptr;
            const float multiplier = (level ? level->globalMoneyMultiplier : 1.f) * UpgradeRules::MoneyPerHitMultiplier();
            MoneyWonNumber::Pay(MoneyWonNumber::Payer::Turret,
                multiplier * static_cast<float>(money[static_cast<size_t>(m_level - 1)]), node()->position());
        } else {
            engine::Log::Error("moneyFromProjectile has no entry for turret level " + std::to_string(m_level));
        }
    }
    PlayImpactFX();
    onProjectileImpact.Invoke(_nbrColliderHit);
    // Last, because the payment and the effects above still read this node's position.
    engine::Release(node());
}

void Projectile::PlayImpactFX()
{
    const glm::vec3 at = node()->position();
    const Planet* p = planet.get();
    glm::vec3 normal = p ? at - p->node()->position() : glm::vec3(0.f, 1.f, 0.f);
    // An impact at the planet's very centre has no outward direction, and normalizing a zero
    // vector would give NaN, so straight up stands in.
    normal = glm::dot(normal, normal) > 1e-12f ? glm::normalize(normal) : glm::vec3(0.f, 1.f, 0.f);
    // The cross product lies at right angles to the normal, giving a forward direction along the
    // surface with the normal as up.
    const glm::quat rotation = engine::LookRotation(glm::cross(node()->right(), normal), normal);
    if (engine::Node* fx = engine::Spawn(m_impactParticles, nullptr, at, rotation))
        if (auto* ps = fx->GetComponent<engine::gfx::ParticleSystem>()) ps->Play();
    if (m_useScreenShake) FXManager::Shake(ShakePreset::Hard);
    if (m_useHaptic) HapticPlayer::PlayGlobalHaptic(HapticTypes::MediumImpact, true);
}

} // namespace Nimbo
