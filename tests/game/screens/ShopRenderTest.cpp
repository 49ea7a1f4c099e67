// The shop and its content drawn offscreen over the real game [shop][render]:
// the main panel with its cards, the powers' upgrade popup, the shop on each tab with the preview, and a
// turret wearing a bought skin in play. Set SHARDFALL_SNAPSHOTS=<dir> to keep
// the frames as PNG files.

#include "ScreensFixture.h"

#include <cstdlib>
#include <vector>

#include "engine/gfx/Graphics.h"
#include "engine/platform/EglContext.h"
#include "game/app/GameAssets.h"
#include "game/app/UnlockableContent.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/SkinBtn.h"

using namespace screenstest;
using Nimbo::Scene::MainScene::UI::ShopPanel;

namespace {
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Frame {
    std::vector<uint8_t> px;
    int width = 0, height = 0;
    // Mean of one channel (0 r, 1 g, 2 b) over a rectangle in fractions of the image, origin top-left.
    double Mean(int channel, float x0, float y0, float x1, float y1) const
    {
        double sum = 0.0;
        long n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                sum += px[static_cast<size_t>((y * width + x) * 4 + channel)];
                ++n;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    }
    double DiffTo(const Frame& o, float x0, float y0, float x1, float y1) const
    {
        double sum = 0.0;
        for (int c = 0; c < 3; ++c) sum += std::abs(Mean(c, x0, y0, x1, y1) - o.Mean(c, x0, y0, x1, y1));
        return sum;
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

class ShopRenderTest : public ScreensFixture {
protected:
    static void SetUpTestSuite()
    {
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

TEST_F(ShopRenderTest, CardsThenEveryShopTabWithItsPreviewThenABoughtSkinInPlay)
{
    Boot([] {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    });
    SetSoft(5000);
    harness->StepSeconds(1.0);
    Render("main_panel_cards");

    ASSERT_TRUE(Tap("UpgradePopupBtn"));
    harness->StepSeconds(1.0);
    Render("upgrade_popup");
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
    const Frame skins = Render("shop_skins");

    const char* tabs[] = {"ShopTabBtn_HAIRCUT", "ShopTabBtn_ACCESSORIES"};
    const char* names[] = {"shop_tiles", "shop_effects"};
    Frame last = skins;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Tap(tabs[i]));
        harness->StepSeconds(2.5);
        const Frame f = Render(names[i]);
        EXPECT_GT(f.DiffTo(last, 0.25f, 0.12f, 0.75f, 0.42f), 3.0) << "the preview changes with the tab " << names[i];
        last = f;
    }

    ASSERT_TRUE(engine::ui::UiSystem::Get().events().Tap(harness->Find("ShopPanel")->FindInDescendants("HomeBtn")));
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Shown("ShopPanel"); }, 3.0));
    StartPlaying();
    for (int i = 0; i < 3; ++i) Tap("NeedNewTurretButton");
    harness->StepSeconds(2.0);
    const Frame play = Render("turret_skin_in_play");
    (void)play;
}
