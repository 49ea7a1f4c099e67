/*
 * Draws small scenes offscreen and checks them by the mean colour of parts of the image and by the
 * renderer's own counts of draw calls and objects. A test registers its renderables, renders a
 * frame and reads it back; the fixture supplies a grey background and a camera six units from the
 * origin. Rectangles are fractions of the image with row zero at the top. Most checks compare two
 * regions or two frames with a margin and do not expect exact shades.
 */
#include "GfxTestSupport.h"

#include <cstdio>

#include "engine/gfx/Billboard.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshPrimitives.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/SpriteBatch.h"

using namespace engine::gfx;
using namespace gfxtest;

namespace {

// Red beyond the mean of the other two channels: any grey gives 0 and pure red gives 1, so a
// brighter patch does not pass for a redder one.
float Redness(glm::vec4 c) { return c.r - 0.5f * (c.g + c.b); }
float Brightness(glm::vec4 c) { return (c.r + c.g + c.b) / 3.f; }

// Makes a new material on each call, so tests that count on one batch call it once and share the
// result.
std::shared_ptr<Material> Toon(glm::vec4 color)
{
    auto m = Material::Create("Toon/Lit");
    m->SetColor("_Color", color);
    return m;
}

} // namespace

TEST_F(GfxRenderScene, MeshCoversTheCentre)
{
    FixedRenderable sphere;
    sphere.mesh = CreateSphere(1.5f, 3);
    sphere.sharedMaterial = Toon({0.9f, 0.5f, 0.2f, 1.f});
    sphere.RegisterForRendering();
    Graphics::RenderFrame();
    Image img = Capture();
    EXPECT_GT(Distance(img.Mean(0.45f, 0.45f, 0.55f, 0.55f), view.backgroundColor), 0.3f);
    EXPECT_LT(Distance(img.Mean(0.f, 0.f, 0.1f, 0.05f), view.backgroundColor), 0.02f);
}

TEST_F(GfxRenderScene, FogTakesOverFarGroundAndGradientSkyFillsTheRest)
{
    // The ground reaches far beyond the fog's end at 30 units, so it has wholly turned to fog
    // colour before the horizon.
    RenderSettings::Get().fog = true;
    RenderSettings::Get().fogColor = {0.55f, 0.7f, 0.95f, 1.f};
    RenderSettings::Get().fogStartDistance = 4.f;
    RenderSettings::Get().fogEndDistance = 30.f;
    // The middle colour is the fog colour, so the fogged ground and the sky meet without an edge.
    RenderSettings::Get().skybox = MakeGradientSkybox({0.1f, 0.2f, 0.8f, 1.f}, RenderSettings::Get().fogColor, {0.3f, 0.3f, 0.3f, 1.f});
    view.clearMode = ClearMode::Skybox;
    view.camera = CameraAt({0.f, 2.f, -4.f}, {0.f, 1.6f, 10.f});
    FixedRenderable ground;
    ground.mesh = CreatePlane(200.f, 200.f);
    ground.sharedMaterial = Toon({0.2f, 0.6f, 0.2f, 1.f});
    ground.RegisterForRendering();
    Graphics::RenderFrame();
    Image img = Capture();
    const glm::vec4 nearGround = img.Mean(0.3f, 0.92f, 0.7f, 1.f);
    // The camera looks down slightly, 0.4 over 14 units, which puts the horizon a little above the
    // middle row, close to this band.
    const glm::vec4 horizon = img.Mean(0.f, 0.44f, 1.f, 0.47f);
    const glm::vec4 zenith = img.Mean(0.f, 0.f, 1.f, 0.05f);
    EXPECT_LT(Distance(horizon, RenderSettings::Get().fogColor), 0.08f);
    EXPECT_GT(Distance(nearGround, RenderSettings::Get().fogColor), 0.25f);
    EXPECT_GT(nearGround.g, nearGround.r);
    // By the colours set above, blue less red is 0.7 at the top of the sky and 0.4 in the fog.
    EXPECT_GT(zenith.b - zenith.r, horizon.b - horizon.r) << "the sky darkens to its top colour";
}

