#include "engine/gfx/RenderView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/SceneRenderer.h"

namespace engine::gfx {

RenderView::~RenderView() { UnregisterView(); }

void RenderView::LookFrom(const glm::mat4& cameraWorld, float aspect, float nearClip, float farClip)
{
    // Our world keeps +Z forward; GL looks down -Z, so mirror z after the inverse.
    glm::mat4 rigid = cameraWorld;
    for (int c = 0; c < 3; ++c) {
        const float len = glm::length(glm::vec3(rigid[c]));
        if (len > 1e-8f) rigid[c] /= len;
    }
    view = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(rigid);
    position = glm::vec3(cameraWorld[3]);
    aspect = aspect > 1e-4f ? aspect : 1.f;
    if (orthographic)
        projection = glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize, nearClip, farClip);
    else {
        const float fov = VerticalFieldOfView(aspect);
        projection = glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
        if (fov != fieldOfView) {
            // The reference frame's share of the height, moved to its anchor.
            const float share = std::tan(glm::radians(fieldOfView) * 0.5f) / std::tan(glm::radians(fov) * 0.5f);
            const float shift = (std::clamp(fitWidthAnchor, 0.f, 1.f) * 2.f - 1.f) * (1.f - share);
            projection = glm::translate(glm::mat4(1.f), glm::vec3(0.f, shift, 0.f)) * projection;
        }
    }
}

float RenderView::VerticalFieldOfView(float aspect) const
{
    if (fitWidthAspect <= 0.f || aspect <= 0.f || aspect >= fitWidthAspect) return fieldOfView;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * fitWidthAspect / aspect;
    return glm::degrees(2.f * std::atan(tanHalf));
}

void RenderView::RegisterView()
{
    if (m_registered) return;
    m_registered = true;
    detail::Views().push_back(this);
}

void RenderView::UnregisterView()
{
    if (!m_registered) return;
    m_registered = false;
    auto& list = detail::Views();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace engine::gfx
