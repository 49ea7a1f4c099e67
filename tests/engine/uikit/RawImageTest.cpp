/*
 * Checks that a RawImage draws its own texture, or that of a render target, without upsetting the
 * order of the graphics around it. The fixture forces drawing on for the length of a test, and
 * Step fills the batch whose commands Textures turns into a list of texture pointers. Comparing
 * that list checks both the number of calls and their order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"

using namespace engine::ui;

namespace {
class UikitRawImage : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        UiSystem::Get().SetDrawingForced(true);
    }
    void TearDown() override
    {
        // Undone before the base teardown, so the forced state does not carry over into other
        // tests.
        UiSystem::Get().SetDrawingForced(false);
        UiFixture::TearDown();
    }
    std::vector<const engine::gfx::Texture*> Textures() const
    {
        std::vector<const engine::gfx::Texture*> out;
        for (const auto& c : UiSystem::Get().batch().commands()) out.push_back(c.texture);
        return out;
    }
};
} // namespace

TEST_F(UikitRawImage, TextureOrRenderTargetDrawsInACallOfItsOwn)
{
    engine::gfx::Texture picture(4, 2);
    engine::gfx::RenderTarget view(64, 32);
    Box("Back", canvasNode, {0.f, 0.f}, {1000.f, 1800.f})->AddComponent<Image>();
    auto* raw = Box("Preview", canvasNode, {0.f, 200.f}, {400.f, 200.f})->AddComponent<RawImage>();
    // Frame shares its centre with Preview and overlaps it. Once Preview has its own texture,
    // Frame can no longer join the call that draws Back, hence atlas, picture, atlas.
    Box("Frame", canvasNode, {0.f, 200.f}, {500.f, 60.f})->AddComponent<Image>();
    const engine::gfx::Texture* atlas = &UiAtlas::Get().texture();

    Step(); // no texture yet: a plain rectangle from the atlas, one call for all
    EXPECT_EQ(Textures(), (std::vector<const engine::gfx::Texture*>{atlas}));

    raw->texture(&picture);
    Step();
    EXPECT_EQ(Textures(), (std::vector<const engine::gfx::Texture*>{atlas, &picture, atlas}));
    // The whole texture, corners in order, colour kept.
    raw->color({1.f, 0.5f, 0.f, 1.f});
    // Vertices 0 and 2 are opposite corners of the quad, so together they show the whole texture
    // range.
    const auto& mesh = raw->mesh();
    ASSERT_EQ(mesh.vertices().size(), 4u);
    EXPECT_EQ(glm::vec2(mesh.vertices()[0].uv0), glm::vec2(0.f, 0.f));
    EXPECT_EQ(glm::vec2(mesh.vertices()[2].uv0), glm::vec2(1.f, 1.f));
    EXPECT_EQ(mesh.vertices()[0].color, ToColor32({1.f, 0.5f, 0.f, 1.f}));

    raw->renderTarget(&view);
    raw->uvRect({0.25f, 0.f, 0.5f, 1.f});
    Step();
    EXPECT_EQ(raw->texture(), &view.texture());
    // The render target has replaced the picture set earlier, and texture() now returns the
    // target's texture.
    EXPECT_EQ(Textures(), (std::vector<const engine::gfx::Texture*>{atlas, &view.texture(), atlas}));
    EXPECT_FLOAT_EQ(raw->mesh().vertices()[0].uv0.x, 0.25f);
    // uvRect is x, y, width, height, so the right edge is 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(raw->mesh().vertices()[2].uv0.x, 0.75f);
    raw->SetNativeSize();
    // Native size counts only the visible part: 64 x 0.5 by 32 x 1 gives 32 x 32.
    EXPECT_EQ(raw->rectTransform()->size(), glm::vec2(32.f, 32.f));

    // Two raw images of one texture next to each other share their call.
    auto* twin = Box("Twin", canvasNode, {0.f, -600.f}, {200.f, 200.f})->AddComponent<RawImage>();
    twin->renderTarget(&view);
    Step();
    // Twin comes after Frame in the hierarchy but spans y from -700 to -500, clear of both Frame
    // and Preview. It can therefore move forward into Preview's call.
    EXPECT_EQ(UiSystem::Get().batch().drawCallCount(), 3);
}
