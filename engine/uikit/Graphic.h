#pragma once
// Graphic: the base of everything the canvas draws. A graphic builds its mesh
// in its local rectangle (pivot at the origin, y up) only when marked dirty or
// resized; the canvas transforms it to the screen every frame it is drawn.

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/SpriteBatch.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/VertexHelper.h"

namespace engine::ui {

class Canvas;

class Graphic : public Component {
public:
    const glm::vec4& color() const { return m_color; }
    void color(const glm::vec4& c);
    // Extra multiplier applied at draw time (selectable colour tints).
    glm::vec4 tint{1.f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The rectangle used to build the mesh (snapped to whole canvas pixels
    // on pixel-perfect canvases).
    Rect GetPixelAdjustedRect() const;

    void SetVerticesDirty() { m_dirty = true; }
    bool verticesDirty() const { return m_dirty; }
    // Rebuilds when dirty or resized; returns the local mesh.
    const VertexHelper& mesh();
    void Rebuild();

    // Drawing: text draws in distance-field mode with its style.
    virtual bool drawsText() const { return false; }
    virtual gfx::SdfStyle sdfStyle() const { return {}; }
    // Hue shift (turns), saturation, value, grey scale of one vertex.
    virtual glm::vec4 VertexEffect(const UIVertex&) const { return {0.f, 1.f, 1.f, 0.f}; }
    // Where the vertex samples the atlas (UV, v up); the mesh's own UV by default.
    virtual glm::vec2 AtlasUV(const UIVertex& v) const { return {v.uv0.x, v.uv0.y}; }
    // Makes sure the atlas holds the pixels this graphic samples.
    virtual void PrepareDraw() {}
    // The texture drawn instead of the UI atlas (a draw call of its own); null for the atlas.
    virtual const gfx::Texture* mainTexture() const { return nullptr; }
    // Whether a screen point (UI world space) hits the graphic.
    virtual bool Raycast(glm::vec2 point) const;

    void Awake() override;

protected:
    // Local space, relative to the pivot. The default draws the rectangle in
    // the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    glm::vec4 m_color{1.f};

private:
    VertexHelper m_mesh;
    bool m_dirty = true;
    Rect m_builtRect{};
};

// Point-in-convex-quad in UI world space.
bool QuadContains(const std::array<glm::vec2, 4>& corners, glm::vec2 p);

} // namespace engine::ui
