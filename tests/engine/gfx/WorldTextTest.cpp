#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/gfx/Billboard.h"
#include "engine/gfx/WorldText.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::gfx;

namespace {
class GfxWorldText : public testsupport::EngineFixture {
protected:
    // The centre and size of the quads of one bucket (in the sink's right/up plane at z = 0).
    static glm::vec4 Box(const BillboardSink& sink, BillboardBucket b)
    {
        glm::vec2 lo{1e30f}, hi{-1e30f};
        for (const auto& v : sink.vertices(b)) {
            lo = glm::min(lo, glm::vec2(v.position));
            hi = glm::max(hi, glm::vec2(v.position));
        }
        return {(lo + hi) * 0.5f, hi - lo};
    }
};
} // namespace

TEST_F(GfxWorldText, BackingSitsBehindTheGlyphsAndFadesWithThem)
{
    Node* n = Node::Create("Label");
    n->SetPosition({2.f, 1.f, 0.f});
    auto* text = n->AddComponent<WorldText>();
    text->text = "12";
    text->height = 1.f;
    BillboardSink sink;
    text->AppendBillboards(sink);
    EXPECT_TRUE(sink.vertices(BillboardBucket::Alpha).empty()); // none unless asked for
    const glm::vec4 glyphs = Box(sink, BillboardBucket::Text);

    text->backingColor = {0.1f, 0.2f, 0.3f, 0.8f};
    text->color.a = 0.5f;
    sink.Clear();
    text->AppendBillboards(sink);
    ASSERT_EQ(sink.vertices(BillboardBucket::Alpha).size(), 4u);
    const glm::vec4 backing = Box(sink, BillboardBucket::Alpha);
    EXPECT_NEAR(backing.x, glyphs.x, 1e-3f);
    EXPECT_NEAR(backing.y, glyphs.y, 1e-3f);
    EXPECT_GT(backing.z, glyphs.z);
    EXPECT_GT(backing.w, glyphs.w);
    EXPECT_GE(backing.z, backing.w); // a disc at least, a pill for longer numbers
    EXPECT_EQ(sink.vertices(BillboardBucket::Alpha)[0].color, PackColor({0.1f, 0.2f, 0.3f, 0.4f}));

    // Labels drawn on top go to the overlay buckets, both parts.
    text->drawOnTop = true;
    sink.Clear();
    text->AppendBillboards(sink);
    EXPECT_TRUE(sink.vertices(BillboardBucket::Alpha).empty());
    EXPECT_TRUE(sink.vertices(BillboardBucket::Text).empty());
    EXPECT_EQ(sink.vertices(BillboardBucket::OverlayAlpha).size(), 4u);
    EXPECT_EQ(sink.vertices(BillboardBucket::OverlayText).size(), 8u);
}
