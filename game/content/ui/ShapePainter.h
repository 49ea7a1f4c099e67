#pragma once
// ShapePainter: draws the generated UI sprites from signed distances
// (negative inside, in pixels), each filled with one-pixel anti-aliasing
// and composited over what is already there. Glyphs of the UI font can be
// stamped too.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Nimbo::Content {

using Sdf = std::function<float(glm::vec2)>;

namespace shape {
float Circle(glm::vec2 p, glm::vec2 c, float r);
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
// A closed polygon (any winding, may be concave).
float Polygon(glm::vec2 p, std::span<const glm::vec2> points);
float Ring(float d, float halfWidth);
// A ring arc of radius r between angles a0 and a1 (radians, counter-clockwise).
float Arc(glm::vec2 p, glm::vec2 c, float r, float a0, float a1, float halfWidth);
} // namespace shape

class ShapePainter {
public:
    ShapePainter(int width, int height);

    // y runs up (0 at the bottom), like the UI.
    void Fill(const Sdf& sdf, glm::vec4 color, float softness = 1.f);
    // A soft drop shadow of the shape.
    void Shadow(const Sdf& sdf, glm::vec2 offset, float blur, float alpha);
    // The shape filled, with an outline of the given width around it.
    void Outlined(const Sdf& sdf, glm::vec4 fill, glm::vec4 outline, float width);
    // A vertical gradient from bottom to top, inside the shape.
    void Gradient(const Sdf& sdf, glm::vec4 bottom, glm::vec4 top);
    // A glyph of the UI font centred at c, cap height about `size`.
    void Glyph(char32_t codepoint, glm::vec2 c, float size, glm::vec4 color, float outline = 0.f,
               glm::vec4 outlineColor = glm::vec4(0.f));

    // Straight-alpha RGBA8, rows top to bottom.
    void WriteTo(std::span<uint8_t> rgba) const;

private:
    void Blend(int x, int y, glm::vec4 c, float coverage);
    int m_w, m_h;
    std::vector<glm::vec4> m_px; // premultiplied
};

} // namespace Nimbo::Content
