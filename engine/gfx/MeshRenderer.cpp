/*
 * Reads the pose straight from the node, and swaps sharedMaterial for a private copy on demand;
 * with none set, material() returns null.
 */
#include "engine/gfx/MeshRenderer.h"

#include "engine/core/Node.h"

namespace engine::gfx {

glm::mat4 MeshRenderer::worldMatrix() const { return node()->localToWorldMatrix(); }

std::shared_ptr<Material> MeshRenderer::material()
{
    if (!m_ownsMaterial && sharedMaterial) {
        sharedMaterial = std::make_shared<Material>(*sharedMaterial);
        m_ownsMaterial = true;
    }
    return sharedMaterial;
}

} // namespace engine::gfx