TEST_F(GfxRenderScene, HighlightValueOneIsRedderThanZero)
{
    auto shared = Toon({0.6f, 0.6f, 0.65f, 1.f});
    FixedRenderable left, right;
    for (FixedRenderable* r : {&left, &right}) {
        r->mesh = CreateSphere(0.8f, 3);
        r->sharedMaterial = shared;
        MaterialPropertyBlock b;
        b.SetColor("_HighlightColor", {1.f, 0.f, 0.f, 1.f});
        b.SetFloat("_HighlightScale", 5.f);
        b.SetFloat("_HighlightPower", 5.f);
        // The two balls differ only in this value and their place, so any difference in redness
        // comes from it.
        b.SetFloat("_HighlightValue", r == &left ? 1.f : 0.f);
        r->SetPropertyBlock(b);
        r->RegisterForRendering();
    }
    // The spheres have radius 0.8 and stand at -1 and 1, which leaves a gap of 0.4 between them,
    // so each sample sees one ball.
    left.matrix = glm::translate(glm::mat4(1.f), {-1.f, 0.f, 0.f});
    right.matrix = glm::translate(glm::mat4(1.f), {1.f, 0.f, 0.f});
    Graphics::RenderFrame();
    Image img = Capture();
    // +X is the right of the screen.
    const glm::vec4 hot = img.Mean(0.05f, 0.4f, 0.45f, 0.6f);
    const glm::vec4 cold = img.Mean(0.55f, 0.4f, 0.95f, 0.6f);
    EXPECT_GT(Redness(hot), Redness(cold) + 0.05f);
    EXPECT_LE(Graphics::stats().sceneDrawCalls, 2) << "both share one batch (plus the shadow pass)";
}

TEST_F(GfxRenderScene, OutlineDarkensTheSilhouette)
{
    // Background and ball are both pale, so only the outline can fall below the 0.3 that counts as
    // dark: its colour has a mean of 0.06.
    view.backgroundColor = {0.85f, 0.85f, 0.85f, 1.f};
    FixedRenderable ball;
    ball.mesh = CreateSphere(1.2f, 3);
    ball.sharedMaterial = Toon({0.95f, 0.9f, 0.8f, 1.f});
    ball.sharedMaterial->SetColor("_OutlineColor", {0.05f, 0.03f, 0.1f, 1.f});
    ball.sharedMaterial->SetFloat("_OutlineWidth", 6.f);
    ball.RegisterForRendering();
    auto darkPixels = [](const Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += Brightness(img.At(x, y)) < 0.3f;
        return n;
    };
    // Both frames show the same ball and only this setting changes, so the dark pixels gained are
    // the outline.
    RenderSettings::Get().outlines = false;
    Graphics::RenderFrame();
    const int plain = darkPixels(Capture());
    RenderSettings::Get().outlines = true;
    Graphics::RenderFrame();
    Image img = Capture();
    const int outlined = darkPixels(img);
    EXPECT_EQ(plain, 0);
    EXPECT_GT(outlined, 150) << "a dark ring around the ball";
    EXPECT_GT(Brightness(img.Mean(0.45f, 0.45f, 0.55f, 0.55f)), 0.5f) << "the inside stays lit";
}

TEST_F(GfxRenderScene, ThousandsOfDifferentMeshesCostOneBatch)
{
    auto shared = Toon({0.8f, 0.4f, 0.3f, 1.f});
    // Held by pointer, so growing the vector does not move objects that are already registered.
    std::vector<std::unique_ptr<FixedRenderable>> parts;
    for (int i = 0; i < 1500; ++i) {
        auto r = std::make_unique<FixedRenderable>();
        r->mesh = CreateBox({0.1f + 0.0001f * static_cast<float>(i), 0.1f, 0.1f}); // every fragment its own mesh
        r->sharedMaterial = shared;
        // With no shadows cast there is no shadow pass to add to the draw calls, and the count of
        // 1 below is the batch itself.
        r->castShadows = r->receiveShadows = false;
        // The parts wind round the origin at radius 1.5 while their height climbs from -1.5 to
        // nearly 1.5.
        const float a = static_cast<float>(i) * 0.05f;
        r->matrix = glm::translate(glm::mat4(1.f), {std::cos(a) * 1.5f, (static_cast<float>(i) / 1500.f - 0.5f) * 3.f, std::sin(a) * 1.5f});
        MaterialPropertyBlock b;
        b.SetColor("_Color", {0.5f + 0.5f * std::sin(a), 0.4f, 0.6f, 1.f});
        r->SetPropertyBlock(b);
        r->RegisterForRendering();
        parts.push_back(std::move(r));
    }
    Graphics::RenderFrame();
    // Each part has its own mesh, matrix and _Color, and none of these may split the batch.
    EXPECT_EQ(Graphics::stats().sceneDrawCalls, 1);
    EXPECT_EQ(Graphics::stats().objects, 1500);
    // A detached fragment moves without re-batching; a removed one just stops drawing.
    parts[0]->matrix = glm::translate(glm::mat4(1.f), {0.f, 0.f, -2.f});
    parts[1]->UnregisterFromRendering();
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::stats().sceneDrawCalls, 1);
    // The moved part still counts; only the unregistered one is gone.
    EXPECT_EQ(Graphics::stats().objects, 1499);
}

