/*
 * Sets up one planet fragment and carries it from attached to knocked off. SetupPlanetPart gathers
 * the body, collider and renderer and leaves the body kinematic on the attached layer; Start then
 * gives the life for the current planet. Detach is the one-way step to a falling, dynamic body,
 * and its new layer is what takes the fragment out of later explosions.
 */
#include "game/gameplay/PlanetPart.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/Physics.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

using namespace engine::physics;

// Index 0 gives 1, index 1 gives 3 (2^1.7 is about 3.25) and index 2 gives 6 (about 6.47).
int PlanetPart::LifePointsForPlanet(int planetIndex)
{
    const float life = std::pow(static_cast<float>(planetIndex + 1), 1.7f);
    return static_cast<int>(std::nearbyint(life));
}

void PlanetPart::SetupPlanetPart(const GameAssets* assets)
{
    engine::Node* n = node();
    rb = n->GetComponent<Rigidbody>();
    // Components already on the node are kept, so setup can run again without adding a second set.
    if (!rb) rb = n->AddComponent<Rigidbody>();
    meshCollider = n->GetComponent<MeshCollider>();
    if (!meshCollider) meshCollider = n->AddComponent<MeshCollider>();
    meshRenderer = n->GetComponent<engine::gfx::MeshRenderer>();
    if (!meshRenderer) meshRenderer = n->AddComponent<engine::gfx::MeshRenderer>();
    rb->mass(1.f);
    rb->useGravity(false);
    rb->isKinematic(true);
    rb->collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    if (assets) meshCollider->sharedMaterial(assets->planetPartPhysicMaterial);
    if (meshRenderer->mesh && !meshCollider->sharedMesh()) meshCollider->sharedMesh(meshRenderer->mesh);
    n->layer = GameplayLayers::PlanetPart();
    meshRenderer->castShadows = false;
    meshRenderer->receiveShadows = false;
}

void PlanetPart::Start()
{
    const int index = Session::isInitialized() ? Session::datas().CurrentPlanetIndex() : 0;
    m_lifePoint = LifePointsForPlanet(index);
}

bool PlanetPart::TakeDamages(int damagesAmount)
{
    m_lifePoint -= damagesAmount;
    return m_lifePoint <= 0;
}

void PlanetPart::Detach()
{
    // Explosions look for the attached layer, so the change keeps a later blast from knocking the
    // fragment off again.
    node()->layer = GameplayLayers::PlanetPartExploding();
    if (!rb) return;
    m_detached = true;
    ++s_detachments;
    rb->useGravity(true);
    rb->isKinematic(false);
}

void PlanetPart::PushAwayFrom(const glm::vec3& planetCenter)
{
    // The offset is not normalized: a fragment 2 units out gets an impulse of 6, one at the centre
    // none. The body must be dynamic by now, so Detach comes first.
    if (rb) rb->AddForce(3.f * (node()->position() - planetCenter), ForceMode::Impulse);
}

} // namespace Nimbo
