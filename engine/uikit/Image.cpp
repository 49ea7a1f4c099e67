/*
 * Builds the quad, nine-slice or partial-fill geometry of a UI sprite in the graphic's local
 * space. Setters that change what is drawn mark the mesh dirty, and OnPopulateMesh later picks a
 * builder by type. The builders take their rectangle from GetPixelAdjustedRect, directly or
 * through GetDrawingDimensions, and their UVs from the active sprite. Without a sprite they sample
 * the atlas's white sprite, which PrepareDraw must have put there before the draw.
 */
#include "engine/uikit/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/UiAtlas.h"

namespace engine::ui {

void Image::sprite(const Sprite* s)
{
    // Compares pointers, so editing the fields of the same Sprite object does not trigger a
    // rebuild. The sprite is not owned and must outlive its use here.
    if (s == m_sprite) return;
    m_sprite = s;
    SetVerticesDirty();
}

void Image::overrideSprite(const Sprite* s)
{
    if (s == m_override) return;
    m_override = s;
    SetVerticesDirty();
}

void Image::fillAmount(float v)
{
    // Clamped before the comparison, so passing 1.5 to an already full image rebuilds nothing.
    v = std::clamp(v, 0.f, 1.f);
    if (v == m_fillAmount) return;
    m_fillAmount = v;
    SetVerticesDirty();
}

// A missing sprite or canvas counts as 100, so with neither the result is just the multiplier.
// Sprite pixels divided by this value give canvas units: 200 pixels at a result of 2 cover 100
// units.
float Image::pixelsPerUnit() const
{
    const Sprite* s = activeSprite();
    const float spritePpu = s ? s->pixelsPerUnit : 100.f;
    const Canvas* c = canvas();
    const float refPpu = c ? c->referencePixelsPerUnit : 100.f;
    return spritePpu / refPpu * m_ppuMultiplier;
}

glm::vec2 Image::preferredSize() const
{
    const Sprite* s = activeSprite();
    if (!s) return {0.f, 0.f};
    return s->size() / pixelsPerUnit();
}

void Image::SetNativeSize()
{
    if (RectTransform* rt = rectTransform()) {
        // Collapsing the anchors to one point leaves them no span, so the size delta set next is
        // the whole size.
        rt->anchorMax(rt->anchorMin());
        rt->sizeDelta(preferredSize());
    }
}

void Image::PrepareDraw()
{
    const Sprite* s = activeSprite();
    UiAtlas::Get().Ensure(s ? *s : *UiAtlas::Get().white());
}

// Returns left, bottom, right, top. With the aspect kept, the side that is too long shrinks and
// the pivot decides where the freed space goes: a 100 x 50 sprite in a 100 x 100 rectangle becomes
// 50 high, and a pivot y of 0.5 raises its bottom by 25.
glm::vec4 Image::GetDrawingDimensions(bool shouldPreserveAspect) const
{
    const Sprite* s = activeSprite();
    const glm::vec4 padding = s ? s->padding : glm::vec4(0.f);
    const glm::vec2 size = s ? s->size() : glm::vec2(0.f);
    Rect r = GetPixelAdjustedRect();
    const float w = std::nearbyint(size.x), h = std::nearbyint(size.y);
    if (shouldPreserveAspect && size.x > 0.f && size.y > 0.f) {
        const glm::vec2 pivot = rectTransform()->pivot();
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.width / r.height;
        if (spriteRatio > rectRatio) {
            const float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        } else {
            const float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    if (w <= 0.f || h <= 0.f) return {r.x, r.y, r.x + r.width, r.y + r.height};
    // Padding is in sprite pixels, so it scales with the rectangle: 10 pixels of left padding on a
    // 100 pixel sprite drawn 200 wide move the left edge in by 20.
    return {r.x + r.width * padding.x / w, r.y + r.height * padding.y / h, r.x + r.width * (w - padding.z) / w,
            r.y + r.height * (h - padding.w) / h};
}

void Image::OnPopulateMesh(VertexHelper& vh)
{
    const Sprite* s = activeSprite();
    switch (m_type) {
    case Type::Simple: AddSimple(vh, m_preserveAspect); break;
    case Type::Sliced:
    case Type::Tiled:
        // AddSliced dereferences the sprite, so this check must come first. The fallback quad
        // ignores the aspect setting.
        if (s && s->hasBorder()) AddSliced(vh);
        else AddSimple(vh, false);
        break;
    case Type::Filled: AddFilled(vh); break;
    }
}

namespace {
// Without a sprite every vertex samples the middle of the white sprite, so
// filtering never reaches its transparent gutter.
glm::vec4 SpriteUV(const Sprite* s)
{
    if (s) return s->outerUV();
    const glm::vec4 w = UiAtlas::Get().white()->outerUV();
    const glm::vec2 mid{(w.x + w.z) * 0.5f, (w.y + w.w) * 0.5f};
    return {mid, mid};
}
} // namespace

void Image::AddSimple(VertexHelper& vh, bool preserve) const
{
    const glm::vec4 d = GetDrawingDimensions(preserve);
    const glm::vec4 uv = SpriteUV(activeSprite());
    const glm::u8vec4 c = ToColor32(m_color);
    vh.AddVert({d.x, d.y, 0.f}, c, {uv.x, uv.y, 0.f, 0.f});
    vh.AddVert({d.x, d.w, 0.f}, c, {uv.x, uv.w, 0.f, 0.f});
    vh.AddVert({d.z, d.w, 0.f}, c, {uv.z, uv.w, 0.f, 0.f});
    vh.AddVert({d.z, d.y, 0.f}, c, {uv.z, uv.y, 0.f, 0.f});
    // Indices count from 0, so the helper must be empty on entry.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Image::AddSliced(VertexHelper& vh) const
{
    const Sprite& s = *activeSprite();
    const glm::vec4 outer = s.outerUV(), inner = s.innerUV();
    const Rect r = GetPixelAdjustedRect();
    const float k = pixelsPerUnit();
    glm::vec4 b = s.border / k;
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = b[axis] + b[axis + 2];
        const float size = axis == 0 ? r.width : r.height;
        // Opposite borders that do not fit shrink in proportion instead of overlapping: 30 + 30 in
        // a width of 40 become 20 + 20.
        if (sum > size && sum != 0.f) {
            b[axis] *= size / sum;
            b[axis + 2] *= size / sum;
        }
    }
    const glm::vec2 p[4] = {{r.x + s.padding.x / k, r.y + s.padding.y / k}, {r.x + b.x, r.y + b.y},
                            {r.x + r.width - b.z, r.y + r.height - b.w},
                            {r.x + r.width - s.padding.z / k, r.y + r.height - s.padding.w / k}};
    const glm::vec2 t[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
    const glm::u8vec4 c = ToColor32(m_color);
    // The nine cells share the corners of a 4 x 4 grid: 16 vertices instead
    // of 36, the UI being sent to the GPU every frame.
    const int n = vh.currentVertCount();
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) vh.AddVert({p[x].x, p[y].y, 0.f}, c, {t[x].x, t[y].y, 0.f, 0.f});
    // Matches the order the vertices were added in, column by column with y running fastest.
    const auto at = [n](int x, int y) { return n + x * 4 + y; };
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!m_fillCenter && x == 1 && y == 1) continue;
            vh.AddTriangle(at(x, y), at(x, y + 1), at(x + 1, y + 1));
            vh.AddTriangle(at(x + 1, y + 1), at(x + 1, y), at(x, y));
        }
}

void Image::AddFilled(VertexHelper& vh) const
{
    if (m_fillAmount <= 0.f) return;
    const glm::vec4 d = GetDrawingDimensions(m_preserveAspect);
    const glm::vec4 uv = SpriteUV(activeSprite());
    const glm::u8vec4 c = ToColor32(m_color);
    // UVs follow the position within the full rectangle, so a partial fill crops the sprite rather
    // than squeezing it.
    auto uvAt = [&](glm::vec2 p) {
        const float fx = d.z > d.x ? (p.x - d.x) / (d.z - d.x) : 0.f;
        const float fy = d.w > d.y ? (p.y - d.y) / (d.w - d.y) : 0.f;
        return glm::vec4(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy, 0.f, 0.f);
    };
    auto add = [&](glm::vec2 p) { vh.AddVert({p.x, p.y, 0.f}, c, uvAt(p)); };
    if (m_fillMethod != FillMethod::Radial360) {
        glm::vec4 q = d;
        if (m_fillMethod == FillMethod::Horizontal) {
            const float w = (d.z - d.x) * m_fillAmount;
            // Origin 1 keeps the right part, any other value the left: at 0.25 of a width of 200,
            // the last or first 50 units.
            if (m_fillOrigin == 1) q.x = d.z - w;
            else q.z = d.x + w;
        } else {
            const float h = (d.w - d.y) * m_fillAmount;
            if (m_fillOrigin == 1) q.y = d.w - h;
            else q.w = d.y + h;
        }
        add({q.x, q.y});
        add({q.x, q.w});
        add({q.z, q.w});
        add({q.z, q.y});
        vh.AddTriangle(0, 1, 2);
        vh.AddTriangle(2, 3, 0);
        return;
    }
    // A fan from the centre along the rectangle's edge, from the origin's
    // direction through the filled angle.
    const glm::vec2 centre{(d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f};
    const glm::vec2 half{(d.z - d.x) * 0.5f, (d.w - d.y) * 0.5f};
    constexpr float kPi = std::numbers::pi_v<float>;
    const float startAngles[4] = {-kPi / 2.f, 0.f, kPi / 2.f, kPi}; // bottom, right, top, left
    const float start = startAngles[std::clamp(m_fillOrigin, 0, 3)];
    const float dir = m_fillClockwise ? -1.f : 1.f;
    const float sweep = m_fillAmount * 2.f * kPi;
    auto edge = [&](float a) {
        const glm::vec2 v{std::cos(a), std::sin(a)};
        // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer
        // hit lies on the outline. The huge value stands in for a side the ray runs parallel to,
        // avoiding a division by zero.
        const float sx = std::abs(v.x) > 1e-6f ? half.x / std::abs(v.x) : 1e30f;
        const float sy = std::abs(v.y) > 1e-6f ? half.y / std::abs(v.y) : 1e30f;
        return centre + v * std::min(sx, sy);
    };
    add(centre);
    add(edge(start));
    const float corners[4] = {kPi / 4.f, 3.f * kPi / 4.f, 5.f * kPi / 4.f, 7.f * kPi / 4.f};
    std::vector<float> steps;
    for (float cAngle : corners) {
        // Corners are crossed at the angle where the diagonal meets the edge.
        const glm::vec2 cv{cAngle < kPi / 2.f || cAngle > 3.f * kPi / 2.f ? half.x : -half.x,
                           cAngle < kPi ? half.y : -half.y};
        float a = std::atan2(cv.y, cv.x);
        float rel = (a - start) * dir;
        // Brings the angle into one turn measured from the start in the fill direction, so it
        // compares directly with the sweep.
        rel = std::fmod(rel, 2.f * kPi);
        if (rel < 0.f) rel += 2.f * kPi;
        // Strict bounds leave out a corner that coincides with the start or end point, as those
        // are added separately.
        if (rel > 0.f && rel < sweep) steps.push_back(rel);
    }
    // The fan needs its points in sweep order, while the corners are listed counter-clockwise from
    // the top right. A square filled clockwise from the bottom by 0.5 passes corners at 45 and 135
    // degrees, giving five vertices and three triangles.
    std::sort(steps.begin(), steps.end());
    for (float rel : steps) add(edge(start + dir * rel));
    add(edge(start + dir * sweep));
    const int last = vh.currentVertCount() - 1;
    for (int i = 1; i < last; ++i) vh.AddTriangle(0, i, i + 1);
}

const gfx::Texture* Image::mainTexture() const
{
    const Sprite* s = activeSprite();
    return s ? s->page : nullptr;
}

} // namespace engine::ui
