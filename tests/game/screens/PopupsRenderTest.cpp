// The popups drawn offscreen over the real game [popups][render]: the
// settings popup over the HUD, the lose popup (online and offline), the leave
// question, the daily gift, the turret-unlock popup with the new turret drawn
// live, and the quality setting changing the frame.
// Set SHARDFALL_SNAPSHOTS=<dir> to keep the frames as PNG files.

#include "PopupsFixture.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "support/RenderedFrame.h"
#include "engine/gfx/Graphics.h"
#include "OffscreenGl.h"
#include "game/gameplay/MergeTile.h"

using namespace screenstest;

namespace {

using testsupport::Frame;
using testsupport::RenderFrame;

class ScreensPopupsRender : public OffscreenFixture<PopupsFixture> {
protected:
    void BuyTurrets(int count)
    {
        SetSoft(100000);
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(harness->StepUntil([this] { return button("NeedNewTurretButton")->isInteractable(); }, 3.0));
            ASSERT_TRUE(Tap("NeedNewTurretButton"));
        }
    }
};
} // namespace

TEST_F(ScreensPopupsRender, SettingsPopupOverTheHud)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    BuyTurrets(6);
    harness->StepSeconds(2.0);
    const Frame hud = RenderFrame("hud_before_settings");
    ASSERT_TRUE(Tap("SettingButton"));
    ASSERT_TRUE(WaitForPopup("SettingsPopup"));
    harness->StepSeconds(0.3);
    const Frame settings = RenderFrame("settings_over_hud");
    // The card covers the middle; the dim darkens the rest.
    EXPECT_GT(settings.DiffTo(hud, 0.1f, 0.3f, 0.9f, 0.7f), 15.0);
    EXPECT_LT(settings.Mean(0.f, 0.93f, 0.05f, 1.f), hud.Mean(0.f, 0.93f, 0.05f, 1.f));
}

TEST_F(ScreensPopupsRender, LosePopupOverTheBoss)
{
    PlayBoss();
    BuyTurrets(4);
    game()->level()->softCurrencyCollected = 1850;
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("LosePopup") && Shown("BtnContainerMove"); }, 8.0));
    harness->StepSeconds(1.0);
    const Frame lose = RenderFrame("lose_popup");
    double mean = 0.0, spread = 0.0;
    // The first failure's green try-again button in the lower third stands out of the dim.
    lose.Stats(0.3f, 0.68f, 0.7f, 0.76f, mean, spread);
    EXPECT_GT(mean, 90.0);
    EXPECT_LT(lose.Mean(0.f, 0.45f, 0.15f, 0.6f), 60.0) << "the planet is dimmed";
}

// Offline the lose popup's way on is the captioned collect button; the
// leave question stands over the HUD; the daily gift over the main panel.
TEST_F(ScreensPopupsRender, OfflineLosePopupLeaveQuestionAndDailyGift)
{
    PlayBoss();
    BuyTurrets(4);
    Offline();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("LosePopup") && Shown("BtnContainerMove"); }, 8.0));
    harness->StepSeconds(1.0);
    const Frame lose = RenderFrame("lose_popup_offline");
    double mean = 0.0, spread = 0.0;
    // The green collect button where the revive would be, out of the dim.
    lose.Stats(0.3f, 0.64f, 0.7f, 0.72f, mean, spread);
    EXPECT_GT(mean, 110.0);
    TearDown();

    SetUp();
    Boot([] { PastAllSteps(); });
    StartPlaying();
    BuyTurrets(4);
    harness->StepSeconds(1.0);
    const Frame hud = RenderFrame("hud_before_leave");
    ASSERT_TRUE(Tap("HomeBtn"));
    ASSERT_TRUE(WaitForPopup("LeaveLevelPopup"));
    harness->StepSeconds(0.3);
    const Frame leave = RenderFrame("leave_level_popup");
    EXPECT_GT(leave.DiffTo(hud, 0.1f, 0.3f, 0.9f, 0.7f), 15.0) << "the question covers the middle";
    TearDown();

    SetUp();
    Boot([] { datas().savedDatas().lastDailyGiftDate = 1; });
    ASSERT_TRUE(WaitForPopup("ItemUnlockPopup"));
    harness->StepSeconds(0.5);
    const Frame gift = RenderFrame("daily_gift_popup");
    gift.Stats(0.3f, 0.72f, 0.7f, 0.78f, mean, spread);
    EXPECT_GT(mean, 110.0) << "the claim button";
}

TEST_F(ScreensPopupsRender, TurretUnlockPopupShowsTheNewTurretTurningLive)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    BuyTurrets(2);
    ASSERT_TRUE(MergeEqualPair());
    ASSERT_TRUE(WaitForPopup("TurretUnlockPopup"));
    harness->StepSeconds(0.5);
    const Frame a = RenderFrame("turret_unlock_popup");
    // The model's window: the popup card's middle, above the production line.
    const float x0 = 0.28f, y0 = 0.3f, x1 = 0.72f, y1 = 0.55f;
    double mean = 0.0, spread = 0.0;
    a.Stats(x0, y0, x1, y1, mean, spread);
    EXPECT_GT(spread, 12.0) << "a lit model, not a flat background";
    harness->StepSeconds(0.5);
    const Frame b = RenderFrame("turret_unlock_popup_later");
    EXPECT_GT(b.DiffTo(a, x0, y0, x1, y1), 1.0) << "the model turns while the popup is open";
}

TEST_F(ScreensPopupsRender, QualitySettingChangesTheFrame)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    BuyTurrets(8);
    harness->StepSeconds(1.0);
    ASSERT_TRUE(Tap("SettingButton"));
    ASSERT_TRUE(WaitForPopup("SettingsPopup"));
    ASSERT_TRUE(TapIn("SettingsPopup", "CloseBtn"));
    harness->Step(2);
    const Frame high = RenderFrame("quality_high");
    ASSERT_TRUE(Tap("SettingButton"));
    ASSERT_TRUE(WaitForPopup("SettingsPopup"));
    engine::Node* row = In("SettingsPopup", "QualityChooseElement");
    ASSERT_TRUE(engine::ui::UiSystem::Get().events().Tap(row->FindInDescendants("RightBtn")));
    harness->Step(2);
    ASSERT_EQ(datas().inGameQuality(), 0);
    ASSERT_TRUE(TapIn("SettingsPopup", "CloseBtn"));
    harness->Step(2);
    const Frame low = RenderFrame("quality_low");
    EXPECT_GT(low.DiffTo(high, 0.f, 0.15f, 1.f, 0.8f), 0.5) << "no shadows, no outlines at Low";
}
