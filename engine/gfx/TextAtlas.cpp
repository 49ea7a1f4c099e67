/*
 * Renders a fixed set of characters from one font into a single distance-field texture and answers
 * lookups and width queries on it. The constructor does all the rasterising; after that the glyph
 * list is only read. DecodeNext turns broken UTF-8 into U+FFFD, and Measure uses that same glyph
 * for characters the atlas lacks. If the font can't be loaded the list stays empty, so Find
 * returns null and Measure gives zero width.
 */
#include "engine/gfx/TextAtlas.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/FontFile.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine::gfx {

namespace {
constexpr int kAtlasSize = 512;
constexpr int kPadding = 6;
} // namespace

TextAtlas& TextAtlas::Default()
{
    static TextAtlas atlas;
    return atlas;
}

TextAtlas::TextAtlas()
{
    m_texture = std::make_unique<Texture>(kAtlasSize, kAtlasSize, TextureFilter::Linear, TextureWrap::Clamp, TextureFormat::R8);
    m_texture->label("text atlas");
    std::vector<unsigned char> font = LoadFontFile();
    stbtt_fontinfo info;
    // info keeps pointing into the font bytes, so the vector has to live as long as it does.
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        Log::Warning(std::string("World text font not found: ") + kFontPath);
        return;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, m_pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m_ascent = static_cast<float>(ascent) * scale;
    std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasSize * kAtlasSize), 0);
    std::vector<char32_t> codepoints;
    for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    // U+FFFD has to stay in this list, as Measure falls back to it.
    for (char32_t c : {U'\u20AC', U'\u00D7', U'\uFFFD'}) codepoints.push_back(c);
    int penX = 0, penY = 0, rowHeight = 0;
    for (char32_t cp : codepoints) {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The outline is stored as 128, about 0.5 when sampled, and falls by 128 / 6, about 21 a
        // pixel, to reach 0 at the padding's outer edge.
        unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), kPadding, 128, 128.f / kPadding, &w, &h, &xoff, &yoff);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &lsb);
        Glyph g;
        g.codepoint = cp;
        g.advance = static_cast<float>(advance) * scale;
        // A character without an outline, such as the space, has no bitmap but still gets an entry
        // for its advance.
        if (sdf) {
            // Glyphs fill rows from left to right: at penX 490 a 30 wide glyph would end at 520,
            // so it starts a new row. The one-texel gaps keep linear filtering from picking up a
            // neighbour.
            if (penX + w > kAtlasSize) {
                penX = 0;
                penY += rowHeight + 1;
                rowHeight = 0;
            }
            // A glyph that no longer fits is recorded with its advance but without a picture.
            if (penY + h <= kAtlasSize) {
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        pixels[static_cast<size_t>((penY + y) * kAtlasSize + penX + x)] = sdf[y * w + x];
                const float inv = 1.f / kAtlasSize;
                g.uv = {static_cast<float>(penX) * inv, static_cast<float>(penY) * inv, static_cast<float>(penX + w) * inv,
                        static_cast<float>(penY + h) * inv};
                g.size = {static_cast<float>(w), static_cast<float>(h)};
                g.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
                penX += w + 1;
                rowHeight = std::max(rowHeight, h);
            }
            stbtt_FreeSDF(sdf, nullptr);
        }
        m_glyphs.push_back(g);
    }
    m_texture->SetPixels(pixels.data());
}

// A linear search is enough for at most 98 glyphs.
const TextAtlas::Glyph* TextAtlas::Find(char32_t codepoint) const
{
    for (const Glyph& g : m_glyphs)
        if (g.codepoint == codepoint) return &g;
    return nullptr;
}

// Adds up advances without kerning or line breaks; a newline counts as a U+FFFD.
glm::vec2 TextAtlas::Measure(std::string_view utf8) const
{
    float w = 0.f;
    for (size_t i = 0; i < utf8.size();) {
        const Glyph* g = Find(DecodeNext(utf8, i));
        if (!g) g = Find(U'\uFFFD');
        if (g) w += g->advance;
    }
    return {w, m_pixelHeight};
}

// Needs i < s.size(). The lead byte's high bits give the length, and each further byte adds six
// bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
char32_t TextAtlas::DecodeNext(std::string_view s, size_t& i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        ok = (cc & 0xc0) == 0x80;
        cp = (cp << 6) | (cc & 0x3f);
    }
    // A broken sequence skips a single byte, so loops always advance and the next good character
    // survives: C3 41 gives U+FFFD, then A.
    i += ok ? static_cast<size_t>(len) : 1;
    return ok ? cp : U'\uFFFD';
}

void TextAtlas::Decode(std::string_view s, std::vector<char32_t>& out)
{
    out.clear();
    for (size_t i = 0; i < s.size();) out.push_back(DecodeNext(s, i));
}

} // namespace engine::gfx
