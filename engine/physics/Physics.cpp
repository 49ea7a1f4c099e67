/*
 * Forwards queries to the current world and edits the global physics settings. With no current
 * world, queries answer as if nothing were there, while the settings stay readable and writable
 * because they are reached without one. The collision matrix keeps one bit mask per layer, and
 * changing or resetting it here raises its version number.
 */
#include "engine/physics/Physics.h"

#include "engine/platform/FrameRate.h"
#include "engine/physics/World.h"

namespace engine::physics {
namespace {
// Ignore matches neither test and gives false. UseGlobal reads the setting at the time of the
// call, so a change applies from the next query on.
bool HitsTriggers(QueryTriggerInteraction q)
{
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && detail::GlobalSettings().queriesHitTriggers);
}
} // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers)
{
    auto* w = detail::World::Current();
    return w && w->Raycast(origin, direction, hit, maxDistance, mask, HitsTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers)
{
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, mask, triggers);
    return out;
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results, LayerMask mask,
                            QueryTriggerInteraction triggers)
{
    // Cleared before the world is looked up, so a reused vector keeps no old results when there is
    // no world.
    results.clear();
    if (auto* w = detail::World::Current()) w->OverlapSphere(center, radius, results, mask, HitsTriggers(triggers));
}

glm::vec3 Physics::gravity() { return detail::GlobalSettings().gravity; }
void Physics::gravity(const glm::vec3& g) { detail::GlobalSettings().gravity = g; }
bool Physics::queriesHitTriggers() { return detail::GlobalSettings().queriesHitTriggers; }
void Physics::queriesHitTriggers(bool hit) { detail::GlobalSettings().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
    auto& s = detail::GlobalSettings();
    // Both rows are written to keep the matrix symmetric, since GetIgnoreLayerCollision reads only
    // the row of its first layer. Ignoring layers 4 and 5 clears bit 5 in row 4 and bit 4 in row
    // 5.
    const uint32_t a = 1u << layerA;
    const uint32_t b = 1u << layerB;
    if (ignore) {
        s.collides[layerA] &= ~b;
        s.collides[layerB] &= ~a;
    } else {
        s.collides[layerA] |= b;
        s.collides[layerB] |= a;
    }
    ++s.matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB)
{
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (detail::GlobalSettings().collides[layerA] & (1u << layerB)) == 0;
}

LayerMask Physics::GetLayerCollisionMask(int layer)
{
    if (layer < 0 || layer >= kLayerCount) return LayerMask::Nothing();
    return LayerMask(detail::GlobalSettings().collides[layer]);
}

void Physics::ResetSettings()
{
    auto& s = detail::GlobalSettings();
    // The assignment below replaces the version too, so it is carried over and raised. Otherwise
    // the counter could return to a number already seen, and the reset would look like no change.
    const uint64_t version = s.matrixVersion;
    s = detail::Settings();
    s.matrixVersion = version + 1;
}

float Physics::fixedDeltaTime()
{
    const int rate = platform::FrameRate::target();
    return rate > 0 ? 1.f / static_cast<float>(rate) : 1.f / 60.f;
}

void Physics::SyncTransforms()
{
    if (auto* w = detail::World::Current()) w->SyncTransforms();
}

Physics::Counts Physics::counts()
{
    const auto* w = detail::World::Current();
    return w ? w->counts() : Counts{};
}

} // namespace engine::physics
