#pragma once
// MeshRenderer: draws its node's mesh with a shared material while enabled
// and active. Per-object values go through the property block (see
// Renderable); material() makes a private copy of the material on first use.

#include "engine/core/Component.h"
#include "engine/gfx/Renderable.h"

namespace engine::gfx {

class MeshRenderer : public Component, public Renderable {
public:
    glm::mat4 worldMatrix() const override;

    // The renderer's own material (copied from the shared one once).
    std::shared_ptr<Material> material();

    void OnEnable() override
    {
        DrawAt(node());
        RegisterForRendering();
    }
    void OnDisable() override { UnregisterFromRendering(); }
    void OnDestroy() override { UnregisterFromRendering(); }

private:
    bool m_ownsMaterial = false;
};

} // namespace engine::gfx
