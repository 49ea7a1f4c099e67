#pragma once
// Canvas: a screen-space UI root, scaled from a reference resolution to the
// screen so that the whole reference area stays visible (the smaller of the
// two axis ratios). A canvas inside another one joins its parent's drawing
// unless it overrides the sorting, in which case it draws (and is hit) in
// order of sortingOrder among the root canvases. receivesEvents stands for
// the canvas's raycaster: without it, its graphics are never hit.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/SpriteBatch.h"

namespace engine::ui {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.f, 1920.f};
    float referencePixelsPerUnit = 100.f;
    bool overrideSorting = false;
    int sortingOrder = 0;
    bool receivesEvents = true;
    bool pixelPerfect = false;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;
    // Draws as its own layer: a root canvas, or a nested one overriding the sorting.
    bool isLayer() const { return isRootCanvas() || overrideSorting; }
    // Screen pixels per canvas unit (root canvases).
    float scaleFactor() const { return m_scale; }
    // Sizes and places a root canvas over a screen of this many pixels.
    void Fit(int screenWidth, int screenHeight);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_scale = 1.f;
};

// Clips the graphics below it to its rectangle (screen-aligned).
class RectMask2D : public Component {};

// Cuts see-through holes in the graphics below it (a dimming modal that
// shows one button). Touches inside a hole pass through those graphics to
// whatever lies under them. Centres are in UI world space (y up).
class UIHoles : public Component {
public:
    std::vector<gfx::SpriteHole> holes;
    bool Contains(glm::vec2 point) const;
};

} // namespace engine::ui
