/*
 * Switches one turret model on at a time and renders it once on request, rather than every frame.
 */
#include "game/render/UnlockTurretRenderer.h"

#include "engine/core/Node.h"

namespace Nimbo {

void UnlockTurretRenderer::DisplayUnlockedTurret(int index, bool show)
{
    // Runs before the index check, so a bad index hides everything and skips the render.
    for (engine::Node* model : m_turretModels)
        if (model) model->SetActive(false);
    if (index < 0 || index >= static_cast<int>(m_turretModels.size()) || !m_turretModels[static_cast<size_t>(index)]) return;
    engine::Node* model = m_turretModels[static_cast<size_t>(index)];
    if (engine::Node* parent = model->parent()) parent->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    model->SetActive(show);
    if (m_renderCamera) m_renderCamera->Render();
}

} // namespace Nimbo
