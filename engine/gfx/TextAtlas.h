#pragma once
// TextAtlas: a signed-distance-field glyph atlas of the UI font (DejaVu Sans
// Bold), baked once at start-up. World-space text (the floating money
// numbers) draws from it; distances in one channel (R8), 0.5 on the edge.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/gfx/Texture.h"

namespace engine::gfx {

class TextAtlas {
public:
    struct Glyph {
        char32_t codepoint = 0;
        glm::vec4 uv{0.f};      // u0, v0 (top), u1, v1 (bottom)
        glm::vec2 size{0.f};    // quad size in baked pixels
        glm::vec2 offset{0.f};  // from the pen on the baseline to the quad's top-left, y down
        float advance = 0.f;
    };

    static TextAtlas& Default();

    const Texture& texture() const { return *m_texture; }
    // Null for glyphs that were not baked.
    const Glyph* Find(char32_t codepoint) const;
    float bakedPixelHeight() const { return m_pixelHeight; }
    float ascent() const { return m_ascent; }
    // Width and height of one line of UTF-8 text, in baked pixels.
    glm::vec2 Measure(std::string_view utf8) const;
    // Decodes UTF-8 into out (cleared first, its room reused); invalid bytes become U+FFFD.
    static void Decode(std::string_view utf8, std::vector<char32_t>& out);
    // The code point starting at byte `i` (< size), moving `i` past it: decoding without a buffer.
    static char32_t DecodeNext(std::string_view utf8, size_t& i);

private:
    TextAtlas();
    std::unique_ptr<Texture> m_texture;
    std::vector<Glyph> m_glyphs;
    float m_pixelHeight = 48.f;
    float m_ascent = 0.f;
};

} // namespace engine::gfx
