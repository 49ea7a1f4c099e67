/*
 * Base behaviour of a drawable UI element: it caches a mesh, rebuilds it on demand and tests
 * points against its rectangle. Changing the colour only marks the mesh dirty; the work happens
 * when mesh() is next called, through OnPopulateMesh, whose version here makes one plain coloured
 * quad.
 */
#include "engine/uikit/Graphic.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/UiAtlas.h"

namespace engine::ui {

void Graphic::Awake() { Rt(node()); }

void Graphic::color(const glm::vec4& c)
{
    if (c == m_color) return;
    m_color = c;
    m_dirty = true;
}

RectTransform* Graphic::rectTransform() const { return node()->GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return node()->GetComponentInParent<Canvas>(); }

Rect Graphic::GetPixelAdjustedRect() const
{
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    const Canvas* c = canvas();
    if (!c || !c->pixelPerfect) return r;
    const float s = c->rootCanvas()->scaleFactor();
    if (s <= 0.f) return r;
    // Rounds to whole screen pixels and converts back: at scale 1.5, 10.3 units become 15.45, then
    // 15 pixels, then 10 units. Both edges are snapped and the size derived from them, so
    // neighbours sharing an edge still meet.
    auto snap = [s](float v) { return std::round(v * s) / s; };
    const float x1 = snap(r.x + r.width), y1 = snap(r.y + r.height);
    r.x = snap(r.x);
    r.y = snap(r.y);
    r.width = x1 - r.x;
    r.height = y1 - r.y;
    return r;
}

const VertexHelper& Graphic::mesh()
{
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // The rectangle is compared on each call because a layout change does not set the dirty flag.
    if (m_dirty || r != m_builtRect) Rebuild();
    return m_mesh;
}

void Graphic::Rebuild()
{
    const RectTransform* rt = rectTransform();
    m_builtRect = rt ? rt->rect() : Rect{};
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    m_dirty = false;
}

void Graphic::OnPopulateMesh(VertexHelper& vh)
{
    const Rect r = GetPixelAdjustedRect();
    const glm::vec4 uv = UiAtlas::Get().white()->outerUV();
    // All four corners sample the middle of the white sprite, away from its borders, so filtering
    // does not blend in neighbouring atlas content.
    const glm::vec2 mid{(uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f};
    const glm::u8vec4 c = ToColor32(m_color);
    vh.AddVert({r.x, r.y, 0.f}, c, {mid, 0.f, 0.f});
    vh.AddVert({r.x, r.y + r.height, 0.f}, c, {mid, 0.f, 0.f});
    vh.AddVert({r.x + r.width, r.y + r.height, 0.f}, c, {mid, 0.f, 0.f});
    vh.AddVert({r.x + r.width, r.y, 0.f}, c, {mid, 0.f, 0.f});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

bool QuadContains(const std::array<glm::vec2, 4>& c, glm::vec2 p)
{
    // The point is inside when it lies on the same side of all four edges. Either winding works,
    // so mirrored rectangles can be hit. Points exactly on an edge line are not rejected by that
    // edge, but a quad collapsed to a point or line contains nothing.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = c[static_cast<size_t>(i)], b = c[static_cast<size_t>((i + 1) % 4)];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0.f) continue;
        const int s = cross > 0.f ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0;
}

bool Graphic::Raycast(glm::vec2 point) const
{
    const RectTransform* rt = rectTransform();
    return rt && QuadContains(rt->GetWorldCorners(), point);
}

} // namespace engine::ui
