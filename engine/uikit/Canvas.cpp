#include "engine/uikit/Canvas.h"

#include <algorithm>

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
    m_scale = std::min(w / referenceResolution.x, h / referenceResolution.y);
    RectTransform* rt = Rt(node());
    // Without a parent rectangle the anchored position is the node's own.
    rt->Place({0.5f, 0.5f}, {w * 0.5f, h * 0.5f}, {w / m_scale, h / m_scale});
    node()->SetLocalScale(glm::vec3(m_scale, m_scale, 1.f));
}

} // namespace engine::ui
