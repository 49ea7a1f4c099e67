/*
 * Builds a camera's view and projection matrices and keeps the view in the renderer's list.
 * LookFrom takes its perspective bounds from TanExtents, which VerticalFieldOfView also uses, so
 * both agree on the framing.
 */
#include "engine/gfx/RenderView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/SceneRenderer.h"

namespace engine::gfx {

// The list holds plain pointers, so the view has to leave it before it is gone.
RenderView::~RenderView() { UnregisterView(); }

void RenderView::LookFrom(const glm::mat4& cameraWorld, float aspect, float nearClip, float farClip)
{
    // Our world keeps +Z forward; GL looks down -Z, so mirror z after the inverse.
    glm::mat4 rigid = cameraWorld;
    // Strips the scale from the camera's axes so that a scaled node does not scale the view; a
    // near-zero axis is left alone to avoid dividing by it.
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
        const glm::vec4 e = TanExtents(aspect);
        projection = glm::frustum(e.x * nearClip, e.y * nearClip, e.z * nearClip, e.w * nearClip, nearClip, farClip);
    }
}

glm::vec4 RenderView::TanExtents(float aspect) const
{
    aspect = aspect > 1e-4f ? aspect : 1.f;
    const float fw = std::max(frameRect.z, 1e-3f), fh = std::max(frameRect.w, 1e-3f);
    const float frameAspect = aspect * fw / fh;
    // Half the frame's height, widened when it is narrower than the reference.
    const float reference = std::tan(glm::radians(fieldOfView) * 0.5f);
    // With a 60 degree field the reference is 0.577. A frame aspect of 0.5 against a
    // fitWidthAspect of 1 doubles half to 1.155, and its half width, 1.155 * 0.5, is again 0.577.
    const float half = fitWidthAspect > 0.f && frameAspect < fitWidthAspect ? reference * fitWidthAspect / frameAspect : reference;
    // The view's axis stays on the reference's middle, which sits at its anchor in the frame.
    const float middle = (1.f - 2.f * std::clamp(fitWidthAnchor, 0.f, 1.f)) * (half - reference);
    const float tall = 2.f * half / fh, wide = 2.f * half * frameAspect / fw;
    const float bottom = middle - half - frameRect.y * tall, left = -half * frameAspect - frameRect.x * wide;
    return {left, left + wide, bottom, bottom + tall};
}

float RenderView::VerticalFieldOfView(float aspect) const
{
    const glm::vec4 e = TanExtents(aspect);
    // The edges can lie unevenly about the axis, so their angles are subtracted: tangents of
    // -0.577 and 1.732 give 30 + 60 = 90 degrees.
    return glm::degrees(std::atan(e.w) - std::atan(e.z));
}

void RenderView::RegisterView()
{
    // The flag keeps a view from being listed, and so drawn, twice.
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
