// The HUD with every power and boost and a full grid, then the won camera,
// drawn on each phone shape, bare and notched [screens][render][layout]. SHARDFALL_SNAPSHOTS=<dir>
// keeps them as hud_<shape>.png and won_<shape>.png.

#include "ScreensFixture.h"

#include <string>

#include "LayoutChecks.h"
#include "OffscreenGl.h"
#include "engine/gfx/Graphics.h"
#include "engine/platform/ScreenInfo.h"
#include "support/RenderedFrame.h"

using namespace screenstest;

namespace {

using testsupport::Frame;
using testsupport::RenderFrame;

class ScreensHudLayoutRender : public OffscreenFixture<ScreensFixture>,
                               public ::testing::WithParamInterface<layoutcheck::Aspect> {
protected:
    void SetUp() override
    {
        OffscreenFixture<ScreensFixture>::SetUp();
        if (IsSkipped()) return;
        // Half the pixels of the phone: the same layout, drawn faster.
        engine::gfx::Graphics::Resize(GetParam().width / 2, GetParam().height / 2);
        const auto& i = GetParam().insets;
        engine::platform::Screen::SetSafeAreaInsets({i.left / 2, i.right / 2, i.top / 2, i.bottom / 2});
    }
    void TearDown() override
    {
        OffscreenFixture<ScreensFixture>::TearDown();
        engine::platform::Screen::SetSafeAreaInsets({});
        engine::gfx::Graphics::Resize(540, 960);
    }
    std::string Shape() const { return layoutcheck::ShapeName(GetParam()); }
};

TEST_P(ScreensHudLayoutRender, HudWithEverythingShownThenTheWonCamera)
{
    Boot([] {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
        datas().CurrentPlanetIndex(40);
    });
    StartPlaying();
    for (int i = 0; i < 12; ++i) area()->ForceSpawn(1 + i % 9);
    harness->StepSeconds(2.0);
    const Frame hud = RenderFrame(("hud_" + Shape()).c_str());
    // The light tiles fill the middle of the band above the bottom bar.
    EXPECT_GT(hud.Mean(0.4f, 0.7f, 0.6f, 0.8f), 100.0);

    game()->LevelWon();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("WinPanel") && winPanel()->CanClick() && Shown("NoThanksBtn"); }, 10.0));
    harness->StepSeconds(0.5);
    const Frame won = RenderFrame(("won_" + Shape()).c_str());
    EXPECT_GT(won.DiffTo(hud, 0.f, 0.3f, 1.f, 0.7f), 10.0) << "the won camera and the panel replace play";
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreensHudLayoutRender, ::testing::ValuesIn(layoutcheck::kPhoneAspects),
                         [](const auto& info) { return layoutcheck::ShapeName(info.param); });

INSTANTIATE_TEST_SUITE_P(NotchedPhones, ScreensHudLayoutRender, ::testing::ValuesIn(layoutcheck::kNotchedPhoneAspects),
                         [](const auto& info) { return layoutcheck::ShapeName(info.param); });

} // namespace
