/*
 * Builds image meshes along two paths that pack the shader parameters differently. Simple and
 * sliced sprites carry atlas coordinates and an outline colour; the default quad carries 0 to 1
 * coordinates and no outline. Each generator records its path in m_defaultPath, which the two
 * vertex readers use to unpack the data, so the flag must match the mesh last built. The canvas
 * group copies its own parameters into the images it has collected and rebuilds each one.
 */
#include "game/ui/NimboImage.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/uikit/UiAtlas.h"

namespace Nimbo::UI {

using engine::ui::ToColor32;
using engine::ui::VertexHelper;

namespace {
// Shared scratch tables of the nine-slice grid, reused on every rebuild.
glm::vec2 s_positions[4];
// Entries run from outer minimum through inner minimum and inner maximum to outer maximum, on each
// axis.
glm::vec2 s_uvs[4];
} // namespace

void NimboImage::UpdateVerteces() { Rebuild(); }

// Returns hue, saturation, value and grey in that order, whichever layout the vertex uses.
glm::vec4 NimboImage::VertexEffect(const engine::ui::UIVertex& v) const
{
    // Sprite path: tangent = (grey, hue, saturation, value); default path:
    // normal = (hue, saturation, value), tangent.x = grey.
    if (m_defaultPath) return {v.normal.x, v.normal.y, v.normal.z, v.tangent.x};
    return {v.tangent.y, v.tangent.z, v.tangent.w, v.tangent.x};
}

glm::vec2 NimboImage::AtlasUV(const engine::ui::UIVertex& v) const
{
    // Sprite vertices were written with atlas coordinates already, so they pass through unchanged.
    if (!m_defaultPath) return {v.uv0.x, v.uv0.y};
    const engine::ui::Sprite* s = activeSprite();
    const glm::vec4 r = (s ? s : engine::ui::UiAtlas::Get().white())->outerUV();
    // Without a sprite, every vertex samples the centre of the white sprite, which keeps
    // neighbouring atlas texels out.
    if (!s) return {(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f};
    // Maps 0..1 into the sprite's rectangle: with x from 0.2 to 0.6, a coordinate of 0.5 becomes
    // 0.4.
    return {r.x + (r.z - r.x) * v.uv0.x, r.y + (r.w - r.y) * v.uv0.y};
}

void NimboImage::OnPopulateMesh(VertexHelper& vh)
{
    const engine::ui::Sprite* s = activeSprite();
    if (!s) {
        GenerateDefaultSprite(vh);
        return;
    }
    switch (type()) {
    case Type::Simple: GenerateSimpleSprite(vh, preserveAspect()); break;
    case Type::Sliced: GenerateSlicedSprite(vh); break;
    case Type::Tiled:
    // Tiling and partial fill are not built as such: both types draw one full quad with the sprite
    // stretched over it.
    case Type::Filled: GenerateDefaultSprite(vh); break;
    }
}

// The outline is split to fit the free channels: alpha goes to UV1 x and the colour to the normal,
// which leaves the tangent for the four effect values.
void NimboImage::AddSpriteVert(VertexHelper& vh, glm::vec2 pos, glm::u8vec4 color, glm::vec2 uv) const
{
    vh.AddVert({pos, 0.f}, color, {uv, 0.f, 0.f}, {outlineColor.a, 0.f, 0.f, 0.f},
               {outlineColor.r, outlineColor.g, outlineColor.b}, {grayscale, hueShift, saturation, value});
}

void NimboImage::GenerateSimpleSprite(VertexHelper& vh, bool preserve)
{
    m_defaultPath = false;
    const glm::vec4 d = GetDrawingDimensions(preserve);
    const glm::vec4 uv = activeSprite()->outerUV();
    const glm::vec4 c = m_color;
    // Only the colour of the gradient is used; alpha comes from the image colour, so fading the
    // image fades both ends alike.
    const glm::vec4 g{gradientColor.r, gradientColor.g, gradientColor.b, c.a};
    glm::vec4 bl = c, tl = c, tr = c, br = c;
    // The image colour stays at the top and the gradient colour goes to the bottom corners; the
    // horizontal case puts it on the right.
    if (gradientType == GradientType::Vertical) bl = br = g;
    else if (gradientType == GradientType::Horizontal) tr = br = g;
    vh.Clear();
    AddSpriteVert(vh, {d.x, d.y}, ToColor32(bl), {uv.x, uv.y});
    AddSpriteVert(vh, {d.x, d.w}, ToColor32(tl), {uv.x, uv.w});
    AddSpriteVert(vh, {d.z, d.w}, ToColor32(tr), {uv.z, uv.w});
    AddSpriteVert(vh, {d.z, d.y}, ToColor32(br), {uv.z, uv.y});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void NimboImage::GenerateSlicedSprite(VertexHelper& vh)
{
    const engine::ui::Sprite& s = *activeSprite();
    // Without borders there is nothing to slice, so one quad is enough, and aspect is not
    // preserved.
    if (!s.hasBorder()) {
        GenerateSimpleSprite(vh, false);
        return;
    }
    m_defaultPath = false;
    const glm::vec4 outer = s.outerUV(), inner = s.innerUV();
    const engine::ui::Rect r = GetPixelAdjustedRect();
    const float k = pixelsPerUnit();
    glm::vec4 b = s.border / k;
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = b[axis] + b[axis + 2];
        const float size = axis == 0 ? r.width : r.height;
        // Borders that do not fit are shrunk in proportion so that they meet instead of crossing.
        // Two borders of 30 in a width of 40 are scaled by 40/60 to 20 each, leaving a middle
        // column of zero width.
        if (sum != 0.f && sum > size) {
            b[axis] *= size / sum;
            b[axis + 2] *= size / sum;
        }
    }
    s_positions[0] = {s.padding.x / k, s.padding.y / k};
    s_positions[3] = {r.width - s.padding.z / k, r.height - s.padding.w / k};
    s_positions[1] = {b.x, b.y};
    s_positions[2] = {r.width - b.z, r.height - b.w};
    // The corners were computed from zero, so the rect's origin is added last.
    for (glm::vec2& p : s_positions) p += glm::vec2(r.x, r.y);
    s_uvs[0] = {outer.x, outer.y};
    s_uvs[1] = {inner.x, inner.y};
    s_uvs[2] = {inner.z, inner.w};
    s_uvs[3] = {outer.z, outer.w};
    const glm::u8vec4 c = ToColor32(m_color);
    vh.Clear();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            // Each of the nine cells gets its own four vertices, 36 in total, so triangle indices
            // are offset by the count so far. The gradient is not applied here.
            const int n = vh.currentVertCount();
            AddSpriteVert(vh, {s_positions[x].x, s_positions[y].y}, c, {s_uvs[x].x, s_uvs[y].y});
            AddSpriteVert(vh, {s_positions[x].x, s_positions[y + 1].y}, c, {s_uvs[x].x, s_uvs[y + 1].y});
            AddSpriteVert(vh, {s_positions[x + 1].x, s_positions[y + 1].y}, c, {s_uvs[x + 1].x, s_uvs[y + 1].y});
            AddSpriteVert(vh, {s_positions[x + 1].x, s_positions[y].y}, c, {s_uvs[x + 1].x, s_uvs[y].y});
            vh.AddTriangle(n, n + 1, n + 2);
            vh.AddTriangle(n + 2, n + 3, n);
        }
}

void NimboImage::GenerateDefaultSprite(VertexHelper& vh)
{
    m_defaultPath = true;
    const engine::ui::Rect r = GetPixelAdjustedRect();
    const glm::u8vec4 c = ToColor32(m_color);
    // UV1 stays zero because this layout has no room for the outline: the normal already holds
    // hue, saturation and value.
    const glm::vec4 uv1{0.f};
    const glm::vec3 normal{hueShift, saturation, value};
    const glm::vec4 tangent{grayscale, 0.f, 0.f, 0.f};
    vh.Clear();
    vh.AddVert({r.x, r.y, 0.f}, c, {0.f, 0.f, 0.f, 0.f}, uv1, normal, tangent);
    vh.AddVert({r.x, r.y + r.height, 0.f}, c, {0.f, 1.f, 0.f, 0.f}, uv1, normal, tangent);
    vh.AddVert({r.x + r.width, r.y + r.height, 0.f}, c, {1.f, 1.f, 0.f, 0.f}, uv1, normal, tangent);
    vh.AddVert({r.x + r.width, r.y, 0.f}, c, {1.f, 0.f, 0.f, 0.f}, uv1, normal, tangent);
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void NimboCanvasGroup::FindAllChildImages()
{
    // Takes a snapshot: images added later are reached only after another call.
    m_nimboImages = node()->GetComponentsInChildren<NimboImage>(true);
    m_filled = true;
}

void NimboCanvasGroup::UpdateAspect()
{
    // Does nothing until the images have been collected, or while this node has no parent.
    if (!m_filled || !node()->parent()) return;
    for (NimboImage* img : m_nimboImages) {
        if (!img->IsAlive()) continue;
        img->outlineColor = outlineColor;
        img->hueShift = hueShift;
        img->saturation = saturation;
        img->value = value;
        img->grayscale = grayscale;
        img->UpdateVerteces();
    }
}

} // namespace Nimbo::UI