TEST_F(GfxRenderScene, OverridesOutsideThePerObjectSetSplitTheBatch)
{
    auto shared = Toon({0.8f, 0.8f, 0.8f, 1.f});
    FixedRenderable a, b;
    for (FixedRenderable* r : {&a, &b}) {
        r->mesh = CreateCube();
        r->sharedMaterial = shared;
        r->castShadows = false;
        r->RegisterForRendering();
    }
    // This frame shows that the cubes share a batch at first, so the second draw call later comes
    // from the override alone.
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::stats().sceneDrawCalls, 1);
    MaterialPropertyBlock block;
    // Unlike _Color in the test above, this value is not kept per object, so the cube that
    // overrides it needs a draw of its own.
    block.SetColor("_RimColor", {1.f, 0.f, 0.f, 1.f});
    b.SetPropertyBlock(block);
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::stats().sceneDrawCalls, 2);
}

TEST_F(GfxRenderScene, CameraIntoTextureShownByTheUi)
{
    // Declared before the view that points to it, so it is destroyed after that view.
    RenderTarget target(64, 64);
    FixedView offscreen;
    offscreen.camera = CameraAt({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    offscreen.clearMode = ClearMode::SolidColor;
    offscreen.backgroundColor = {0.f, 0.8f, 0.f, 1.f};
    offscreen.target = &target;
    // Keeps the view out of ordinary frames, so the picture the UI shows must come from the single
    // RenderOnce below.
    offscreen.renderEveryFrame = false;
    offscreen.RegisterView();
    // Must run before the frame that draws the UI, which samples this texture.
    Graphics::RenderOnce(offscreen);

    SpriteBatch ui;
    ui.Begin(kWidth, kHeight);
    ui.SetTexture(&target.texture());
    // Covers the upper half only. The checks below expect the texture's green there and the main
    // view's background in the lower half.
    ui.AddQuad({0.f, 0.f, static_cast<float>(kWidth), static_cast<float>(kHeight) / 2.f}, {0.f, 0.f, 1.f, 1.f}, glm::vec4(1.f));
    ui.End();
    AddOverlay(&ui);
    Graphics::RenderFrame();
    RemoveOverlay(&ui);
    Image img = Capture();
    EXPECT_LT(Distance(img.Mean(0.1f, 0.1f, 0.9f, 0.4f), offscreen.backgroundColor), 0.05f);
    EXPECT_LT(Distance(img.Mean(0.1f, 0.6f, 0.9f, 0.9f), view.backgroundColor), 0.05f);
}

TEST_F(GfxRenderScene, SpriteHolesCutTheModalAndSdfTextDraws)
{
    SpriteBatch ui;
    ui.Begin(kWidth, kHeight);
    // A circle of radius 20 in the middle of the screen. The pixel tested at the centre lies
    // inside it, and the one at (5, 5) far outside.
    const SpriteHole hole{SpriteHole::Shape::Circle, {kWidth / 2.f, kHeight / 2.f}, {20.f, 0.f}, 0.f};
    ui.SetHoles(std::span<const SpriteHole>(&hole, 1));
    ui.AddQuad({0.f, 0.f, static_cast<float>(kWidth), static_cast<float>(kHeight)}, {0.f, 0.f, 1.f, 1.f}, {0.9f, 0.f, 0.f, 1.f});
    ui.End();
    AddOverlay(&ui);
    Graphics::RenderFrame();
    RemoveOverlay(&ui);
    Image img = Capture();
    // The hole lets the scene behind show through, and with nothing registered that is the plain
    // background.
    EXPECT_LT(Distance(img.At(kWidth / 2, kHeight / 2), view.backgroundColor), 0.02f);
    EXPECT_LT(Distance(img.At(5, 5), {0.9f, 0.f, 0.f, 1.f}), 0.02f);
}

TEST_F(GfxRenderScene, ScreenshotWritesAPng)
{
    Graphics::RenderFrame();
    const std::string path = ::testing::TempDir() + "gfx_screenshot_test.png";
    ASSERT_TRUE(Graphics::WriteScreenshot(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Zeroed, so after a short read the letter checks fail on known values.
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    // Deleted before the checks, so a wrong signature does not leave the file behind.
    std::remove(path.c_str());
    // A PNG file starts with a byte outside ASCII, and the three letters follow it.
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
}

TEST_F(GfxRenderScene, EmptiedBatchTakenUpByAnotherMaterialDrawsThatMaterial)
{
    // Outlines would mix their own dark colour into the sampled area.
    RenderSettings::Get().outlines = false;
    // The ball lives only for one call. Its picture is read before it goes, and the next call then
    // starts with no ball in the scene.
    auto draw = [&](std::shared_ptr<Material> material) {
        FixedRenderable ball;
        ball.mesh = CreateSphere(1.5f, 3);
        ball.sharedMaterial = std::move(material);
        ball.RegisterForRendering();
        Graphics::RenderFrame();
        return Capture().Mean(0.2f, 0.3f, 0.8f, 0.7f);
    };
    // Each ball leaves its batch empty when it goes; the next one takes it up.
    // The materials differ only in a value read per batch, not per object.
    auto reddish = Toon({0.9f, 0.9f, 0.9f, 1.f});
    reddish->SetColor("_ShadowColor", {1.f, 0.f, 0.f, 1.f});
    auto bluish = Toon({0.9f, 0.9f, 0.9f, 1.f});
    bluish->SetColor("_ShadowColor", {0.f, 0.f, 1.f, 1.f});
    const glm::vec4 first = draw(reddish);
    const glm::vec4 second = draw(bluish);
    // Going back to the first material catches a stale value in the other direction: had the blue
    // stayed in the batch, this mean would not match the first.
    const glm::vec4 again = draw(reddish);
    EXPECT_GT(first.r - first.b, second.r - second.b + 0.05f);
    EXPECT_LT(Distance(again, first), 0.02f);
}

TEST_F(GfxRenderScene, MaterialValuesChangedBetweenFramesReachTheNextFrame)
{
    RenderSettings::Get().outlines = false;
    FixedRenderable ball;
    ball.mesh = CreateSphere(1.5f, 3);
    ball.sharedMaterial = Toon({0.9f, 0.9f, 0.9f, 1.f});
    // A grey shadow colour adds no redness, so the rise measured later comes from the new value.
    ball.sharedMaterial->SetColor("_ShadowColor", {0.5f, 0.5f, 0.5f, 1.f});
    ball.RegisterForRendering();
    // Builds the batch with the old value, without which the change below would prove nothing
    // about an existing batch.
    Graphics::RenderFrame();
    const float before = Redness(Capture().Mean(0.2f, 0.3f, 0.8f, 0.7f));
    // A value the programs read per batch (not per object), set once the batch exists.
    ball.sharedMaterial->SetColor("_ShadowColor", {1.f, 0.f, 0.f, 1.f});
    Graphics::RenderFrame();
    const float after = Redness(Capture().Mean(0.2f, 0.3f, 0.8f, 0.7f));
    EXPECT_GT(after, before + 0.03f);
}

namespace {
// Adds one quad facing the camera at the origin. Its alpha is 1, so blending leaves its own
// colour, which the test compares directly.
struct BigQuad : BillboardSource {
    void AppendBillboards(BillboardSink& sink) override
    {
        sink.AddFacing(BillboardBucket::Alpha, {0.f, 0.f, 0.f}, {3.f, 3.f}, 0.f, ParticleShapeUV(ParticleShape::Square),
                       {0.f, 0.9f, 0.9f, 1.f});
    }
};
} // namespace

TEST_F(GfxRenderScene, BillboardsDrawAfterTheRendererIsBuiltAgain)
{
    BigQuad quad;
    // Registered once, before the renderer is shut down; the second picture shows that the source
    // is still drawn by the new one.
    quad.RegisterBillboards();
    Graphics::RenderFrame();
    const glm::vec4 first = Capture().Mean(0.45f, 0.45f, 0.55f, 0.55f);
    // Programs are linked afresh: the uniform locations found at link time must follow.
    Graphics::Shutdown();
    // Started again at the usual test size, since the tests in this binary share one renderer and
    // later ones need it running.
    ASSERT_TRUE(Graphics::Initialize(kWidth, kHeight, true));
    Graphics::RenderFrame();
    const glm::vec4 rebuilt = Capture().Mean(0.45f, 0.45f, 0.55f, 0.55f);
    // The first picture must itself be right, or two frames equally wrong would pass the
    // comparison below.
    EXPECT_LT(Distance(first, {0.f, 0.9f, 0.9f, 1.f}), 0.05f);
    EXPECT_LT(Distance(rebuilt, first), 0.02f);
}
