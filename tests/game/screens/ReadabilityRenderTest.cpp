// Text a player must read, measured on the frame as drawn [screens][render]:
// the boss countdown on its pill and the caption of every first-time step,
// each at least 4.5:1 against what is behind it, the captions short and
// clear of the buttons the step lifts above its veil.

#include "PopupsFixture.h"

#include <sstream>

#include "OffscreenGl.h"
#include "TextContrast.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Text.h"
#include "game/gameplay/MergeTile.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskTutorialUI.h"

using namespace screenstest;

namespace {

constexpr double kReadable = 4.5;

// The comparisons are strict, so rectangles that only share an edge don't overlap: with a at x 0,
// width 10, and b at x 10, the test 10 < 10 fails and the result is false.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Edges may coincide here, so a box exactly as large as the screen still counts as inside.
bool Inside(const engine::ui::Rect& inner, const engine::ui::Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

class ScreensReadability : public OffscreenFixture<PopupsFixture> {
protected:

    // The live caption: at most 8 words, on screen whole, over nothing the
    // step lifts, readable at the faintest of its pulse.
    void ExpectReadableCaption(const char* step)
    {
        // The helper runs once for each step, so the trace puts the step's name into every failure
        // message.
        SCOPED_TRACE(step);
        testsupport::RenderFrame(("tutorial_" + std::string(step)).c_str());
        // A fatal failure returns from this helper only; the calling test carries on with its next
        // step.
        ASSERT_TRUE(Shown("BottomText")) << "every step says what to do";
        auto* caption = Component<engine::ui::Text>("BottomText");
        std::istringstream words(caption->text());
        int count = 0;
        // Words are split at whitespace, so a line break separates two words just as a space does.
        for (std::string w; words >> w;) ++count;
        EXPECT_LE(count, 8) << caption->text();

        engine::ui::RectTransform* rt = engine::ui::Rt(caption->node());
        const engine::ui::Rect box = rt->worldRect();
        const float scale = caption->canvas() && caption->canvas()->rootCanvas() ? caption->canvas()->rootCanvas()->scaleFactor() : 1.f;
        // The text is measured in canvas units while world rectangles include the root canvas's
        // scale, hence the multiplication before the two are compared.
        const glm::vec2 block = caption->sizeWithin(rt->sizeDelta().x) * scale;
        // The block is centred in its box, which may be larger than the words: a box 400 wide
        // around text 200 wide starts the block 100 in from the left.
        const engine::ui::Rect text{box.x + (box.width - block.x) * 0.5f, box.y + (box.height - block.y) * 0.5f, block.x, block.y};
        const engine::ui::Rect screen = engine::ui::Rt(harness->Find("MainCanvas"))->worldRect();
        EXPECT_TRUE(Inside(text, screen)) << "the caption runs off screen";
        if (engine::Node* plate = harness->Find("BottomTextPlate")) {
            EXPECT_TRUE(Inside(engine::ui::Rt(plate)->worldRect(), screen)) << "its plate runs off screen";
        }
        auto* overlay = Nimbo::Tasking::TaskManager::Instance()->m_taskTutorialUI;
        for (const auto& lifted : overlay->highlightedCanvasList)
            if (engine::ui::Canvas* c = lifted.get()) {
                EXPECT_FALSE(Overlap(text, engine::ui::Rt(c->node())->worldRect())) << c->node()->name() << " covers the caption";
            }

        // Starts above any real contrast ratio, so the first sample replaces it. Six samples 0.2 s
        // apart keep the lowest ratio, and the game is 1.2 s further on when the loop ends.
        double faintest = 1e9;
        for (int sample = 0; sample < 6; ++sample) {
            faintest = std::min(faintest, MeasureTextContrast(*caption).ratio);
            harness->StepSeconds(0.2);
        }
        EXPECT_GE(faintest, kReadable);
    }
};

} // namespace

TEST_F(ScreensReadability, BossCountdownStandsOnItsPill)
{
    // With the fixture's default of 3 s, little of the countdown would be left after the wait
    // below; 45 s keeps it running well past the measurement.
    PlayBoss(45.f);
    harness->StepSeconds(1.0);
    ASSERT_TRUE(Shown("BossCountdownText"));
    testsupport::RenderFrame("boss_fight");
    const TextContrast c = MeasureTextContrast(*Component<engine::ui::Text>("BossCountdownText"));
    EXPECT_GT(c.pixels, 100) << "the countdown's glyphs reach the screen";
    EXPECT_GE(c.ratio, kReadable);
}

TEST_F(ScreensReadability, EveryFirstTimeStepHasAShortClearReadableCaption)
{
    // Booted without PastAllSteps, so the first-time steps are still to come. They follow one
    // another through the purchases and the merge below, which makes the order of these calls
    // matter.
    Boot();
    StartPlaying();
    harness->StepSeconds(0.5);
    ASSERT_TRUE(TaskRunning(GamePanel::kBuyStep));
    ExpectReadableCaption("buy");
    BuyUpTo(2);
    ASSERT_TRUE(TaskRunning(GamePanel::kMergeStep));
    harness->StepSeconds(0.3);
    ExpectReadableCaption("merge");
    MergeOnce();
    BuyUpTo(5);
    ASSERT_TRUE(TaskRunning(GamePanel::kTapStep));
    harness->StepSeconds(0.3);
    ExpectReadableCaption("tap");
    harness->StepSeconds(4.0);
    BuyUpTo(10);
    ASSERT_TRUE(TaskRunning(GamePanel::kPowerStep));
    harness->StepSeconds(0.3);
    ExpectReadableCaption("power");
}
