// Every control of the HUD and the main panel can be hit by a thumb: at
// least 48 dp (144 px on the 1080 x 1920 reference) each way, 8 dp (24 px)
// apart, inside the safe insets of a notched phone; the controls of play
// (buy, speed-up, the four powers) in the bottom 40 % of the screen; turret
// levels read without colour [screens][layout].

#include "ScreensFixture.h"

#include <string>
#include <vector>

#include "engine/gfx/Graphics.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/WorldText.h"
#include "engine/platform/ScreenInfo.h"
#include "engine/uikit/RectTransform.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Turret.h"
#include "game/ui/PushButton.h"

using namespace screenstest;
namespace platform = engine::platform;

namespace {

// Sizes and gaps are in pixels of the 1080 x 1920 screen that SetUp installs, at 3 px per dp: 48
// dp is 144 and 8 dp is 24. On another screen size these limits would no longer match the
// rectangles.
constexpr float kMinSize = 144.f;
constexpr float kMinGap = 24.f;
// Comes to 768 px, counted from the bottom edge because y grows upwards here.
constexpr float kThumbZone = 0.4f * 1920.f;
const platform::ScreenInsets kNotchedPhone{0, 0, 110, 80};

// A snapshot of one button: its name and its world rectangle at the moment of the query. It does
// not follow the node afterwards, so query again after stepping the harness.
struct Control {
    std::string name;
    engine::ui::Rect rect;
};

// Screen size and insets are set in SetUp, before a test calls Boot, so the UI is built for the
// notched phone from the start.
class ScreensThumbControls : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        // A render suite of this binary may have left the offscreen renderer up; the UI then lays out at its size.
        engine::gfx::Graphics::Resize(1080, 1920);
        platform::Screen::SetSize(1080, 1920);
        platform::Screen::SetSafeAreaInsets(kNotchedPhone);
    }
    void TearDown() override
    {
        ScreensFixture::TearDown();
        // Screen and Graphics are global to the binary, so the insets are cleared and the size
        // goes back to 540 x 960 for the tests that run next.
        platform::Screen::SetSafeAreaInsets({});
        engine::gfx::Graphics::Resize(540, 960);
        platform::Screen::SetSize(540, 960);
    }

    // The buttons shown on the panel, greyed ones included (a gauge is not a control).
    std::vector<Control> Controls(const char* panel) const
    {
        std::vector<Control> out;
        // The named node must exist. The enabled flag is the component's own switch; whether the
        // button is interactable is not asked, which is why greyed ones stay in.
        for (auto* s : harness->Find(panel)->GetComponentsInChildren<Nimbo::UI::PushButton>(false))
            if (s->node()->activeInHierarchy() && s->enabled())
                out.push_back({s->node()->name(), engine::ui::Rt(s->node())->worldRect()});
        return out;
    }

    // An empty list passes every check here, so each caller also asserts that a button it knows,
    // or an exact count, is present. EXPECT is used throughout so that one run reports all
    // offending buttons.
    static void CheckThumbRules(const std::vector<Control>& controls)
    {
        const platform::ScreenRect safe = platform::Screen::safeArea();
        for (const Control& c : controls) {
            SCOPED_TRACE(c.name);
            // The half pixel absorbs float rounding from layout: 143.6 passes, 143.4 fails.
            EXPECT_GE(c.rect.width, kMinSize - 0.5f);
            EXPECT_GE(c.rect.height, kMinSize - 0.5f);
            EXPECT_GE(c.rect.x, static_cast<float>(safe.x) - 0.5f);
            EXPECT_GE(c.rect.y, static_cast<float>(safe.y) - 0.5f);
            EXPECT_LE(c.rect.x + c.rect.width, static_cast<float>(safe.x + safe.width) + 0.5f);
            EXPECT_LE(c.rect.y + c.rect.height, static_cast<float>(safe.y + safe.height) + 0.5f);
        }
        // Starting j after i compares each pair once and no button with itself.
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const auto& a = controls[i].rect;
                const auto& b = controls[j].rect;
                // Gap along x, negative when the two overlap on that axis. With a at x 100, 144
                // wide, and b at x 270, it is max(270 - 244, 100 - 414) = 26.
                const float dx = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
                const float dy = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
                // One axis with enough room is sufficient: two buttons stacked in a column have a
                // negative dx but pass with dy = 30. Diagonal distance does not count, so 20 by 20
                // apart fails.
                EXPECT_GE(std::max(dx, dy), kMinGap - 0.5f) << controls[i].name << " and " << controls[j].name;
            }
    }
    // The pointer refers into the vector passed in and is valid only while that vector lives. The
    // first match wins; nullptr means no such button.
    static const Control* Named(const std::vector<Control>& controls, const std::string& name)
    {
        for (const Control& c : controls)
            if (c.name == name) return &c;
        return nullptr;
    }
};

