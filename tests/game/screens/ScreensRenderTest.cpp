// The three screens drawn offscreen over the real game [screens][render]:
// the main panel at start, the HUD in play, the win panel. Set
// SHARDFALL_SNAPSHOTS=<dir> to keep the frames as PNG files.

#include "ScreensFixture.h"

#include <cstdlib>
#include <vector>

#include "engine/gfx/Graphics.h"
#include "engine/platform/EglContext.h"

using namespace screenstest;

namespace {
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Frame {
    std::vector<uint8_t> px;
    int width = 0, height = 0;
    // Mean of (r + g + b) / 3 over a rectangle in fractions of the image, origin top-left.
    double Mean(float x0, float y0, float x1, float y1) const
    {
        double sum = 0.0;
        long n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const size_t i = static_cast<size_t>((y * width + x) * 4);
                sum += (px[i] + px[i + 1] + px[i + 2]) / 3.0;
                ++n;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    }
    double DiffTo(const Frame& o, float x0, float y0, float x1, float y1) const
    {
        double sum = 0.0;
        long n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const size_t i = static_cast<size_t>((y * width + x) * 4);
                for (int c = 0; c < 3; ++c) sum += std::abs(int(px[i + c]) - int(o.px[i + c]));
                n += 3;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    }
};

Frame Render(const char* name)
{
    engine::gfx::Graphics::RenderFrame();
    Frame f;
    engine::gfx::Graphics::ReadLastFrame(f.px, f.width, f.height);
    if (const char* dir = std::getenv("SHARDFALL_SNAPSHOTS"))
        engine::gfx::Graphics::WriteScreenshot(std::string(dir) + "/" + name + ".png");
    return f;
}

class ScreensRenderTest : public ScreensFixture {
protected:
    static void SetUpTestSuite()
    {
        // Kept until exit: tearing EGL down makes the driver leave allocations behind.
        static engine::platform::EglContext* context = engine::platform::EglContext::Create(&s_reason).release();
        s_ready = context && engine::gfx::Graphics::Initialize(kWidth, kHeight, true, &s_reason);
    }
    static void TearDownTestSuite() { engine::gfx::Graphics::Shutdown(); }
    void SetUp() override
    {
        if (!s_ready) GTEST_SKIP() << "no offscreen GL: " << s_reason;
        ScreensFixture::SetUp();
    }
    static inline bool s_ready = false;
    static inline std::string s_reason;
};
} // namespace

TEST_F(ScreensRenderTest, MainPanelThenTheHudInPlayThenTheWinPanel)
{
    // A player past the first-time steps, so no tutorial dims the HUD.
    Boot([] {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    });
    harness->StepSeconds(1.0);
    const Frame menu = Render("main_panel");
    // The START button sits in the bottom fifth.
    EXPECT_GT(menu.Mean(0.25f, 0.82f, 0.75f, 0.9f), 120.0);

    StartPlaying();
    SetSoft(2000);
    for (int i = 0; i < 9; ++i) Tap("NeedNewTurretButton");
    Tap("MeteoriteButton");
    harness->StepSeconds(6.0);
    const Frame hud = Render("hud");
    const auto& stats = engine::gfx::Graphics::stats();
    EXPECT_LE(stats.drawCalls - stats.sceneDrawCalls, 8) << "the HUD batches its images and texts";
    EXPECT_GT(hud.DiffTo(menu, 0.f, 0.8f, 1.f, 1.f), 10.0) << "the buy button and home replace START";

    game()->LevelWon();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("WinPanel") && winPanel()->CanClick() && Shown("NoThanksBtn"); }, 10.0));
    harness->StepSeconds(0.5);
    const Frame win = Render("win_panel");
    EXPECT_LT(win.Mean(0.f, 0.4f, 1.f, 0.7f), hud.Mean(0.f, 0.4f, 1.f, 0.7f)) << "the tint darkens the planet";
}

TEST_F(ScreensRenderTest, FirstBuyStepDimsEverythingButTheBuyButton)
{
    Boot();
    StartPlaying();
    harness->StepSeconds(1.0);
    const Frame first = Render("hud_first_buy");
    // The modal dims the planet; the lifted buy button keeps its bright yellow.
    EXPECT_LT(first.Mean(0.2f, 0.3f, 0.8f, 0.55f), 60.0);
    EXPECT_GT(first.Mean(0.35f, 0.91f, 0.65f, 0.98f), 120.0);
}
