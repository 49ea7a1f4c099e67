#pragma once
// Text: a label drawn from the font's distance-field glyphs. Rich text is
// the small subset the game writes: <size=N> (canvas units), <size=N%>
// (of the base size), </size>, <br> and line breaks; any other tag shows as
// written. Words wrap at the rectangle's width; auto-size picks the largest
// size between the minimum and maximum that fits the rectangle.

#include <string>
#include <string_view>
#include <vector>

#include "engine/uikit/Graphic.h"

namespace engine::ui {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
public:
    const std::string& text() const { return m_text; }
    void text(std::string value);
    // The same, copied into the text's own storage: no allocation once it has the room.
    void assignText(std::string_view value);
    float fontSize() const { return m_fontSize; }
    void fontSize(float v) { m_fontSize = v; SetVerticesDirty(); }
    bool enableAutoSizing() const { return m_autoSize; }
    void enableAutoSizing(bool v) { m_autoSize = v; SetVerticesDirty(); }
    float fontSizeMin() const { return m_sizeMin; }
    void fontSizeMin(float v) { m_sizeMin = v; SetVerticesDirty(); }
    float fontSizeMax() const { return m_sizeMax; }
    void fontSizeMax(float v) { m_sizeMax = v; SetVerticesDirty(); }
    TextAlignment alignment() const { return m_alignment; }
    void alignment(TextAlignment a) { m_alignment = a; SetVerticesDirty(); }
    bool enableWordWrapping() const { return m_wrap; }
    void enableWordWrapping(bool v) { m_wrap = v; SetVerticesDirty(); }
    bool richText() const { return m_rich; }
    void richText(bool v)
    {
        m_rich = v;
        ++m_textStamp;
        SetVerticesDirty();
    }
    // Extra space between lines, in fractions of the line's size.
    float lineSpacing() const { return m_lineSpacing; }
    void lineSpacing(float v) { m_lineSpacing = v; SetVerticesDirty(); }
    // In distance units of the glyph images, 0 (none) to 0.5.
    float outlineWidth() const { return m_outlineWidth; }
    void outlineWidth(float v) { m_outlineWidth = v; }
    const glm::vec4& outlineColor() const { return m_outlineColor; }
    void outlineColor(const glm::vec4& c) { m_outlineColor = c; }

    // The size the last layout used (auto-size result).
    float fontSizeUsed();
    // Unwrapped size of the text at its base (or maximum auto) size.
    glm::vec2 preferredSize() const;
    // Size of the text wrapped (when it wraps) at a width, at its base size.
    glm::vec2 sizeWithin(float width) const;
    // Number of glyphs drawn by the last layout (spaces excluded).
    int visibleGlyphCount();
    // The block of lines the last layout filled, in canvas units: more than
    // the rectangle when the text spills out of it.
    glm::vec2 laidOutSize();
    // Whether the last layout had to break a word across lines.
    bool splitsAWord();

    bool drawsText() const override { return true; }
    gfx::SdfStyle sdfStyle() const override;
    void PrepareDraw() override;

    struct Char {
        char32_t codepoint;
        float size; // canvas units
    };
    // The characters the rich text shows, each with its size; a line break is '\n'.
    static std::vector<Char> Parse(const std::string& text, float baseSize, bool rich);
    // The same into out (cleared first): a counting label is parsed every frame.
    static void Parse(const std::string& text, float baseSize, bool rich, std::vector<Char>& out);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    struct Placed {
        char32_t codepoint;
        float size, x, baseline;
    };
    struct Line {
        size_t first = 0, count = 0;
        float width = 0.f, maxSize = 0.f;
    };
    // Lays the characters out at a base size; returns the block's size.
    glm::vec2 Layout(float baseSize, float maxWidth, std::vector<Placed>* placed, std::vector<Line>* lines) const;
    float FitSize(const Rect& r) const;
    // The parsed characters at a base size, kept until the text changes.
    const std::vector<Char>& Chars(float baseSize) const;

    std::string m_text;
    float m_fontSize = 36.f;
    bool m_autoSize = false;
    float m_sizeMin = 18.f, m_sizeMax = 72.f;
    TextAlignment m_alignment = TextAlignment::TopLeft;
    bool m_wrap = true;
    bool m_rich = true;
    float m_lineSpacing = 0.f;
    float m_outlineWidth = 0.f;
    glm::vec4 m_outlineColor{0.f, 0.f, 0.f, 1.f};
    float m_usedSize = 36.f;
    int m_glyphCount = 0;
    glm::vec2 m_block{0.f};
    bool m_splitWord = false;
    mutable bool m_layoutSplitWord = false;
    struct Parsed {
        std::vector<Char> chars;
        float baseSize = 0.f;
        unsigned stamp = 0; // of the text it was parsed from; 0 = never
    };
    unsigned m_textStamp = 1; // changes with the text and the rich flag
    mutable Parsed m_parsed[2];
    mutable int m_nextParsed = 0;
    mutable glm::vec2 m_preferred{0.f};
    mutable float m_preferredFor = 0.f;
    mutable unsigned m_preferredStamp = 0;
    // Layout's working lists, kept so a layout allocates only when a text grows.
    mutable std::vector<Placed> m_scratchPlaced;
    mutable std::vector<Line> m_scratchLines;
};

} // namespace engine::ui
