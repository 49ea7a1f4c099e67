#pragma once
// RenderView: one camera's pass over the scene. Views register themselves;
// every frame the renderer draws the enabled ones by ascending depth, each
// into its target (or the screen) and through its layer mask.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::gfx {

class RenderTarget;

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

class RenderView {
public:
    RenderView() = default;
    virtual ~RenderView();
    RenderView(const RenderView&) = delete;
    RenderView& operator=(const RenderView&) = delete;

    // Called right before the view is drawn, with the target's aspect ratio.
    virtual void PrepareView(float aspect) { (void)aspect; }

    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::vec3 position{0.f};
    bool orthographic = false;
    float fieldOfView = 60.f; // vertical, degrees
    // Where a perspective view fits its field: a rectangle of the view, in
    // fractions of it (the screen's safe area); the rest of the view shows
    // more of the scene around it.
    glm::vec4 frameRect{0.f, 0.f, 1.f, 1.f};
    // Above 0: a frame narrower than this aspect (width over height) widens
    // its vertical field so that it sees as wide as it would at this aspect;
    // a tall phone then shows more above and below, never less at the sides.
    float fitWidthAspect = 0.f;
    // Where the reference aspect's frame sits in such a taller frame: 0 on
    // its bottom edge, 0.5 in the middle, 1 on its top edge.
    float fitWidthAnchor = 0.5f;
    float orthographicSize = 5.f;
    uint32_t cullingMask = 0xffffffffu;
    ClearMode clearMode = ClearMode::Skybox;
    glm::vec4 backgroundColor{0.f, 0.f, 0.f, 1.f};
    RenderTarget* target = nullptr;
    glm::vec4 viewport{0.f, 0.f, 1.f, 1.f}; // normalised x, y, width, height
    float depth = 0.f;
    bool drawOverlays = true; // screen views only: the UI is drawn after the last one
    bool renderEveryFrame = true;

    // Fills view, projection and position from a camera's world matrix
    // (it looks along its +Z with +Y up and +X to the right of the screen).
    void LookFrom(const glm::mat4& cameraWorld, float aspect, float nearClip, float farClip);
    // The vertical field of view of the whole view, in degrees, at this aspect.
    float VerticalFieldOfView(float aspect) const;
    // Left, right, bottom and top of the perspective view at this aspect, as
    // tangents of their angles off the view's axis.
    glm::vec4 TanExtents(float aspect) const;

    void RegisterView();
    void UnregisterView();
    bool isRegistered() const { return m_registered; }

private:
    bool m_registered = false;
};

} // namespace engine::gfx
