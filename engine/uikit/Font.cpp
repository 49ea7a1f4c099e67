/*
 * Turns the font file into glyph metrics and one-channel distance images held in the shared glyph
 * atlas. Construction measures a fixed character set, reserves an atlas cell for each glyph with
 * an outline, and sorts the glyphs so lookups can search by halves. Pixels arrive later: Ensure
 * writes a glyph's image into its cell, taking a result baked ahead when there is one and baking
 * on the spot otherwise. So a glyph from Get has to go through Ensure before its UV rectangle
 * shows anything. Rasterize bypasses the atlas and returns plain coverage at a requested height.
 */
#include "engine/uikit/Font.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/FontFile.h"
#include "engine/gfx/Graphics.h"
#include "engine/uikit/UiAtlas.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine::ui {

namespace {
std::vector<char32_t> Charset()
{
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (char32_t c = 0xA1; c <= 0xFF; ++c) cps.push_back(c);
    // U+FFFD is included because Get falls back to it for characters outside this set.
    for (char32_t c : {U'\u20AC', U'\u2026', U'\u2022', U'\u2019', U'\u201C', U'\u201D', U'\u2013', U'\uFFFD'}) cps.push_back(c);
    return cps;
}

// The glyph's distance image as the glyph atlas takes it (one channel);
// empty when the font has no image for it.
std::vector<uint8_t> BakeDistanceImage(const stbtt_fontinfo& info, float scale, char32_t codepoint, int gw, int gh)
{
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline sits at 128 and the value drops by 128 / kSdfPadding per pixel, so it reaches 0
    // exactly kSdfPadding pixels outside, at the border of the padded image.
    unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(codepoint), Font::kSdfPadding, 128,
                                               128.f / Font::kSdfPadding, &w, &h, &xoff, &yoff);
    if (!sdf) return {};
    std::vector<uint8_t> px(static_cast<size_t>(gw * gh), 0);
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x)
            px[static_cast<size_t>(y * gw + x)] = (x < w && y < h) ? sdf[y * w + x] : 0;
    stbtt_FreeSDF(sdf, nullptr);
    return px;
}
} // namespace

struct Font::Impl {
    // info points into these bytes, so they must stay unchanged for as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font& Font::Default()
{
    static Font font;
    return font;
}

Font::~Font() = default;

Font::Font()
{
    auto impl = std::make_shared<Impl>();
    impl->data = gfx::LoadFontFile();
    const bool read = !impl->data.empty() &&
        stbtt_InitFont(&impl->info, impl->data.data(), stbtt_GetFontOffsetForIndex(impl->data.data(), 0));
    m_impl = impl;
    if (!read) {
        Log::Warning(std::string("UI font not found: ") + gfx::kFontPath);
        Glyph g;
        g.advance = kBakedSize * 0.5f;
        m_glyphs.push_back(g);
        m_ascent = kBakedSize * 0.8f;
        m_descent = -kBakedSize * 0.2f;
        return;
    }
    m_loaded = true;
    m_scale = stbtt_ScaleForPixelHeight(&m_impl->info, kBakedSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&m_impl->info, &ascent, &descent, &gap);
    m_ascent = static_cast<float>(ascent) * m_scale;
    m_descent = static_cast<float>(descent) * m_scale;
    m_lineGap = static_cast<float>(gap) * m_scale;
    UiAtlas& atlas = UiAtlas::Get();
    for (char32_t cp : Charset()) {
        const int index = stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(cp));
        // Index 0 means the font lacks the character. Space is kept regardless, so a loaded font
        // also has at least one glyph.
        if (index == 0 && cp != U' ') continue;
        Glyph g;
        g.codepoint = cp;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&m_impl->info, index, &advance, &lsb);
        g.advance = static_cast<float>(advance) * m_scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&m_impl->info, index, m_scale, m_scale, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0) {
            const int w = x1 - x0 + kSdfPadding * 2, h = y1 - y0 + kSdfPadding * 2;
            const glm::ivec2 at = atlas.ReserveGlyph(w, h);
            if (at.x >= 0) {
                g.atlasX = at.x;
                g.atlasY = at.y;
                g.size = {static_cast<float>(w), static_cast<float>(h)};
                // The offset moves out by the padding that enlarged the cell, which keeps the
                // outline itself in place.
                g.offset = {static_cast<float>(x0 - kSdfPadding), static_cast<float>(y0 - kSdfPadding)};
            }
        }
        m_glyphs.push_back(g);
    }
    // Has and Get use lower_bound, and Charset is not in order (U+2026 comes before U+2022).
    std::sort(m_glyphs.begin(), m_glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    // Frames will be drawn: bake every glyph ahead, the common ones first.
    if (!gfx::Graphics::isInitialized()) return;
    for (Glyph& g : m_glyphs) {
        if (g.atlasX < 0) continue;
        const int gw = static_cast<int>(g.size.x), gh = static_cast<int>(g.size.y);
        // The task captures copies and a share of impl, so it depends on neither the Font nor the
        // glyph's address.
        g.bakedAhead = Deferred<std::vector<uint8_t>>::Start(
            [impl, scale = m_scale, cp = g.codepoint, gw, gh] { return BakeDistanceImage(impl->info, scale, cp, gw, gh); });
    }
}

