// The popups drawn offscreen over the real game [popups][render]: the
// settings popup over the HUD, the lose popup, the turret-unlock popup with
// the new turret drawn live, and the quality setting changing the frame.
// Set SHARDFALL_SNAPSHOTS=<dir> to keep the frames as PNG files.

#include "PopupsFixture.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/gfx/Graphics.h"
#include "OffscreenGl.h"
#include "game/gameplay/MergeTile.h"

using namespace screenstest;

namespace {

struct Frame {
    std::vector<uint8_t> px;
    int width = 0, height = 0;
    // Luminance mean and spread over a rectangle in fractions of the image, origin top-left.
    void Stats(float x0, float y0, float x1, float y1, double& mean, double& spread) const
    {
        double sum = 0.0, sq = 0.0;
        long n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const size_t i = static_cast<size_t>((y * width + x) * 4);
                const double l = (px[i] + px[i + 1] + px[i + 2]) / 3.0;
                sum += l;
                sq += l * l;
                ++n;
            }
        mean = n ? sum / static_cast<double>(n) : 0.0;
        spread = n ? std::sqrt(std::max(0.0, sq / static_cast<double>(n) - mean * mean)) : 0.0;
    }
    double Mean(float x0, float y0, float x1, float y1) const
    {
        double m = 0.0, s = 0.0;
        Stats(x0, y0, x1, y1, m, s);
        return m;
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

class PopupsRenderTest : public PopupsFixture {
protected:
    static void SetUpTestSuite() { s_ready = OffscreenGlReady(s_reason); }
    void SetUp() override
    {
        if (!s_ready) GTEST_SKIP() << "no offscreen GL: " << s_reason;
        PopupsFixture::SetUp();
    }
    void BuyTurrets(int count)
    {
        SetSoft(100000);
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(harness->StepUntil([this] { return button("NeedNewTurretButton")->isInteractable(); }, 3.0));
            ASSERT_TRUE(Tap("NeedNewTurretButton"));
        }
    }
    static inline bool s_ready = false;
    static inline std::string s_reason;
};
} // namespace

TEST_F(PopupsRenderTest, SettingsPopupOverTheHud)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    BuyTurrets(6);
    harness->StepSeconds(2.0);
    const Frame hud = Render("hud_before_settings");
    ASSERT_TRUE(Tap("SettingButton"));
    ASSERT_TRUE(WaitForPopup("SettingsPopup"));
    harness->StepSeconds(0.3);
    const Frame settings = Render("settings_over_hud");
    // The card covers the middle; the dim darkens the rest.
    EXPECT_GT(settings.DiffTo(hud, 0.1f, 0.3f, 0.9f, 0.7f), 15.0);
    EXPECT_LT(settings.Mean(0.f, 0.93f, 0.05f, 1.f), hud.Mean(0.f, 0.93f, 0.05f, 1.f));
}

TEST_F(PopupsRenderTest, LosePopupOverTheBoss)
{
    PlayBoss();
    BuyTurrets(4);
    game()->level()->softCurrencyCollected = 1850;
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("LosePopup") && Shown("BtnContainerMove"); }, 8.0));
    harness->StepSeconds(1.0);
    const Frame lose = Render("lose_popup");
    double mean = 0.0, spread = 0.0;
    // The yellow revive button in the lower third stands out of the dim.
    lose.Stats(0.3f, 0.68f, 0.7f, 0.76f, mean, spread);
    EXPECT_GT(mean, 110.0);
    EXPECT_LT(lose.Mean(0.f, 0.45f, 0.15f, 0.6f), 60.0) << "the planet is dimmed";
}

TEST_F(PopupsRenderTest, TurretUnlockPopupShowsTheNewTurretTurningLive)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    BuyTurrets(2);
    const auto& tiles = area()->SpawnTiles();
    Nimbo::MergeTile* first = nullptr;
    for (Nimbo::MergeTile* t : tiles)
        if (t->currentObject) {
            if (!first) first = t;
            else {
                ASSERT_TRUE(t->Merge(first));
                break;
            }
        }
    ASSERT_TRUE(WaitForPopup("TurretUnlockPopup"));
    harness->StepSeconds(0.5);
    const Frame a = Render("turret_unlock_popup");
    // The model's window: the popup card's middle, above the production line.
    const float x0 = 0.28f, y0 = 0.3f, x1 = 0.72f, y1 = 0.55f;
    double mean = 0.0, spread = 0.0;
    a.Stats(x0, y0, x1, y1, mean, spread);
    EXPECT_GT(spread, 12.0) << "a lit model, not a flat background";
    harness->StepSeconds(0.5);
    const Frame b = Render("turret_unlock_popup_later");
    EXPECT_GT(b.DiffTo(a, x0, y0, x1, y1), 1.0) << "the model turns while the popup is open";
}

TEST_F(PopupsRenderTest, QualitySettingChangesTheFrame)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    BuyTurrets(8);
    harness->StepSeconds(1.0);
    ASSERT_TRUE(Tap("SettingButton"));
    ASSERT_TRUE(WaitForPopup("SettingsPopup"));
    ASSERT_TRUE(TapIn("SettingsPopup", "CloseBtn"));
    harness->Step(2);
    const Frame high = Render("quality_high");
    ASSERT_TRUE(Tap("SettingButton"));
    ASSERT_TRUE(WaitForPopup("SettingsPopup"));
    engine::Node* row = In("SettingsPopup", "QualityChooseElement");
    ASSERT_TRUE(engine::ui::UiSystem::Get().events().Tap(row->FindInDescendants("RightBtn")));
    harness->Step(2);
    ASSERT_EQ(datas().inGameQuality(), 0);
    ASSERT_TRUE(TapIn("SettingsPopup", "CloseBtn"));
    harness->Step(2);
    const Frame low = Render("quality_low");
    EXPECT_GT(low.DiffTo(high, 0.f, 0.15f, 1.f, 0.8f), 0.5) << "no shadows, no outlines at Low";
}
