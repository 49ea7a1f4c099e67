/*
 * Checks the geometry UI graphics produce: filled and sliced images, text parsing and layout, and
 * the order in which the batch draws. Most tests change a property and read mesh() straight back,
 * without a frame in between; only the batching test needs Step, since draw calls exist once a
 * frame is drawn. Vertex positions are relative to the centre of the rectangle, so a 200-unit box
 * runs from -100 to 100. MeshArea turns a mesh into one number that can be compared with the
 * expected coverage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

using namespace engine::ui;

namespace {
class UikitMesh : public uitest::UiFixture {};

float MeshArea(const VertexHelper& vh)
{
    float area = 0.f;
    const auto& v = vh.vertices();
    const auto& idx = vh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the absolute cross product is the triangle's area in x and y whatever its winding.
        // Overlapping triangles count twice, so a mesh that covers a spot two times shows up as
        // too large.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

const Sprite* TestSprite(glm::vec4 border)
{
    // The name depends on border.x alone, so borders that differ only in the other components
    // would share one name. The callers here use 0 and 40.
    const std::string name = "Test/Sprite" + std::to_string(static_cast<int>(border.x));
    return UiAtlas::Get().AddSprite(name, 100, 100, border, {});
}
} // namespace

TEST_F(UikitMesh, RadialAndHorizontalFillCoverTheirShare)
{
    engine::Node* n = Box("Gauge", canvasNode, {0.f, 0.f}, {200.f, 200.f});
    auto* img = n->AddComponent<Image>();
    img->sprite(TestSprite(glm::vec4(0.f)));
    img->type(Image::Type::Filled);
    img->fillMethod(Image::FillMethod::Radial360);
    for (float amount : {0.1f, 0.25f, 0.6f, 1.f}) {
        img->fillAmount(amount);
        // A square's area does not grow linearly with the angle away from the axes;
        // at the quarter marks it does.
        if (amount == 0.25f || amount == 1.f) EXPECT_NEAR(MeshArea(img->mesh()), 40000.f * amount, 1.f) << amount;
        else EXPECT_GT(MeshArea(img->mesh()), 0.f);
    }
    img->fillAmount(0.f);
    EXPECT_TRUE(img->mesh().indices().empty());

    img->fillMethod(Image::FillMethod::Horizontal);
    img->fillAmount(0.3f);
    // 0.3 of the 200-unit width is 60, and 60 x 200 = 12000. The fill starts at the left edge, so
    // its right side is at -100 + 60 = -40.
    EXPECT_NEAR(MeshArea(img->mesh()), 12000.f, 0.5f);
    float maxX = -1e9f;
    for (const auto& v : img->mesh().vertices()) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, -100.f + 60.f, 0.01f);
}

TEST_F(UikitMesh, SlicedKeepsBordersAndShrinksThemWhenTooWide)
{
    engine::Node* n = Box("Panel", canvasNode, {0.f, 0.f}, {300.f, 100.f});
    auto* img = n->AddComponent<Image>();
    img->sprite(TestSprite({40.f, 40.f, 40.f, 40.f}));
    img->type(Image::Type::Sliced);
    EXPECT_EQ(img->mesh().vertices().size(), 16u) << "nine cells on a shared 4 x 4 grid";
    EXPECT_EQ(img->mesh().indices().size(), 54u);
    EXPECT_NEAR(MeshArea(img->mesh()), 30000.f, 0.5f);
    // Two borders of 40 need 80 units but only 50 are there, so each shrinks to 25. The columns
    // then lie at -25, 0, 0 and 25, which makes three distinct positions.
    Rt(n)->sizeDelta({50.f, 100.f});
    std::vector<float> xs;
    for (const auto& v : img->mesh().vertices()) xs.push_back(v.position.x);
    // unique merges only neighbouring values, so the positions have to be sorted first.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }), xs.end());
    EXPECT_EQ(xs.size(), 3u) << "two 25-unit border columns and an empty centre";
}

TEST_F(UikitMesh, RichTextSizesAndLineBreaks)
{
    const auto chars = Text::Parse("A<size=50%>b</size><size=20>c<br>d\n<i>", 40.f, true);
    // The nine are A, b, c, the break from the br tag, d, the newline, and the three characters of
    // the i tag. 50% of the base size 40 gives b its 20.
    ASSERT_EQ(chars.size(), 9u);
    EXPECT_FLOAT_EQ(chars[0].size, 40.f);
    EXPECT_FLOAT_EQ(chars[1].size, 20.f);
    EXPECT_FLOAT_EQ(chars[2].size, 20.f);
    EXPECT_EQ(chars[3].codepoint, U'\n');
    EXPECT_EQ(chars[5].codepoint, U'\n');
    EXPECT_EQ(chars[6].codepoint, U'<') << "tags outside the subset show as written";
    const auto plain = Text::Parse("<size=20>x", 40.f, false);
    // With rich text off, the nine characters of the tag stay as text beside the x. A size that is
    // no number does the same below, giving 10 + 1 = 11.
    EXPECT_EQ(plain.size(), 10u);
    const auto bad = Text::Parse("<size=abc>x", 40.f, true);
    EXPECT_EQ(bad.size(), 11u);
}

TEST_F(UikitMesh, AutoSizeWrapAndAlignment)
{
    engine::Node* n = Box("Label", canvasNode, {0.f, 0.f}, {400.f, 100.f});
    auto* text = n->AddComponent<Text>();
    text->text("LEVEL 12");
    text->enableAutoSizing(true);
    text->fontSizeMin(10.f);
    text->fontSizeMax(200.f);
    const float fitted = text->fontSizeUsed();
    EXPECT_GT(fitted, 40.f);
    EXPECT_LT(fitted, 200.f);
    Rt(n)->sizeDelta({200.f, 100.f});
    EXPECT_LT(text->fontSizeUsed(), fitted);
    // The space in the eight characters has no visible glyph.
    EXPECT_EQ(text->visibleGlyphCount(), 7);

    text->enableAutoSizing(false);
    text->fontSize(40.f);
    text->text("one two three four five");
    text->alignment(TextAlignment::Top);
    float top = -1e9f, bottom = 1e9f;
    for (const auto& v : text->mesh().vertices()) {
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
    }
    // The rectangle is 100 high, so its edges are at 50 and -50. Top alignment hangs the lines
    // from the upper edge and lets them run out past the lower one.
    EXPECT_LE(top, 50.f);
    EXPECT_LT(bottom, -50.f) << "wrapped into several lines below the rectangle's middle";
    text->alignment(TextAlignment::Bottom);
    // Bottom alignment stands the block on the lower edge instead, with half a unit of tolerance.
    for (const auto& v : text->mesh().vertices()) EXPECT_GE(v.position.y, -50.5f);
}

// What a layout check reads: the block the lines fill against the rectangle,
// and whether a word had to break.
TEST_F(UikitMesh, LaidOutBlockShowsTextSpillingOutOfItsRectangle)
{
    engine::Node* n = Box("Label", canvasNode, {0.f, 0.f}, {400.f, 60.f});
    auto* text = n->AddComponent<Text>();
    text->fontSize(40.f);
    // Wrapping trades width for height: the six words are too tall for 60 units when wrapped and
    // too wide for 400 when not. Only a single word wider than the line is split; an explicit line
    // break is not a split.
    struct Case {
        const char* text;
        bool wrap, fitsWidth, fitsHeight, splits;
    };
    const Case cases[] = {
        {"PLAY", true, true, true, false},
        {"one two three four five six", true, true, false, false},
        {"one two three four five six", false, false, true, false},
        {"UNBREAKABLEUNBREAKABLEWORD", true, true, false, true},
        {"line\nbreak", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text component serves every case, so wrapping is set again each time rather
        // than left over from the case before.
        text->enableWordWrapping(c.wrap);
        text->text(c.text);
        const glm::vec2 block = text->laidOutSize();
        EXPECT_EQ(block.x <= 400.f, c.fitsWidth) << block.x;
        EXPECT_EQ(block.y <= 60.f, c.fitsHeight) << block.y;
        EXPECT_EQ(text->splitsAWord(), c.splits);
    }
}

TEST_F(UikitMesh, BatchingReordersWithoutBreakingOverlaps)
{
    UiSystem::Get().SetDrawingForced(true);
    for (int i = 0; i < 6; ++i) {
        // The boxes are 300 apart and 200 high, so none overlaps another's label and all six
        // images can be drawn ahead of the labels.
        engine::Node* b = Box("B" + std::to_string(i), canvasNode, {0.f, -800.f + 300.f * static_cast<float>(i)}, {400.f, 200.f});
        b->AddComponent<Image>();
        engine::Node* label = engine::Node::Create("Label", b);
        Rt(label)->Stretch();
        auto* text = label->AddComponent<Text>();
        text->text("Play");
        text->alignment(TextAlignment::Center);
    }
    Step();
    const auto& batch = UiSystem::Get().batch();
    EXPECT_EQ(batch.drawCallCount(), 2) << "all images, then all labels";
    // An image over a label must stay above it: one more call.
    engine::Node* cover = Box("Cover", canvasNode, {0.f, -800.f}, {100.f, 100.f});
    // Cover comes last and lies over the first box's label. Merging it with the other images would
    // put it under that label, so it needs a draw call of its own.
    cover->AddComponent<Image>();
    Step();
    EXPECT_EQ(UiSystem::Get().batch().drawCallCount(), 3);
    UiSystem::Get().SetDrawingForced(false);
}