bool Font::Has(char32_t codepoint) const
{
    auto it = std::lower_bound(m_glyphs.begin(), m_glyphs.end(), codepoint,
                               [](const Glyph& g, char32_t c) { return g.codepoint < c; });
    return it != m_glyphs.end() && it->codepoint == codepoint;
}

const Font::Glyph& Font::Get(char32_t codepoint) const
{
    auto find = [&](char32_t c) {
        auto it = std::lower_bound(m_glyphs.begin(), m_glyphs.end(), c,
                                   [](const Glyph& g, char32_t x) { return g.codepoint < x; });
        return it != m_glyphs.end() && it->codepoint == c ? &*it : nullptr;
    };
    if (const Glyph* g = find(codepoint)) return *g;
    if (const Glyph* g = find(U'\uFFFD')) return *g;
    return m_glyphs.front();
}

float Font::Kerning(char32_t a, char32_t b) const
{
    // The result is in pixels at kBakedSize, like the advances.
    if (!m_loaded) return 0.f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&m_impl->info, static_cast<int>(a), static_cast<int>(b))) * m_scale;
}

void Font::Ensure(const Glyph& glyph) const
{
    if (glyph.baked || glyph.atlasX < 0 || !m_loaded) return;
    // Set before the outcome is known, so a glyph with no image is not baked again on every call.
    glyph.baked = true;
    const int gw = static_cast<int>(glyph.size.x), gh = static_cast<int>(glyph.size.y);
    if (glyph.bakedAhead.valid()) {
        const std::vector<uint8_t>& px = glyph.bakedAhead.Get();
        if (!px.empty()) UiAtlas::Get().WriteGlyph(glyph.atlasX, glyph.atlasY, gw, gh, px.data());
        // Dropped only after WriteGlyph, because px may refer to storage held here.
        glyph.bakedAhead = {};
        return;
    }
    const std::vector<uint8_t> px = BakeDistanceImage(m_impl->info, m_scale, glyph.codepoint, gw, gh);
    if (!px.empty()) UiAtlas::Get().WriteGlyph(glyph.atlasX, glyph.atlasY, gw, gh, px.data());
}

glm::vec4 Font::UV(const Glyph& glyph) const
{
    // Atlas rows count from the top while V counts upwards, so the result is left, bottom, right,
    // top. A glyph at row 0 covering a quarter of the height gets V from 0.75 to 1.
    const float W = static_cast<float>(UiAtlas::kGlyphWidth), H = static_cast<float>(UiAtlas::kGlyphHeight);
    return {static_cast<float>(glyph.atlasX) / W, 1.f - (static_cast<float>(glyph.atlasY) + glyph.size.y) / H,
            (static_cast<float>(glyph.atlasX) + glyph.size.x) / W, 1.f - static_cast<float>(glyph.atlasY) / H};
}

Font::Bitmap Font::Rasterize(char32_t codepoint, float pixelHeight) const
{
    Bitmap b;
    // Unlike Get, a missing character yields an empty bitmap, not a replacement glyph.
    if (!m_loaded || stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(codepoint)) == 0) return b;
    const float scale = stbtt_ScaleForPixelHeight(&m_impl->info, pixelHeight);
    unsigned char* px = stbtt_GetCodepointBitmap(&m_impl->info, scale, scale, static_cast<int>(codepoint), &b.width,
                                                 &b.height, &b.xoff, &b.yoff);
    if (!px) return b;
    b.coverage.assign(px, px + static_cast<size_t>(b.width * b.height));
    stbtt_FreeBitmap(px, nullptr);
    return b;
}

} // namespace engine::ui
