/*
 * Fits a root canvas to the screen and answers which canvas is outermost by walking up the parent
 * nodes. A root sizes itself once in Awake from the current screen size, and each enabled canvas
 * stays registered with the UI system until it is disabled. The file also holds the point test for
 * cut-out holes, which event raycasts use.
 */
#include "engine/uikit/Canvas.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiSystem.h"

namespace engine::ui {

bool Canvas::isRootCanvas() const
{
    for (const Node* n = node()->parent(); n; n = n->parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas()
{
    Canvas* root = this;
    for (Node* n = node()->parent(); n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) root = c;
    return root;
}

const Canvas* Canvas::rootCanvas() const { return const_cast<Canvas*>(this)->rootCanvas(); }

void Canvas::Awake()
{
    Rt(node());
    if (isRootCanvas()) {
        const glm::ivec2 s = UiSystem::Get().screenSize();
        Fit(s.x, s.y);
    }
}

void Canvas::OnEnable() { UiSystem::Get().Register(this); }
void Canvas::OnDisable() { UiSystem::Get().Unregister(this); }

void Canvas::Fit(int screenWidth, int screenHeight)
{
    const float w = static_cast<float>(std::max(1, screenWidth)), h = static_cast<float>(std::max(1, screenHeight));
    // The smaller ratio wins, and the other axis gains extra units instead of cropping. With the
    // default 1080 x 1920 reference, a 1080 x 2400 screen gives min(1, 1.25) = 1 and a rectangle
    // of 1080 x 2400 units.
    m_scale = std::min(w / referenceResolution.x, h / referenceResolution.y);
    RectTransform* rt = Rt(node());
    // Without a parent rectangle the anchored position is the node's own.
    rt->Place({0.5f, 0.5f}, {w * 0.5f, h * 0.5f}, {w / m_scale, h / m_scale});
    node()->SetLocalScale(glm::vec3(m_scale, m_scale, 1.f));
}

bool UIHoles::Contains(glm::vec2 p) const
{
    for (const gfx::SpriteHole& h : holes) {
        const glm::vec2 d = glm::abs(p - h.center);
        if (h.shape == gfx::SpriteHole::Shape::Circle) {
            if (d.x * d.x + d.y * d.y < h.halfSize.x * h.halfSize.x) return true;
            continue;
        }
        // Signed distance to a rounded box, negative inside. The radius is limited to the shorter
        // half side: half size (50, 20) with radius 30 uses 20. A point 50 to the right of the
        // centre then gives q = (20, 0) and distance 0, so the edge itself is outside.
        const float r = std::min(h.cornerRadius, std::min(h.halfSize.x, h.halfSize.y));
        const glm::vec2 q = d - h.halfSize + r;
        const float dist = glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - r;
        if (dist < 0.f) return true;
    }
    return false;
}

} // namespace engine::ui
