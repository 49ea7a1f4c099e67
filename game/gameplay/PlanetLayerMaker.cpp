/*
 * Gives each live child of the fragment parent a temporary mesh collider, measures its closest
 * point to this node and destroys those within the radius.
 */
#include "game/gameplay/PlanetLayerMaker.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"

namespace Nimbo {

void PlanetLayerMaker::ExtrudeLayer()
{
    if (!m_fragmentParent) return;
    const glm::vec3 centre = node()->position();
    std::vector<engine::physics::MeshCollider*> added;
    for (engine::Node* child : m_fragmentParent->children()) {
        if (!child->IsAlive()) continue;
        auto* collider = child->AddComponent<engine::physics::MeshCollider>();
        const glm::vec3 nearest = collider->ClosestPoint(centre);
        if (glm::length(nearest - centre) <= m_extruderRadius) engine::Destroy(child);
        else added.push_back(collider);
    }
    // Survivors lose the collider that was added only for measuring; a point exactly at the radius
    // counts as inside.
    for (auto* collider : added) engine::Destroy(collider);
}

} // namespace Nimbo
