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

long long BytesOf(const std::string& kind)
{
    for (const GpuMemoryKind& k : GpuMemory::ByKind())
        if (k.kind == kind) return k.bytes;
    return 0;
}

class GfxFrameBudget : public GfxRenderScene {
protected:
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
        EXPECT_EQ(BytesOf("scaled scene colour"), c.scale < 1.f ? 4LL * 540 * 960 : 0);
        const Image img = Capture();
        ASSERT_EQ(img.width, 1080);
        const glm::vec4 centre = img.Mean(0.45f, 0.45f, 0.55f, 0.55f);
        if (c.level == 2) centreAtHigh = centre;
        EXPECT_LT(Distance(centre, centreAtHigh), 0.05f) << "the scene shows at every level";
        EXPECT_LT(Distance(img.Mean(0.f, 0.f, 0.1f, 0.05f), view.backgroundColor), 0.02f);
    }
}

TEST_F(GfxFrameBudget, StaticTexturesGoUpOnceAndAOneChannelTextureTakesAByteAPixel)
{
    Texture mask(64, 32, TextureFilter::Linear, TextureWrap::Clamp, TextureFormat::R8);
    mask.label("test mask");
    std::vector<uint8_t> px(64 * 32, 200);
    mask.SetPixels(px.data());
    SpriteBatch batch;
    AddOverlay(&batch);
    batch.Begin(kWidth, kHeight);
    batch.SetTexture(&mask);
    batch.AddQuad({0.f, 0.f, 40.f, 40.f}, {0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f});
    batch.End();
    Graphics::RenderFrame();
    EXPECT_EQ(BytesOf("test mask"), 64 * 32);
    EXPECT_EQ(Graphics::stats().uploadedTextureBytes, 64 * 32);
    const Image first = Capture();
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::stats().uploadedTextureBytes, 0) << "nothing changed, nothing goes up";
    EXPECT_GT(Graphics::stats().uploadedBufferBytes, 0) << "the UI's vertices do";
    // Read as white with the value in alpha, as the RGBA masks it replaces.
    const glm::vec4 corner = first.Mean(0.02f, 0.02f, 0.1f, 0.05f);
    const glm::vec4 bg = view.backgroundColor;
    const float a = 200.f / 255.f;
    EXPECT_NEAR(corner.r, bg.r + (1.f - bg.r) * a, 0.03f);
    RemoveOverlay(&batch);
    Graphics::RenderFrame();
    EXPECT_EQ(BytesOf("test mask"), 64 * 32) << "still alive";
}
