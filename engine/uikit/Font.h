#pragma once
// Font: the UI font (DejaVu Sans Bold). Metrics are read at start-up; each
// glyph's signed-distance image is baked into the UI glyph atlas the first time a
// text using it is drawn (with a renderer, baked ahead on start-up workers). Also rasterises plain glyph coverage, which the
// generated icons are drawn from.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Deferred.h"

namespace engine::ui {

class Font {
public:
    static constexpr float kBakedSize = 56.f; // glyph images are baked at this pixel height
    static constexpr int kSdfPadding = 7;     // distance range in baked pixels

    struct Glyph {
        char32_t codepoint = 0;
        float advance = 0.f;      // baked pixels
        glm::vec2 offset{0.f};    // pen on the baseline to the image's top-left, y down
        glm::vec2 size{0.f};      // image size, baked pixels
        int atlasX = -1, atlasY = -1;
        mutable bool baked = false;
        mutable Deferred<std::vector<uint8_t>> bakedAhead;
    };

    static Font& Default();
    ~Font();

    bool loaded() const { return m_loaded; }
    // The glyph, or the replacement glyph for one the font lacks.
    const Glyph& Get(char32_t codepoint) const;
    bool Has(char32_t codepoint) const;
    float Kerning(char32_t a, char32_t b) const;
    // In baked pixels.
    float ascent() const { return m_ascent; }
    float descent() const { return m_descent; }
    float lineHeight() const { return m_ascent - m_descent + m_lineGap; }

    // Bakes the glyph's distance image into the atlas if not done yet.
    void Ensure(const Glyph& glyph) const;
    // The glyph's UV rectangle (u0, v0, u1, v1, v up) in the atlas.
    glm::vec4 UV(const Glyph& glyph) const;

    // 8-bit coverage of a glyph at a pixel height; empty when missing.
    struct Bitmap {
        int width = 0, height = 0, xoff = 0, yoff = 0;
        std::vector<uint8_t> coverage;
    };
    Bitmap Rasterize(char32_t codepoint, float pixelHeight) const;

private:
    Font();
    struct Impl;
    std::shared_ptr<const Impl> m_impl; // shared with the workers baking ahead
    std::vector<Glyph> m_glyphs;
    bool m_loaded = false;
    float m_ascent = 0.f, m_descent = 0.f, m_lineGap = 0.f;
    float m_scale = 1.f;
};

} // namespace engine::ui
