// What lies under a card must not show through it [screens][render]: the
// main panel's upgrade cards over the grid, the upgrade popup over the logo
// and START. Each is drawn with and without what is under it; the two frames
// match where the covered thing lies. The frames are kept with SHARDFALL_SNAPSHOTS
// (the cards and the popup short of money, online and offline).

#include "PopupsFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "OffscreenGl.h"
#include "TextContrast.h"
#include "engine/uikit/Canvas.h"

using namespace screenstest;

namespace {

class ScreensBackdropRender : public OffscreenFixture<PopupsFixture> {
protected:
    // The largest change, all but the top 0.1 % of pixels, inside the node's
    // rectangle between the frame as is and with `behind` switched off
    // (channel levels, 0 to 255).
    int ShowsThrough(engine::Node* card, const std::vector<engine::Node*>& behind)
    {
        const testsupport::Frame with = Render();
        for (engine::Node* n : behind) n->SetActive(false);
        const testsupport::Frame without = Render();
        for (engine::Node* n : behind) n->SetActive(true);
        const engine::ui::Rect r = engine::ui::Rt(card)->worldRect();
        // Rows run top to bottom; a small inset keeps the rounded corners out.
        std::vector<int> diffs;
        for (int y = static_cast<int>(with.height - (r.y + r.height) + 12.f); y < static_cast<int>(with.height - r.y - 12.f); ++y)
            for (int x = static_cast<int>(r.x + 12.f); x < static_cast<int>(r.x + r.width - 12.f); ++x) {
                const size_t i = static_cast<size_t>((y * with.width + x) * 4);
                int d = 0;
                for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(with.px[i + c]) - int(without.px[i + c])));
                diffs.push_back(d);
            }
        if (diffs.empty()) return 0;
        const auto at = diffs.begin() + static_cast<long>(diffs.size() * 999 / 1000);
        std::nth_element(diffs.begin(), at, diffs.end());
        return *at;
    }
};

} // namespace

TEST_F(ScreensBackdropRender, CardsAndTheUpgradePopupHideWhatIsUnderThem)
{
    Boot([] { PastAllSteps(); });
    SetSoft(0);
    harness->StepSeconds(1.0);
    testsupport::RenderFrame("main_panel_cards_videos");
    engine::Node* grid = area()->node();
    for (const char* card : {"MoneyPerHitCard", "FireRateCard", "TapBoostCard", "OfflineCapCard"})
        EXPECT_LE(ShowsThrough(harness->Find(card)->FindInDescendants("Backing"), {grid}), 2) << card << " lets the grid through";

    ASSERT_TRUE(Tap("UpgradePopupBtn"));
    ASSERT_TRUE(WaitForPopup("UpgradePopup"));
    harness->StepSeconds(0.5);
    testsupport::RenderFrame("upgrade_popup_videos");
    for (const char* under : {"TitleBlock", "StartBtn"})
        EXPECT_LE(ShowsThrough(harness->Find(under), {harness->Find(under)}), 2) << under << " shows through the popup";

    Offline();
    harness->StepSeconds(1.5);
    testsupport::RenderFrame("upgrade_popup_offline");
}
