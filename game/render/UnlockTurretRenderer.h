#pragma once
// Draws the model of a newly unlocked turret into the render texture that the
// turret-unlock popup shows.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTarget.h"

namespace Nimbo {

class UnlockTurretRenderer : public engine::Component {
public:
    engine::gfx::Camera* m_renderCamera = nullptr;
    // What the camera draws into; the popup's image shows it.
    std::shared_ptr<engine::gfx::RenderTarget> m_renderTexture;
    std::vector<engine::Node*> m_turretModels; // one per turret level

    // Hides every model, resets the rotation of the parent of model `index`,
    // shows that model (when `show`) and renders the camera once.
    void DisplayUnlockedTurret(int index, bool show);
};

} // namespace Nimbo
