/*
 * Rasterises shapes on the CPU by asking a distance function for its value at each pixel centre
 * and turning that into coverage. The shape functions return distances that callers combine into
 * one Sdf; the painting methods run it over the whole canvas and pass the result to Blend, the one
 * place where pixels change. Later calls land on top of earlier ones, so paint from back to front
 * and call WriteTo last.
 */
#include "game/content/ui/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/uikit/Font.h"

namespace Nimbo::Content {

namespace shape {
float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius)
{
    // half includes the rounding, so the radius may not exceed the shorter half side. With half 20
    // by 20, radius 5 and a point 30 to the right of the centre, q is (15, -15) and the distance
    // is 15 - 5 = 10.
    radius = std::min(radius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth)
{
    const glm::vec2 pa = p - a, ba = b - a;
    // h is the nearest position along the segment, 0 at a and 1 at b. The floor on the divisor
    // keeps a zero-length segment from dividing by zero; it becomes a disc.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.f, 1.f);
    return glm::length(pa - ba * h) - halfWidth;
}

float Polygon(glm::vec2 p, std::span<const glm::vec2> v)
{
    // Needs at least one point. Distances stay squared until the single square root at the end.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        // Even-odd test: each edge crossed to the right of p flips inside. The first condition
        // also rejects horizontal edges, so the division never sees zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.f : 1.f) * std::sqrt(d);
}

float Ring(float d, float halfWidth) { return std::abs(d) - halfWidth; }

float Arc(glm::vec2 p, glm::vec2 c, float r, float a0, float a1, float halfWidth)
{
    const glm::vec2 q = p - c;
    float a = std::atan2(q.y, q.x);
    auto wrap = [](float x) {
        const float tau = 2.f * std::numbers::pi_v<float>;
        x = std::fmod(x, tau);
        return x < 0.f ? x + tau : x;
    };
    // Angles are measured from a0, so an arc may cross zero: from -0.9 to 0.9 the span is 1.8, and
    // a point at angle 0 measures 0.9 and is within. Keep the span under a full turn, which would
    // wrap to 0. Outside the span the nearer end gives a round cap.
    if (wrap(a - a0) <= wrap(a1 - a0)) return std::abs(glm::length(q) - r) - halfWidth;
    const glm::vec2 e0 = c + r * glm::vec2(std::cos(a0), std::sin(a0));
    const glm::vec2 e1 = c + r * glm::vec2(std::cos(a1), std::sin(a1));
    return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
}
} // namespace shape

ShapePainter::ShapePainter(int width, int height) : m_w(width), m_h(height), m_px(static_cast<size_t>(width * height), glm::vec4(0.f)) {}

void ShapePainter::Blend(int x, int y, glm::vec4 c, float coverage)
{
    if (coverage <= 0.f || x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    const float a = c.a * coverage;
    glm::vec4& d = m_px[static_cast<size_t>(y * m_w + x)];
    // Premultiplied "over": white at half coverage on a clear pixel stores 0.5 in all four
    // channels.
    d = glm::vec4(glm::vec3(c) * a, a) + d * (1.f - a);
}

void ShapePainter::Fill(const Sdf& sdf, glm::vec4 color, float softness)
{
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            const float d = sdf({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The ramp is softness pixels wide and centred on the edge: at softness 1, distances
            // -0.5, 0 and 0.5 give 1, 0.5 and 0. Softness must not be zero.
            Blend(x, y, color, std::clamp(0.5f - d / softness, 0.f, 1.f));
        }
}

void ShapePainter::Shadow(const Sdf& sdf, glm::vec2 offset, float blur, float alpha)
{
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            // Moving the sample point back by the offset moves the shadow forward by it, so a
            // negative y drops it lower.
            const float d = sdf(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - offset);
            const float t = std::clamp(0.5f - d / blur, 0.f, 1.f);
            Blend(x, y, {0.f, 0.f, 0.f, alpha}, t * t * (3.f - 2.f * t));
        }
}

void ShapePainter::Outlined(const Sdf& sdf, glm::vec4 fill, glm::vec4 outline, float width)
{
    // The grown shape goes first and the fill covers its middle, so a translucent fill lets the
    // outline colour show through.
    Fill([&](glm::vec2 p) { return sdf(p) - width; }, outline);
    Fill(sdf, fill);
}

void ShapePainter::Gradient(const Sdf& sdf, glm::vec4 bottom, glm::vec4 top)
{
    for (int y = 0; y < m_h; ++y) {
        // The blend spans the canvas height, not the shape's; the max guards a canvas one row
        // high.
        const glm::vec4 c = bottom + (top - bottom) * (static_cast<float>(y) / static_cast<float>(std::max(1, m_h - 1)));
        for (int x = 0; x < m_w; ++x) {
            const float d = sdf({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            Blend(x, y, c, std::clamp(0.5f - d, 0.f, 1.f));
        }
    }
}

void ShapePainter::Glyph(char32_t codepoint, glm::vec2 c, float size, glm::vec4 color, float outline, glm::vec4 outlineColor)
{
    // Cap height of the font is about 0.73 of its pixel height.
    const engine::ui::Font::Bitmap b = engine::ui::Font::Default().Rasterize(codepoint, size / 0.73f);
    if (b.coverage.empty()) return;
    const int ox = static_cast<int>(std::lround(c.x - static_cast<float>(b.width) * 0.5f));
    const int oyTop = static_cast<int>(std::lround(c.y + static_cast<float>(b.height) * 0.5f));
    auto stamp = [&](int dx, int dy, glm::vec4 col) {
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                const float cov = static_cast<float>(b.coverage[static_cast<size_t>(y * b.width + x)]) / 255.f;
                // Bitmap rows run down while the canvas runs up, hence the subtraction. Blend
                // drops whatever falls off the canvas.
                Blend(ox + x + dx, oyTop - 1 - y + dy, col, cov);
            }
    };
    // The outline is 16 shifted copies around a circle, stamped before the glyph so that it ends
    // up on top.
    if (outline > 0.f) {
        const int steps = 16;
        for (int i = 0; i < steps; ++i) {
            const float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / steps;
            stamp(static_cast<int>(std::lround(std::cos(a) * outline)), static_cast<int>(std::lround(std::sin(a) * outline)), outlineColor);
        }
    }
    stamp(0, 0, color);
}

void ShapePainter::WriteTo(std::span<uint8_t> rgba) const
{
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            const glm::vec4 p = m_px[static_cast<size_t>(y * m_w + x)];
            const float a = std::clamp(p.a, 0.f, 1.f);
            // Undoes the premultiplication; clear pixels would divide by zero, so they become
            // white with zero alpha.
            const glm::vec3 c = a > 0.f ? glm::clamp(glm::vec3(p) / a, 0.f, 1.f) : glm::vec3(1.f);
            uint8_t* o = &rgba[static_cast<size_t>(((m_h - 1 - y) * m_w + x) * 4)];
            o[0] = static_cast<uint8_t>(std::lround(c.r * 255.f));
            o[1] = static_cast<uint8_t>(std::lround(c.g * 255.f));
            o[2] = static_cast<uint8_t>(std::lround(c.b * 255.f));
            o[3] = static_cast<uint8_t>(std::lround(a * 255.f));
        }
}

} // namespace Nimbo::Content
