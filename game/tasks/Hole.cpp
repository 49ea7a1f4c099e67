/*
 * Places a tutorial hole on the canvas and reports the rectangle it cuts. Init stores the
 * parameters and places the hole once; a following hole then needs further UpdateHole calls to
 * keep up with its target. CutIn reads whatever rectangle the last update left.
 */
#include "game/tasks/Hole.h"

#include <glm/geometric.hpp>

#include "engine/gfx/Camera.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"

namespace Nimbo::Tasking {

using engine::ui::Rt;

void Hole::Init(const UIHolesParameters& _parameters, engine::gfx::Camera* _camera)
{
    parameters = _parameters;
    // Decided once, so a target destroyed later does not turn a following hole into a fixed one.
    m_follows = static_cast<bool>(parameters.target);
    m_camera.reset(_camera);
    auto* rect = Rt(node());
    rect->anchorMin({0.f, 0.f});
    rect->anchorMax({0.f, 0.f});
    rect->pivot({0.5f, 0.5f});
    UpdateHole();
}

// Divides the multiplier back out of the image's value, because UpdateHole derives the next
// multiplier from this result. Without an image, or with a zero multiplier, it falls back to 1.
float Hole::BasePixelsPerUnit() const
{
    if (!image) return 1.f;
    const float m = image->pixelsPerUnitMultiplier();
    return m != 0.f ? image->pixelsPerUnit() / m : 1.f;
}

float Hole::CanvasScale() const
{
    const engine::ui::Canvas* c = image && image->canvas() ? image->canvas()->rootCanvas() : nullptr;
    return c && c->scaleFactor() > 0.f ? c->scaleFactor() : 1.f;
}

void Hole::UpdateHole()
{
    auto* rect = Rt(node());
    const float ppu = BasePixelsPerUnit();
    if (!m_follows) {
        rect->anchoredPosition(parameters.screenPos);
        rect->sizeDelta({parameters.pixelSize, parameters.pixelSize});
        if (image && image->sprite() && parameters.pixelSize > 0.f) {
            const float textureWidth = image->sprite()->size().x;
            image->pixelsPerUnitMultiplier(parameters.hardEdgeMultiplier * (1.f / textureWidth) /
                                           (parameters.pixelSize * ppu));
        }
        return;
    }
    // A hole whose target is gone stays where it was last.
    engine::Node* target = parameters.target.get();
    engine::gfx::Camera* camera = m_camera.get();
    if (!target || !camera) return;
    const float scale = CanvasScale();
    const glm::vec3 centre = camera->WorldToScreenPoint(target->position());
    float radius = 0.f;
    if (engine::Node* edge = parameters.edge.get()) radius = glm::length(camera->WorldToScreenPoint(edge->position()) - centre);
    // Screen pixels to canvas units, so the hole lands on the target.
    const float size = 2.f * (parameters.pixelSize + radius / scale);
    // With scale 2, a target at pixel (400, 300), an edge 60 pixels away and pixelSize 20, size is
    // 2 * (20 + 30) = 100 and the position is (200, 150).
    rect->anchoredPosition(glm::vec2(centre) / scale);
    rect->sizeDelta({size, size});
    if (image && size > 0.f) image->pixelsPerUnitMultiplier(parameters.hardEdgeMultiplier * 512.f / (size * ppu));
}

// Bounds the corners in the modal's space, so the cut stays axis-aligned there even if the hole is
// turned. Bounds (10, 10) to (30, 50) give centre (20, 30) and half size (10, 20).
ModalCut Hole::CutIn(const engine::Node& modal) const
{
    const auto corners = Rt(node())->GetWorldCorners();
    glm::vec2 lo(modal.InverseTransformPoint(glm::vec3(corners[0], 0.f)));
    glm::vec2 hi = lo;
    for (const glm::vec2& corner : corners) {
        const glm::vec2 p(modal.InverseTransformPoint(glm::vec3(corner, 0.f)));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {0.5f * (lo + hi), 0.5f * (hi - lo)};
}

} // namespace Nimbo::Tasking
