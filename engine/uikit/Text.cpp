/*
 * Turns a string into positioned glyph quads: Parse expands tags into sized characters, Chars
 * caches them, Layout breaks them into lines and OnPopulateMesh emits the triangles. Changing the
 * text or the rich flag bumps m_textStamp, which retires both the parsed lists and the cached
 * preferred size. FitSize, preferredSize and sizeWithin measure through Layout too, overwriting
 * the same scratch lists and split-word flag. A mesh build must therefore choose its size first,
 * run its own Layout last and copy the results it keeps.
 */
#include "engine/uikit/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/gfx/TextAtlas.h"
#include "engine/uikit/Font.h"
#include "engine/core/FloatChars.h"

namespace engine::ui {

namespace {
// A "<size=...>" value: N or N%; false when it is neither.
bool ParseSize(std::string_view v, float base, float& out)
{
    const bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    float n = 0.f;
    auto [p, ec] = ParseFloat(v.data(), v.data() + v.size(), n);
    // The whole value must be consumed, so "40px" is refused. The limits apply to the number
    // before any percentage is taken.
    if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(n) || n < 0.f || n > 10000.f) return false;
    out = percent ? base * n / 100.f : n;
    return true;
}
} // namespace

void Text::text(std::string value)
{
    if (value == m_text) return;
    m_text = std::move(value);
    ++m_textStamp;
    SetVerticesDirty();
}

void Text::assignText(std::string_view value)
{
    if (value == m_text) return;
    m_text.assign(value);
    ++m_textStamp;
    SetVerticesDirty();
}

gfx::SdfStyle Text::sdfStyle() const
{
    gfx::SdfStyle s;
    s.outlineWidth = std::clamp(m_outlineWidth, 0.f, 0.5f);
    s.outlineColor = m_outlineColor;
    return s;
}

std::vector<Text::Char> Text::Parse(const std::string& text, float baseSize, bool rich)
{
    std::vector<Char> out;
    Parse(text, baseSize, rich, out);
    return out;
}

void Text::Parse(const std::string& text, float baseSize, bool rich, std::vector<Char>& out)
{
    // Scratch kept between calls (the UI runs on the main thread only).
    static std::vector<float> sizes;
    static std::vector<char32_t> cps;
    out.clear();
    // The bottom entry is the base size. It is never popped, even by a surplus closing tag, so
    // sizes.back() is valid throughout.
    sizes.assign(1, baseSize);
    gfx::TextAtlas::Decode(text, cps);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (rich && cps[i] == U'<') {
            // The closing bracket must come within 32 characters of the opening one; otherwise the
            // '<' falls through and shows as text.
            size_t end = i + 1;
            while (end < cps.size() && cps[end] != U'>' && end - i < 32) ++end;
            if (end < cps.size() && cps[end] == U'>') {
                std::string tag;
                for (size_t k = i + 1; k < end; ++k) tag.push_back(cps[k] < 128 ? static_cast<char>(cps[k]) : '?');
                float size = 0.f;
                // Percentages refer to the base size, not the enclosing tag: with base 40, a 50%
                // tag gives 20 even inside another 50% tag.
                if (tag.rfind("size=", 0) == 0 && ParseSize(std::string_view(tag).substr(5), sizes.front(), size)) {
                    sizes.push_back(size);
                    i = end;
                    continue;
                }
                if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                    i = end;
                    continue;
                }
                if (tag == "br") {
                    out.push_back({U'\n', sizes.back()});
                    i = end;
                    continue;
                }
            }
        }
        // Dropping carriage returns makes a CR LF pair a single line break.
        if (cps[i] == U'\r') continue;
        out.push_back({cps[i], sizes.back()});
    }
}

