// The win panel's bonus gauge drawn over the real game [screens][render]:
// the bar keeps to its backing beside the item's picture, its caption sits
// inside the block clear of the earnings box, and the percentage reads while
// the bar fills. SHARDFALL_SNAPSHOTS keeps the frame as win_panel_gauge.png.

#include "ScreensFixture.h"

#include "OffscreenGl.h"
#include "TextContrast.h"
#include "game/screens/ItemUnlockGauge.h"
#include "game/screens/ResultScreenDetailsDisplay.h"

using namespace screenstest;

namespace {

using engine::ui::Rect;

// The comparisons are strict, so two rects that only share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Each side gets half a unit of slack, so an edge that lands a fraction outside still counts as
// inside.
bool Inside(const Rect& inner, const Rect& outer)
{
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

Rect RectOf(engine::Node* n) { return engine::ui::Rt(n)->worldRect(); }

class ScreensWinPanelRender : public OffscreenFixture<ScreensFixture> {};

} // namespace

TEST_F(ScreensWinPanelRender, BonusGaugeKeepsToItsBackingAndItsPercentReadsWhileFilling)
{
    // The four step ids are saved during boot, so they are already on record when play starts.
    Boot([] {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    });
    StartPlaying();
    game()->LevelWon();
    engine::Node* gauge = harness->Find("ItemUnlockGauge");
    auto* percent = Component<engine::ui::Text>("Percent");
    // The text is read before the bar moves; the wait below ends once the gauge is active and this
    // text has changed, which marks the start of the fill.
    const std::string start = percent ? percent->text() : "";
    // The bar fills over a second; catch it half way.
    ASSERT_TRUE(harness->StepUntil([&] { return gauge->activeInHierarchy() && percent->text() != start; }, 8.0));
    harness->StepSeconds(0.4);
    testsupport::RenderFrame("win_panel_gauge");

    const Rect backing = RectOf(gauge->FindInDescendants("Backing"));
    const Rect bar = RectOf(gauge->FindInDescendants("Bar"));
    const Rect preview = RectOf(gauge->FindInDescendants("Preview"));
    EXPECT_TRUE(Inside(bar, backing)) << "the bar spills past its backing";
    EXPECT_FALSE(Overlap(bar, preview)) << "the bar covers the item";
    engine::ui::RectTransform* fill = engine::ui::Rt(gauge->FindInDescendants("Fill"));
    // The fill is stretched to its full width by hand, which checks the widest bar without running
    // the animation to its end. The half-way size is kept here and put back afterwards, so the
    // contrast is measured on a bar that is still filling.
    const glm::vec2 filling = fill->sizeDelta();
    fill->SetSizeWithCurrentAnchors(0, gauge->GetComponent<Nimbo::Scene::MainScene::UI::ItemUnlockGauge>()->m_gaugeBarFullWidth);
    EXPECT_TRUE(Inside(fill->worldRect(), bar)) << "a full bar stays in its track";
    fill->sizeDelta(filling);
    const Rect caption = RectOf(gauge->FindInDescendants("InProgress"));
    EXPECT_TRUE(Inside(caption, backing)) << "NEW ITEM leaves its block";
    EXPECT_FALSE(Overlap(caption, RectOf(harness->Find("WinPanel")->FindInDescendants("Reward")))) << "NEW ITEM sits on the earnings box";
    EXPECT_FALSE(Overlap(RectOf(percent->node()), preview));

    const TextContrast c = MeasureTextContrast(*percent);
    // A minimum number of text pixels comes first, as a ratio taken from hardly any would prove
    // nothing.
    EXPECT_GT(c.pixels, 50);
    EXPECT_GE(c.ratio, 4.5) << "the percentage while the bar fills";
}

TEST_F(ScreensWinPanelRender, OfflineThePlainCollectStandsOutAtOnce)
{
    Boot([] {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    });
    StartPlaying();
    // The network is forced off before the win, so the panel already opens offline.
    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable);
    game()->LevelWon();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("NormalCollectBtn") && winPanel()->CanClick(); }, 8.0));
    harness->StepSeconds(0.5);
    const testsupport::Frame offline = testsupport::RenderFrame("win_panel_offline");
    const Rect button = RectOf(harness->Find("NormalCollectBtn"));
    double mean = 0.0, spread = 0.0;
    // Stats takes fractions of the frame with y counted from the top, while the rect counts y from
    // the bottom, hence the 1 minus. The 0.05 and 0.02 insets keep the button's edges out of the
    // sample. In a frame 1000 high, a button at y 100 and 100 tall is sampled from 0.82 to 0.88.
    offline.Stats(button.x / static_cast<float>(offline.width) + 0.05f, 1.f - (button.y + button.height) / static_cast<float>(offline.height) + 0.02f,
                  (button.x + button.width) / static_cast<float>(offline.width) - 0.05f, 1.f - button.y / static_cast<float>(offline.height) - 0.02f,
                  mean, spread);
    EXPECT_GT(mean, 100.0) << "a bright green collect, not a greyed one";
}