TEST_F(ScreensThumbControls, MainPanelControlsAreThumbSized)
{
    Boot();
    const auto controls = Controls("MainPanel");
    ASSERT_NE(Named(controls, "StartBtn"), nullptr);
    CheckThumbRules(controls);
}

TEST_F(ScreensThumbControls, HudControlsAreThumbSizedAndPlayIsInTheBottomOfTheScreen)
{
    // The four steps are recorded as done and a late planet is chosen, so that the buttons checked
    // below are on the panel.
    Boot([] {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep})
            datas().OnTaskCompletedPermanent(id);
        datas().CurrentPlanetIndex(40); // every power unlocked
    });
    StartPlaying();
    harness->StepSeconds(1.0);
    const auto controls = Controls("GamePanel");
    CheckThumbRules(controls);
    for (const char* name : {"NeedNewTurretButton", "AutoClickRVButton", "MeteoriteButton", "NukeButton", "MeteoriteRainButton",
                             "LightningButton"}) {
        SCOPED_TRACE(name);
        const Control* c = Named(controls, name);
        ASSERT_NE(c, nullptr);
        // The top edge is tested, so the whole button lies in the zone: one 144 px tall may start
        // no higher than y = 624.
        EXPECT_LE(c->rect.y + c->rect.height, kThumbZone + 0.5f);
    }
}

TEST_F(ScreensThumbControls, HapticsStrengthStepperIsThumbSized)
{
    Boot();
    ASSERT_TRUE(Tap("SettingsBtn"));
    harness->StepSeconds(1.0); // past the opening animation
    engine::Node* row = harness->Find("HapticsIntensityElement");
    ASSERT_TRUE(row && row->activeInHierarchy());
    // Searching from the row instead of the whole settings panel leaves the other settings'
    // buttons out of the count of two.
    const auto controls = Controls("HapticsIntensityElement");
    ASSERT_EQ(controls.size(), 2u);
    CheckThumbRules(controls);
}

TEST_F(ScreensThumbControls, TurretLevelsShowANumberAndAShapeOfTheirOwn)
{
    Boot();
    StartPlaying();
    for (int level = 1; level <= 4; ++level) area()->ForceSpawn(level);
    harness->Step(2);
    std::vector<std::size_t> shapes;
    for (Nimbo::MergeObject* mo : area()->GetAllCurrentMergeObjects()) {
        // The expected number comes from the tile that holds the turret, so the order of the
        // returned list does not matter.
        const int level = mo->parentTile->currentMergeLevel;
        SCOPED_TRACE(level);
        auto* label = mo->node()->GetComponentInChildren<engine::gfx::WorldText>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, std::to_string(level));
        // The number of mesh parts stands in for the shape, so two levels built from equally many
        // parts would count as alike.
        shapes.push_back(mo->node()->GetComponentsInChildren<engine::gfx::MeshRenderer>(true).size());
    }
    // std::unique only drops neighbours that are equal, hence the sort. Counts of 3, 5, 6, 8 leave
    // the end where it was; 3, 5, 5, 8 bring it one forward and fail.
    std::sort(shapes.begin(), shapes.end());
    EXPECT_EQ(std::unique(shapes.begin(), shapes.end()), shapes.end()) << "each level is built of its own parts";
}

} // namespace
