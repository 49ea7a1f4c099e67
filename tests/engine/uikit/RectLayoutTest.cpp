/*
 * Checks where rectangles end up: anchors and canvas scale, parent resizing, the horizontal group,
 * the content size fitter and the measured size of text. Most tests build a small tree on the
 * fixture's canvas, run UpdateLayout where a component or the screen size has to take effect, and
 * compare world rectangles. Those have their origin at the lower left of the screen with y
 * pointing up. The last test compares a reused Text with newly built ones.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine::ui;

namespace {
class UikitLayout : public uitest::UiFixture {};

// The tolerance of 0.01 absorbs rounding from scale factors and centring.
void ExpectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}
} // namespace

TEST_F(UikitLayout, AnchorsPivotAndCanvasScale)
{
    engine::Node* panel = engine::Node::Create("Panel", canvasNode);
    Rt(panel)->Stretch();
    engine::Node* corner = engine::Node::Create("Corner", panel);
    // Anchor and pivot are both the upper right corner, so the offset moves that corner to (1060,
    // 1900) and the box extends left and down from it.
    Rt(corner)->Place({1.f, 1.f}, {-20.f, -20.f}, {200.f, 100.f}, {1.f, 1.f});
    engine::Node* bar = engine::Node::Create("Bar", panel);
    auto* barRt = Rt(bar);
    barRt->anchorMin({0.f, 0.f});
    barRt->anchorMax({1.f, 0.f});
    barRt->pivot({0.5f, 0.f});
    // On a stretched axis sizeDelta is added to the span of the anchors: 1080 - 100 = 980 wide,
    // leaving 50 on each side. The vertical anchors coincide, so 150 is the plain height.
    barRt->sizeDelta({-100.f, 150.f});

    ExpectRect(Rt(corner)->worldRect(), 1080 - 220, 1920 - 120, 200, 100);
    ExpectRect(barRt->worldRect(), 50, 0, 980, 150);

    // Half the screen: everything halves, the layout stays.
    UiSystem::Get().SetScreenSize(540, 960);
    UiSystem::Get().UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    ExpectRect(Rt(corner)->worldRect(), 430, 900, 100, 50);
    ExpectRect(barRt->worldRect(), 25, 0, 490, 75);

    // A wider screen keeps the whole reference area visible.
    UiSystem::Get().SetScreenSize(1440, 1920);
    UiSystem::Get().UpdateLayout();
    // The width ratio is 1440 / 1080 = 1.33 and the height ratio is 1. The smaller one counts, and
    // the extra width becomes additional canvas space, which moves the corner box right.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.f);
    ExpectRect(Rt(corner)->worldRect(), 1440 - 220, 1920 - 120, 200, 100);
}

TEST_F(UikitLayout, ResizingParentMovesStretchedChildrenAndScaleFollowsNode)
{
    engine::Node* box = Box("Box", canvasNode, {0.f, 0.f}, {400.f, 200.f});
    engine::Node* inner = engine::Node::Create("Inner", box);
    Rt(inner)->Stretch();
    Rt(box)->sizeDelta({600.f, 300.f});
    // 600 x 300 centred on 1080 x 1920 starts at (240, 810). The stretched child has no offsets,
    // so it matches its parent exactly.
    ExpectRect(Rt(inner)->worldRect(), 240, 810, 600, 300);
    box->SetLocalScale({0.5f, 0.5f, 1.f});
    // Scaling works around the pivot at (540, 960): half of 600 x 300 is 300 x 150, starting at
    // (390, 885).
    ExpectRect(Rt(inner)->worldRect(), 390, 885, 300, 150);
}

TEST_F(UikitLayout, HorizontalGroupSharesSpaceAndHonoursPreferredSizes)
{
    engine::Node* row = Box("Row", canvasNode, {0.f, 0.f}, {1000.f, 200.f});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10.f, 10.f, 20.f, 20.f};
    group->spacing = 20.f;
    group->childForceExpandWidth = false;
    // Forced height makes the children fill the row inside its padding, 200 - 40 = 160. Width is
    // not forced, so the preferred widths hold and space is left over.
    group->childForceExpandHeight = true;
    group->childAlignment = TextAlignment::Center;
    engine::Node* a = Box("A", row, {}, {});
    a->AddComponent<LayoutElement>()->preferredWidth = 100.f;
    engine::Node* b = Box("B", row, {}, {});
    auto* le = b->AddComponent<LayoutElement>();
    le->preferredWidth = 200.f;
    engine::Node* flexible = Box("C", row, {}, {});
    flexible->AddComponent<LayoutElement>()->preferredWidth = 300.f;
    engine::Node* ignored = Box("Ignored", row, {0.f, 0.f}, {50.f, 50.f});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;

    UiSystem::Get().UpdateLayout();
    // 100 + 200 + 300 + 2 gaps = 640 of 980: centred, 170 left over on each side.
    ExpectRect(Rt(a)->worldRect(), 40 + 10 + 170, 860 + 20, 100, 160);
    ExpectRect(Rt(b)->worldRect(), 40 + 10 + 170 + 120, 880, 200, 160);
    // Still centred in the row at its own 50 x 50, and it takes neither width nor a gap from the
    // others.
    ExpectRect(Rt(ignored)->worldRect(), 515, 935, 50, 50);

    // The weight goes to B. The node in the variable named flexible is C, which has only a
    // preferred width and keeps its 300.
    le->flexibleWidth = 1.f;
    UiSystem::Get().UpdateLayout();
    // The flexible child takes the whole surplus and the row starts at the padding.
    ExpectRect(Rt(a)->worldRect(), 50, 880, 100, 160);
    // B grows by the surplus of 340 to 540. C then starts at 170 + 540 + 20 = 730 and ends at
    // 1030, exactly at the right padding.
    ExpectRect(Rt(b)->worldRect(), 170, 880, 540, 160);
    ExpectRect(Rt(flexible)->worldRect(), 730, 880, 300, 160);
}

TEST_F(UikitLayout, ContentSizeFitterFollowsText)
{
    engine::Node* label = Box("Label", canvasNode, {0.f, 0.f}, {10.f, 10.f});
    auto* text = label->AddComponent<Text>();
    text->fontSize(50.f);
    text->text("Hello");
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    UiSystem::Get().UpdateLayout();
    const float shortWidth = Rt(label)->size().x;
    EXPECT_NEAR(shortWidth, text->preferredSize().x, 0.01f);
    text->text("Hello, world");
    UiSystem::Get().UpdateLayout();
    // The text grows from 5 to 12 characters. A factor of 1.8 shows clear growth without tying the
    // test to exact glyph widths.
    EXPECT_GT(Rt(label)->size().x, shortWidth * 1.8f);
}

// A label keeps its parse between frames: every change that alters what it
// shows (text, rich flag, size, auto-size bounds) must still reach its size.
TEST_F(UikitLayout, KeptTextParseFollowsEveryChange)
{
    // Builds a Text that has never been measured, so its size comes from a first parse with the
    // final settings. It serves as the reference for the reused label.
    const auto fresh = [&](const std::string& s, float size, bool rich, bool autoSize) {
        auto* t = Box("Fresh", canvasNode, {0.f, 0.f}, {10.f, 10.f})->AddComponent<Text>();
        t->richText(rich);
        t->fontSize(size);
        t->fontSizeMax(90.f);
        t->enableAutoSizing(autoSize);
        t->text(s);
        return t->preferredSize();
    };
    auto* text = Box("Label", canvasNode, {0.f, 0.f}, {10.f, 10.f})->AddComponent<Text>();
    text->fontSizeMax(90.f);
    text->text("<size=200%>Big</size> small");
    // Measuring before each change matters: it gives the label a parse to keep, which the next
    // setter must then make invalid.
    const glm::vec2 rich = text->preferredSize();
    // The label never sets a font size or the rich flag, so this line also pins the defaults, 36
    // and on.
    EXPECT_EQ(rich, fresh("<size=200%>Big</size> small", 36.f, true, false));
    text->richText(false);
    EXPECT_EQ(text->preferredSize(), fresh("<size=200%>Big</size> small", 36.f, false, false));
    text->richText(true);
    // Switching the flag back must restore the first size exactly, not leave the plain-text
    // measurement in place.
    EXPECT_EQ(text->preferredSize(), rich);
    text->fontSize(50.f);
    EXPECT_EQ(text->preferredSize(), fresh("<size=200%>Big</size> small", 50.f, true, false));
    text->enableAutoSizing(true);
    EXPECT_EQ(text->preferredSize(), fresh("<size=200%>Big</size> small", 50.f, true, true));
    text->text("Other");
    EXPECT_EQ(text->preferredSize(), fresh("Other", 50.f, true, true));
}
