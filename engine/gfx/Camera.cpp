/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. Each
 * conversion first rebuilds the matrices from the node's present pose, so it does not depend on
 * the camera having been drawn this frame. World points go through the viewport, 0 to 1 across, to
 * pixels; screen points go back through a ray cast from the near plane.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/core/Node.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/platform/ScreenInfo.h"

namespace engine::gfx {

namespace {
std::vector<Camera*>& cameras()
{
    static std::vector<Camera*> list;
    return list;
}
} // namespace

Camera* Camera::main()
{
    Camera* fallback = nullptr;
    for (Camera* c : cameras()) {
        // The tag wins even for a camera with a render target; only the fallback has to draw to
        // the screen.
        if (c->node()->tag == "MainCamera") return c;
        if (!fallback && !c->target) fallback = c;
    }
    return fallback;
}

void Camera::OnEnable()
{
    cameras().push_back(this);
    RegisterView();
}

void Camera::OnDisable()
{
    auto& list = cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    UnregisterView();
}

void Camera::OnDestroy() { OnDisable(); }

int Camera::pixelWidth() const
{
    const int w = target ? target->width() : platform::Screen::width();
    // At least one pixel, so that aspect never divides by zero.
    return std::max(1, static_cast<int>(static_cast<float>(w) * viewport.z));
}

int Camera::pixelHeight() const
{
    const int h = target ? target->height() : platform::Screen::height();
    return std::max(1, static_cast<int>(static_cast<float>(h) * viewport.w));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

void Camera::PrepareView(float aspectRatio)
{
    if (frameSafeArea && !target) {
        const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
        const platform::ScreenRect safe = platform::Screen::safeArea();
        // Stored as fractions of the screen: a safe area starting at y = 60 and 1800 high on a
        // 2000 pixel screen gives 0.03 and 0.9.
        frameRect = {static_cast<float>(safe.x) / w, static_cast<float>(safe.y) / h, static_cast<float>(safe.width) / w,
                     static_cast<float>(safe.height) / h};
    }
    LookFrom(node()->localToWorldMatrix(), aspectRatio, nearClipPlane, farClipPlane);
}

// The const queries do change the camera, because PrepareView overwrites its view state.
void Camera::UpdateMatrices() const { const_cast<Camera*>(this)->PrepareView(aspect()); }

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const
{
    UpdateMatrices();
    const glm::vec4 clip = projection * view * glm::vec4(world, 1.f);
    const glm::vec4 eye = view * glm::vec4(world, 1.f);
    // Keeps the division finite at the camera plane. Behind a perspective camera w is negative and
    // mirrors x and y, so check that z is positive before using them.
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const
{
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const
{
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    const glm::vec3 forward = node()->forward();
    // The ray already starts on the near plane, so that distance is taken off the depth.
    if (orthographic) return ray.origin + forward * (screen.z - nearClipPlane);
    const float along = glm::dot(ray.direction, forward);
    // screen.z is depth along forward, not length along the ray: with along = 0.8, a depth of 8
    // means travelling 10 units.
    return node()->position() + ray.direction * (screen.z / (std::abs(along) > 1e-6f ? along : 1e-6f));
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const
{
    UpdateMatrices();
    const float nx = screenPoint.x / static_cast<float>(pixelWidth()) * 2.f - 1.f;
    const float ny = screenPoint.y / static_cast<float>(pixelHeight()) * 2.f - 1.f;
    const glm::mat4 inv = glm::inverse(projection * view);
    glm::vec4 n = inv * glm::vec4(nx, ny, -1.f, 1.f);
    glm::vec4 f = inv * glm::vec4(nx, ny, 1.f, 1.f);
    // Undoes the perspective divide; without it the two points would not be in world space.
    n /= n.w;
    f /= f.w;
    Ray r;
    r.origin = glm::vec3(n);
    r.direction = glm::normalize(glm::vec3(f - n));
    return r;
}

void Camera::Render() { Graphics::RenderOnce(*this); }

} // namespace engine::gfx
