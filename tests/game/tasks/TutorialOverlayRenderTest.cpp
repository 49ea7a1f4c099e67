#include "OverlayFixture.h"
#include "engine/gfx/GfxTestSupport.h"

namespace taskstest {
namespace {

// The overlay drawn offscreen over a bright background: a dark modal with
// two see-through holes and the white pointing hand.
class TasksOverlayRender : public OverlayFixture {
protected:
    static constexpr int kW = 270, kH = 480;

    void SetUp() override
    {
        auto& env = gfxtest::GlEnvironment::Get();
        if (!env.ready) GTEST_SKIP() << "no offscreen GL: " << env.reason;
        OverlayFixture::SetUp();
        engine::gfx::Graphics::Resize(kW, kH);
        engine::ui::UiSystem::Get().SetScreenSize(kW, kH);
        view.clearMode = engine::gfx::ClearMode::SolidColor;
        view.backgroundColor = kBackground;
        view.RegisterView();
    }
    void TearDown() override
    {
        if (view.isRegistered()) view.UnregisterView();
        OverlayFixture::TearDown();
    }

    // Canvas units (1080 x 1920 reference, origin bottom-left) to fractions
    // of the captured image (origin top-left).
    static glm::vec2 Fraction(glm::vec2 canvas) { return {canvas.x / 1080.f, 1.f - canvas.y / 1920.f}; }
    static glm::vec4 MeanAround(const gfxtest::Image& img, glm::vec2 canvas, float halfPixels)
    {
        const glm::vec2 f = Fraction(canvas);
        const float hx = halfPixels / kW, hy = halfPixels / kH;
        return img.Mean(f.x - hx, f.y - hy, f.x + hx, f.y + hy);
    }

    static constexpr glm::vec4 kBackground{0.95f, 0.85f, 0.35f, 1.f};
    gfxtest::FixedView view;
};

TEST_F(TasksOverlayRender, ModalWithTwoHolesAndTheHand)
{
    const glm::vec2 holeA(300.f, 1400.f), holeB(780.f, 600.f), handAt(540.f, 1000.f);
    ui->ShowModal(true, 0.8f, 0.f);
    ui->CreateHighlightedHoles({UIHolesParameters(holeA, 320.f, 4.f), UIHolesParameters(holeB, 320.f, 4.f)});
    ui->ShowHotSpotFocus(handAt);
    Step(2);
    engine::gfx::Graphics::RenderFrame();
    const gfxtest::Image img = gfxtest::Capture();
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);

    const glm::vec4 dimmed = MeanAround(img, {900.f, 1700.f}, 6.f);
    EXPECT_LT(dimmed.r, 0.3f) << "the modal darkens the background";
    EXPECT_LT(gfxtest::Distance(dimmed, kBackground * 0.2f), 0.06f);

    for (glm::vec2 hole : {holeA, holeB}) {
        EXPECT_LT(gfxtest::Distance(MeanAround(img, hole, 3.f), kBackground), 0.04f) << "a hole shows what is under it";
        // The rim softens from the open centre to the full modal at its edge.
        const float rim = MeanAround(img, hole + glm::vec2(0.f, 120.f), 2.f).r;
        EXPECT_LT(rim, kBackground.r - 0.1f);
        EXPECT_GT(rim, dimmed.r + 0.05f);
        EXPECT_LT(gfxtest::Distance(MeanAround(img, hole + glm::vec2(0.f, 200.f), 3.f), dimmed), 0.03f);
    }

    // The hand hangs below its fingertip: white fill with a dark outline over the modal.
    const glm::vec2 palm = handAt + glm::vec2(16.f, -100.f);
    EXPECT_GT(MeanAround(img, palm, 4.f).r, 0.9f);
    EXPECT_GT(MeanAround(img, palm, 4.f).b, 0.9f);
    EXPECT_LT(MeanAround(img, handAt + glm::vec2(0.f, 60.f), 3.f).r, 0.3f) << "nothing above the fingertip";
}

} // namespace
} // namespace taskstest
