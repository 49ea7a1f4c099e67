#pragma once
// Camera: a component that renders the scene from its node (looking along
// the node's +Z) into the screen or a render target. Screen points are in
// pixels with the origin at the bottom-left, as touch positions are.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/RenderView.h"

namespace engine::gfx {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component, public RenderView {
public:
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    // A camera drawing to the screen fits its frame to the screen's safe
    // area, clear of notches and system bars, and draws around it too.
    bool frameSafeArea = false;

    // The enabled camera tagged "MainCamera", else the first enabled one drawing to the screen.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    // x, y in screen pixels; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;

    // Draws this camera once now (a render-target camera shown on demand).
    void Render();

    void PrepareView(float aspect) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateMatrices() const;
};

} // namespace engine::gfx