// Places characters along a moving pen, then makes a second pass for baselines, which need each
// line's final largest size. x is relative to the line's start; baseline is measured down from the
// block's top. Empty text still yields one line, with zero width and the base size's height.
glm::vec2 Text::Layout(float baseSize, float maxWidth, std::vector<Placed>* placed, std::vector<Line>* lines) const
{
    const Font& font = Font::Default();
    const std::vector<Char>& chars = Chars(baseSize);
    std::vector<Placed>& P = placed ? *placed : m_scratchPlaced;
    std::vector<Line>& L = lines ? *lines : m_scratchLines;
    P.clear();
    L.clear();
    L.push_back({});
    m_layoutSplitWord = false;
    float penX = 0.f;
    size_t lastSpace = SIZE_MAX; // index in P of the last space on this line
    auto advanceOf = [&](const Char& c, char32_t prev) {
        const float k = c.size / Font::kBakedSize;
        return font.Get(c.codepoint).advance * k + (prev ? font.Kerning(prev, c.codepoint) * k : 0.f);
    };
    char32_t prev = 0;
    for (const Char& c : chars) {
        Line& line = L.back();
        if (c.codepoint == U'\n') {
            // The break itself is not placed in P, so its size is recorded here to give a blank
            // line its height.
            line.maxSize = std::max(line.maxSize, c.size);
            L.push_back({P.size(), 0, 0.f, 0.f});
            penX = 0.f;
            lastSpace = SIZE_MAX;
            prev = 0;
            continue;
        }
        const float adv = advanceOf(c, prev);
        // A space never triggers a wrap; it hangs past the edge. The count check keeps an
        // over-wide first character from leaving an empty line before it.
        if (m_wrap && penX + adv > maxWidth && line.count > 0 && c.codepoint != U' ') {
            // Break after the last space, or before this character.
            size_t breakAt = lastSpace != SIZE_MAX ? lastSpace + 1 : P.size();
            m_layoutSplitWord = m_layoutSplitWord || lastSpace == SIZE_MAX;
            // With advances of 10 and a limit of 45, "ab cd" overflows at d: breakAt is 3, shift
            // is 30, c moves to x 0 and d lands at 10. The first line keeps 3 characters.
            Line next{breakAt, 0, 0.f, 0.f};
            const float shift = breakAt < P.size() ? P[breakAt].x : penX;
            for (size_t k = breakAt; k < P.size(); ++k) P[k].x -= shift;
            // Must be written before the push_back below, which may reallocate L and invalidate
            // this reference.
            line.count = breakAt - line.first;
            next.count = P.size() - breakAt;
            L.push_back(next);
            penX -= shift;
            lastSpace = SIZE_MAX;
        }
        Line& cur = L.back();
        if (c.codepoint == U' ') lastSpace = P.size();
        P.push_back({c.codepoint, c.size, penX, 0.f});
        ++cur.count;
        penX += adv;
        prev = c.codepoint;
    }
    // Widths (trailing spaces excluded), heights and baselines.
    float height = 0.f, width = 0.f;
    const float lineFactor = font.lineHeight() / Font::kBakedSize;
    const float ascentFactor = font.ascent() / Font::kBakedSize;
    for (size_t li = 0; li < L.size(); ++li) {
        Line& line = L[li];
        float w = 0.f;
        for (size_t k = line.first; k < line.first + line.count; ++k) {
            const Placed& p = P[k];
            line.maxSize = std::max(line.maxSize, p.size);
            if (p.codepoint != U' ')
                w = std::max(w, p.x + font.Get(p.codepoint).advance * p.size / Font::kBakedSize);
        }
        if (line.maxSize <= 0.f) line.maxSize = baseSize;
        line.width = w;
        const float baseline = height + line.maxSize * ascentFactor;
        for (size_t k = line.first; k < line.first + line.count; ++k) P[k].baseline = baseline;
        // Spacing follows each line but the last: two lines of size 40 with a factor of 1.2 and
        // spacing 0.5 take 68 + 48 = 116.
        height += line.maxSize * (lineFactor + (li + 1 < L.size() ? m_lineSpacing : 0.f));
        width = std::max(width, w);
    }
    return {width, height};
}

float Text::FitSize(const Rect& r) const
{
    if (!m_autoSize) return m_fontSize;
    float lo = std::min(m_sizeMin, m_sizeMax), hi = std::max(m_sizeMin, m_sizeMax);
    auto fits = [&](float s) {
        const glm::vec2 size = Layout(s, r.width, nullptr, nullptr);
        return size.x <= r.width + 0.01f && size.y <= r.height + 0.01f;
    };
    if (fits(hi)) return hi;
    // hi is always a size that failed, lo the best candidate. From 18 to 72 the gap drops under
    // 0.25 after 8 halvings. If no tried size fits, lo is still the minimum, and the text spills
    // out.
    for (int i = 0; i < 12 && hi - lo > 0.25f; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (fits(mid)) lo = mid;
        else hi = mid;
    }
    // Rounds down to a quarter unit, 30.6 to 30.5, so the result does not exceed the size found.
    return std::floor(lo * 4.f) / 4.f;
}

float Text::fontSizeUsed()
{
    mesh();
    return m_usedSize;
}

