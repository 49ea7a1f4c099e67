// What a frame costs the GPU, as the renderer counts it: copies, the
// attachments it lets go, and the memory each quality level holds.

#include "GfxTestSupport.h"

#include <string>

#include "engine/gfx/GpuMemory.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshPrimitives.h"
#include "engine/gfx/SpriteBatch.h"
#include "engine/gfx/Texture.h"

using namespace engine::gfx;
using namespace gfxtest;

namespace {

std::shared_ptr<Material> Toon(glm::vec4 color)
{
    auto m = Material::Create("Toon/Lit");
    m->SetColor("_Color", color);
    return m;
}

// Gives 0 for a kind that is not listed, which is what the lowest level expects of its shadow map.
long long BytesOf(const std::string& kind)
{
    for (const GpuMemoryKind& k : GpuMemory::ByKind())
        if (k.kind == kind) return k.bytes;
    return 0;
}

class GfxFrameBudget : public GfxRenderScene {
protected:
    // The renderer outlives the test, so the level and frame size changed here would otherwise
    // carry over into the next one.
    void TearDown() override
    {
        engine::platform::QualitySettings::SetQualityLevel(2);
        Graphics::Resize(kWidth, kHeight);
    }
};

} // namespace

TEST_F(GfxFrameBudget, EachLevelHoldsItsShadowMapAndDrawsTheSceneAtItsScale)
{
    FixedRenderable sphere;
    sphere.mesh = CreateSphere(1.5f, 3);
    sphere.sharedMaterial = Toon({0.9f, 0.5f, 0.2f, 1.f});
    sphere.RegisterForRendering();
    Graphics::Resize(1080, 1920);
    struct Case {
        int level;
        long long shadowBytes;
        float scale;
        int copies, invalidated; // the scaled scene's depth and colour, then the frame's depth
    };
    glm::vec4 centreAtHigh{0.f};
    // The highest level runs first because the others are compared with its centre colour. A
    // shadow map takes four bytes a texel: 2048 by 2048 gives 16,777,216 bytes and 1024 by 1024
    // gives 4,194,304. Level 0 has no shadow map and draws the scene at half size.
    for (const Case c : {Case{2, 4LL * 2048 * 2048, 1.f, 0, 1}, Case{1, 4LL * 1024 * 1024, 1.f, 0, 1},
                         Case{0, 0, 0.5f, 1, 3}}) {
        SCOPED_TRACE(c.level);
        engine::platform::QualitySettings::SetQualityLevel(c.level);
        Graphics::RenderFrame();
        const FrameStats& s = Graphics::stats();
        EXPECT_EQ(s.fullScreenCopies, c.copies);
        EXPECT_EQ(s.invalidatedAttachments, c.invalidated);
        EXPECT_GT(s.glCalls, 10);
        EXPECT_EQ(BytesOf("shadow map"), c.shadowBytes);
        EXPECT_FLOAT_EQ(Graphics::sceneScale(), c.scale);
        // Half of 1080 by 1920 is 540 by 960, at four bytes a pixel 2,073,600 bytes. At full scale
        // there is no such texture.
        EXPECT_EQ(BytesOf("scaled scene colour"), c.scale < 1.f ? 4LL * 540 * 960 : 0);
        const Image img = Capture();
        ASSERT_EQ(img.width, 1080);
        const glm::vec4 centre = img.Mean(0.45f, 0.45f, 0.55f, 0.55f);
        if (c.level == 2) centreAtHigh = centre;
        EXPECT_LT(Distance(centre, centreAtHigh), 0.05f) << "the scene shows at every level";
        EXPECT_LT(Distance(img.Mean(0.f, 0.f, 0.1f, 0.05f), view.backgroundColor), 0.02f);
    }
}

TEST_F(GfxFrameBudget, AOneChannelGlyphTextureTakesAByteAPixelGoesUpOnceAndDrawsAsDistances)
{
    // Inside the glyph on the left half (distance above 0.5), outside on the right.
    Texture glyphs(64, 32, TextureFilter::Nearest, TextureWrap::Clamp, TextureFormat::R8);
    // The memory count lists the texture under this label, which BytesOf looks up below.
    glyphs.label("test glyphs");
    std::vector<uint8_t> px(64 * 32);
    // As fractions of 255, 200 is about 0.78 and 30 about 0.12, well to either side of the 0.5
    // edge.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) px[static_cast<size_t>(y * 64 + x)] = x < 32 ? 200 : 30;
    glyphs.SetPixels(px.data());
    SpriteBatch batch;
    AddOverlay(&batch);
    batch.Begin(kWidth, kHeight);
    batch.SetTexture(&glyphs);
    batch.SetTextMode({});
    // The whole texture is stretched over 80 pixels, so the glyph's edge falls at x = 40. The
    // samples below, 5 to 30 and 50 to 75, keep clear of it.
    batch.AddQuad({0.f, 0.f, 80.f, 40.f}, {0.f, 0.f, 1.f, 1.f}, {1.f, 0.f, 0.f, 1.f});
    batch.End();
    Graphics::RenderFrame();
    EXPECT_EQ(BytesOf("test glyphs"), 64 * 32);
    EXPECT_EQ(Graphics::stats().uploadedTextureBytes, 64 * 32);
    const Image img = Capture();
    // Mean takes fractions of the image, so pixel positions are divided by the frame size.
    const float w = static_cast<float>(kWidth), h = static_cast<float>(kHeight);
    EXPECT_LT(Distance(img.Mean(5.f / w, 5.f / h, 30.f / w, 35.f / h), {1.f, 0.f, 0.f, 1.f}), 0.05f) << "inside: the text colour";
    EXPECT_LT(Distance(img.Mean(50.f / w, 5.f / h, 75.f / w, 35.f / h), view.backgroundColor), 0.05f) << "outside: nothing";
    // A second frame with the batch and texture untouched shows what is sent again each time.
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::stats().uploadedTextureBytes, 0) << "nothing changed, nothing goes up";
    EXPECT_GT(Graphics::stats().uploadedBufferBytes, 0) << "the UI's vertices do, every frame";
    // The overlay was added by address and the batch is a local, so it must be taken out before it
    // goes.
    RemoveOverlay(&batch);
}
