// The shop and its content drawn offscreen over the real game [shop][render]:
// the main panel with its cards, the powers' upgrade popup, the shop on each tab with the preview, and a
// turret wearing a bought skin in play. Set SHARDFALL_SNAPSHOTS=<dir> to keep
// the frames as PNG files.

#include "OffscreenGl.h"
#include "ScreensFixture.h"

#include <cstdlib>
#include <vector>

#include "support/RenderedFrame.h"
#include "engine/gfx/Graphics.h"
#include "game/config/GameAssets.h"
#include "game/config/UnlockableContent.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/SkinBtn.h"

using namespace screenstest;
using Nimbo::Scene::MainScene::UI::ShopPanel;

namespace {

using testsupport::Frame;
using testsupport::RenderFrame;

class ScreensShopRender : public OffscreenFixture<ScreensFixture> {};
} // namespace

TEST_F(ScreensShopRender, CardsThenEveryShopTabWithItsPreviewThenABoughtSkinInPlay)
{
    Boot([] {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    });
    SetSoft(5000);
    harness->StepSeconds(1.0);
    RenderFrame("main_panel_cards");

    ASSERT_TRUE(Tap("UpgradePopupBtn"));
    harness->StepSeconds(1.0);
    RenderFrame("upgrade_popup");
    ASSERT_TRUE(engine::ui::UiSystem::Get().events().Tap(harness->Find("UpgradePopup")->FindInDescendants("CloseButton")));
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("UpgradePopup") && mainPanel()->CanClick(); }, 3.0));

    ASSERT_TRUE(Tap("ShopBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("ShopPanel") && Component<ShopPanel>("ShopPanel")->CanClick(); }, 3.0));
    // Two random skins: the second is the one worn below.
    ASSERT_TRUE(Tap("Shop_UnlockRndBtn_CHARACTER_SKIN"));
    harness->StepSeconds(1.6);
    ASSERT_TRUE(Tap("Shop_UnlockRndBtn_CHARACTER_SKIN"));
    harness->StepSeconds(1.6);
    auto* shop = Component<ShopPanel>("ShopPanel");
    Nimbo::UnlockableContent* bought = nullptr;
    for (auto* b : shop->skinBtns())
        if (b->IsUnlocked() && b->content()->index != 0) bought = b->content();
    ASSERT_NE(bought, nullptr);
    datas().SetCurrentUnlockableContent(*bought);
    harness->StepSeconds(1.0);
    const Frame skins = RenderFrame("shop_skins");

    const char* tabs[] = {"ShopTabBtn_HAIRCUT", "ShopTabBtn_ACCESSORIES"};
    const char* names[] = {"shop_tiles", "shop_effects"};
    Frame last = skins;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Tap(tabs[i]));
        harness->StepSeconds(2.5);
        const Frame f = RenderFrame(names[i]);
        EXPECT_GT(f.DiffTo(last, 0.25f, 0.12f, 0.75f, 0.42f), 3.0) << "the preview changes with the tab " << names[i];
        last = f;
    }

    ASSERT_TRUE(engine::ui::UiSystem::Get().events().Tap(harness->Find("ShopPanel")->FindInDescendants("HomeBtn")));
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Shown("ShopPanel"); }, 3.0));
    StartPlaying();
    for (int i = 0; i < 3; ++i) Tap("NeedNewTurretButton");
    harness->StepSeconds(2.0);
    const Frame play = RenderFrame("turret_skin_in_play");
    (void)play;
}