int Text::visibleGlyphCount()
{
    mesh();
    return m_glyphCount;
}

glm::vec2 Text::laidOutSize()
{
    mesh();
    return m_block;
}

bool Text::splitsAWord()
{
    mesh();
    return m_splitWord;
}

const std::vector<Text::Char>& Text::Chars(float baseSize) const
{
    // Labels are laid out every frame but change rarely: parse on a change
    // only. Two sizes are kept, since an auto-sized label is measured at its
    // largest size and drawn at its own.
    for (Parsed& p : m_parsed)
        if (p.stamp == m_textStamp && p.baseSize == baseSize) return p.chars;
    // The two slots are refilled in turn, so a returned reference holds only until its slot is
    // reused. Finish with one list before asking for further sizes.
    Parsed& slot = m_parsed[m_nextParsed];
    m_nextParsed = 1 - m_nextParsed;
    Parse(m_text, baseSize, m_rich, slot.chars);
    slot.baseSize = baseSize;
    slot.stamp = m_textStamp;
    return slot.chars;
}

glm::vec2 Text::preferredSize() const
{
    const float base = m_autoSize ? m_sizeMax : m_fontSize;
    if (m_preferredStamp != m_textStamp || m_preferredFor != base) {
        m_preferred = Layout(base, 1e30f, nullptr, nullptr);
        m_preferredFor = base;
        m_preferredStamp = m_textStamp;
    }
    return m_preferred;
}

glm::vec2 Text::sizeWithin(float width) const
{
    return Layout(m_autoSize ? m_sizeMax : m_fontSize, m_wrap ? width : 1e30f, nullptr, nullptr);
}

void Text::PrepareDraw()
{
    const Font& font = Font::Default();
    // The base size changes only the characters' sizes, not which ones appear, so m_fontSize
    // serves here even for an auto-sized label.
    for (const Char& c : Chars(m_fontSize))
        if (c.codepoint != U'\n') font.Ensure(font.Get(c.codepoint));
}

void Text::OnPopulateMesh(VertexHelper& vh)
{
    const Font& font = Font::Default();
    const Rect r = GetPixelAdjustedRect();
    m_usedSize = FitSize(r);
    std::vector<Placed>& placed = m_scratchPlaced;
    std::vector<Line>& lines = m_scratchLines;
    const glm::vec2 block = Layout(m_usedSize, r.width, &placed, &lines);
    m_block = block;
    m_splitWord = m_layoutSplitWord;
    // The enum's order encodes a 3 by 3 grid: Right is 5, giving column 2 and row 1.
    const int a = static_cast<int>(m_alignment);
    const float hx = static_cast<float>(a % 3) * 0.5f; // 0 left, 0.5 centre, 1 right
    const int row = a / 3;                              // 0 top, 1 middle, 2 bottom
    // y grows upward, so this is the block's upper edge: a 40-high block centred in a 100-high
    // rectangle at y 0 starts at 70.
    const float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + block.y) * 0.5f : r.y + block.y;
    const glm::u8vec4 c = ToColor32(m_color);
    m_glyphCount = 0;
    for (const Line& line : lines) {
        const float ox = r.x + (r.width - line.width) * hx;
        for (size_t k = line.first; k < line.first + line.count; ++k) {
            const Placed& p = placed[k];
            const Font::Glyph& g = font.Get(p.codepoint);
            if (g.atlasX < 0) continue;
            const float s = p.size / Font::kBakedSize;
            const float x0 = ox + p.x + g.offset.x * s;
            const float y0 = top - p.baseline - g.offset.y * s; // glyph image top
            const float x1 = x0 + g.size.x * s, y1 = y0 - g.size.y * s;
            const glm::vec4 uv = font.UV(g);
            const int n = vh.currentVertCount();
            vh.AddVert({x0, y1, 0.f}, c, {uv.x, uv.y, 0.f, 0.f});
            vh.AddVert({x0, y0, 0.f}, c, {uv.x, uv.w, 0.f, 0.f});
            vh.AddVert({x1, y0, 0.f}, c, {uv.z, uv.w, 0.f, 0.f});
            vh.AddVert({x1, y1, 0.f}, c, {uv.z, uv.y, 0.f, 0.f});
            vh.AddTriangle(n, n + 1, n + 2);
            vh.AddTriangle(n + 2, n + 3, n);
            ++m_glyphCount;
        }
    }
}

} // namespace engine::ui
