#pragma once
// Hole: one see-through spot of the tutorial modal, fixed at a screen point
// or following a world object. The modal is cut along the hole's rectangle
// (see TutorialModal) and the hole's sliced image draws the rim in it, as
// hard as its pixels-per-unit multiplier makes the sliced border.

#include "engine/core/Core.h"
#include "game/tasks/TutorialModal.h"
#include "game/tasks/UIHolesParameters.h"

namespace engine::gfx {
class Camera;
}

namespace engine::ui {
class Image;
}

namespace Nimbo::Tasking {

class Hole : public engine::Component {
public:
    engine::ui::Image* image = nullptr; // authored: a sliced image with a round rim sprite
    UIHolesParameters parameters{glm::vec2(0.f), 0.f, 1.f};

    void Init(const UIHolesParameters& _parameters, engine::gfx::Camera* _camera);
    // Places the hole; a following hole moves onto its target.
    void UpdateHole();
    // The rectangle this hole cuts, in the local units of the modal.
    ModalCut CutIn(const engine::Node& modal) const;

private:
    float BasePixelsPerUnit() const;
    float CanvasScale() const;

    engine::Weak<engine::gfx::Camera> m_camera;
    bool m_follows = false;
};

} // namespace Nimbo::Tasking
