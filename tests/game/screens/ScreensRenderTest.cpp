// The three screens drawn offscreen over the real game [screens][render]:
// the main panel at start, the HUD in play, the win panel. Set
// SHARDFALL_SNAPSHOTS=<dir> to keep the frames as PNG files.

#include "ScreensFixture.h"

#include <cstdlib>
#include <vector>

#include "support/RenderedFrame.h"
#include "engine/gfx/Graphics.h"
#include "OffscreenGl.h"

using namespace screenstest;

namespace {

using testsupport::Frame;
using testsupport::RenderFrame;

class ScreensRender : public OffscreenFixture<ScreensFixture> {};
} // namespace

TEST_F(ScreensRender, MainPanelThenTheHudInPlayThenTheWinPanel)
{
    // A player past the first-time steps, so no tutorial dims the HUD.
    Boot([] {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    });
    harness->StepSeconds(1.0);
    const Frame menu = RenderFrame("main_panel");
    // The START button sits in the bottom fifth.
    EXPECT_GT(menu.Mean(0.25f, 0.82f, 0.75f, 0.9f), 120.0);

    StartPlaying();
    SetSoft(2000);
    for (int i = 0; i < 9; ++i) Tap("NeedNewTurretButton");
    Tap("MeteoriteButton");
    harness->StepSeconds(6.0);
    const Frame hud = RenderFrame("hud");
    const auto& stats = engine::gfx::Graphics::stats();
    EXPECT_LE(stats.drawCalls - stats.sceneDrawCalls, 8) << "the HUD batches its images and texts";
    EXPECT_GT(hud.DiffTo(menu, 0.f, 0.8f, 1.f, 1.f), 10.0) << "the buy button and home replace START";

    game()->LevelWon();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("WinPanel") && winPanel()->CanClick() && Shown("NoThanksBtn"); }, 10.0));
    harness->StepSeconds(0.5);
    const Frame win = RenderFrame("win_panel");
    EXPECT_LT(win.Mean(0.f, 0.4f, 1.f, 0.7f), hud.Mean(0.f, 0.4f, 1.f, 0.7f)) << "the tint darkens the planet";
}

TEST_F(ScreensRender, FirstBuyStepDimsEverythingButTheBuyButton)
{
    Boot();
    StartPlaying();
    harness->StepSeconds(1.0);
    const Frame first = RenderFrame("hud_first_buy");
    // The modal dims the planet; the lifted buy button keeps its bright yellow.
    EXPECT_LT(first.Mean(0.2f, 0.3f, 0.8f, 0.55f), 60.0);
    EXPECT_GT(first.Mean(0.35f, 0.91f, 0.65f, 0.98f), 120.0);
}
