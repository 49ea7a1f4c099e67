// [upgrades] The powers' upgrade popup, opened from the main panel and played
// through taps: bars of five segments, purchases for money and by video that
// change the powers, the full bar that starts again, the maxed row, FREE.

#include "ScreensFixture.h"

#include "engine/uikit/Image.h"
#include "game/config/GameAssets.h"
#include "game/save/UpgradeAsset.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/ui/ProgressBarUpgrader.h"
#include "game/screens/UpgradePopup.h"
#include "game/session/Upgrades.h"

namespace screenstest {

using Nimbo::UI::ProgressBarUpgrader;
using Nimbo::UI::UpgradeGaugePart;
using Nimbo::Scene::MainScene::UI::UpgradePopup;
namespace Rules = Nimbo::UpgradeRules;

// Each test opens the popup from the main panel, taps inside one row, then compares the row's bar
// and labels with the saved level and with the power rule it drives. Child names repeat from row
// to row, so taps and lookups start at a row's own node.
class ScreensUpgradePopup : public ScreensFixture {
protected:
    UpgradePopup* popup() const { return Component<UpgradePopup>("UpgradePopup"); }
    // In these tests row 0 is the meteorite cooldown, 1 the nuke cooldown, 2 the meteorite rain
    // cooldown and 4 the blast radius.
    ProgressBarUpgrader* row(int i) const
    {
        return Component<ProgressBarUpgrader>(("ProgressBarUpgrader" + std::to_string(i)).c_str());
    }
    // Waits for CanClick too, as the popup shows before it takes taps. A failed ASSERT leaves only
    // this helper; the calling test runs on.
    void Open()
    {
        ASSERT_TRUE(Tap("UpgradePopupBtn"));
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("UpgradePopup") && popup()->CanClick(); }, 3.0));
    }
    bool TapIn(const std::string& root, const char* name)
    {
        engine::Node* r = harness->Find(root);
        engine::Node* n = r ? r->FindInDescendants(name) : nullptr;
        const bool hit = n && engine::ui::UiSystem::Get().events().Tap(n);
        harness->Step(2);
        return hit;
    }
    // Filled segments of a row's bar, and how many are shown.
    std::pair<int, int> Bar(int i) const
    {
        int filled = 0, shown = 0;
        engine::Node* bar = row(i)->node()->FindInDescendants("ProgressBar");
        for (engine::Node* seg : bar->children()) {
            // Hidden segments count neither as filled nor as shown. A shown segment is filled when
            // its outline image is enabled, so three levels on a five-segment bar give {3, 5}.
            if (!seg->activeSelf()) continue;
            ++shown;
            auto* part = seg->GetComponent<UpgradeGaugePart>();
            filled += part->m_outlineImage->enabled();
        }
        return {filled, shown};
    }
    static Nimbo::UpgradeAsset* Asset(std::string_view name) { return Rules::PowerUpgrade(name); }
};

TEST_F(ScreensUpgradePopup, RowsShowEachPowerUpgradeAndMoneyBuysALevelThatChangesThePower)
{
    Boot();
    SetSoft(100000);
    Open();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(row(i)->node()->activeSelf()) << i;
    // The label runs one ahead of the stored level: level 0 reads LEVEL 1, and after one purchase
    // the stored 1 reads LEVEL 2.
    EXPECT_EQ(Text("UpgradeName"), "METEORITE COOLDOWN: LEVEL 1");
    EXPECT_EQ(Bar(0), std::make_pair(0, 5));
    const float before = Rules::PowerCooldown(0);
    // Read before the tap, since Price follows the level and would give the next one's cost
    // afterwards.
    const std::uint64_t price = Nimbo::Upgrades::Price(*Asset(Rules::kMeteoriteCooldown));
    ASSERT_TRUE(TapIn("ProgressBarUpgrader0", "MoneyUpgradeButton"));
    EXPECT_EQ(soft(), 100000 - price);
    EXPECT_EQ(Nimbo::Upgrades::Level(*Asset(Rules::kMeteoriteCooldown)), 1);
    // One level multiplies the cooldown by the asset's factor. It must come out shorter, so for
    // this upgrade the factor is below 1.
    EXPECT_NEAR(Rules::PowerCooldown(0), before * Asset(Rules::kMeteoriteCooldown)->upgradeValueMultiplier, 1e-3f);
    EXPECT_LT(Rules::PowerCooldown(0), before);
    EXPECT_EQ(Bar(0), std::make_pair(1, 5));
    EXPECT_EQ(Text("UpgradeName"), "METEORITE COOLDOWN: LEVEL 2");
    EXPECT_GT(Nimbo::Upgrades::Price(*Asset(Rules::kMeteoriteCooldown)), price);
    EXPECT_TRUE(popup()->upgradeMade());

    // The same field works the other way here: a factor above 1 makes the radius grow.
    const float radius = Rules::BlastRadiusMultiplier();
    ASSERT_TRUE(TapIn("ProgressBarUpgrader4", "MoneyUpgradeButton"));
    EXPECT_NEAR(Rules::BlastRadiusMultiplier(), radius * Asset(Rules::kBlastRadius)->upgradeValueMultiplier, 1e-4f);
    EXPECT_GT(Rules::BlastRadiusMultiplier(), radius);
}

TEST_F(ScreensUpgradePopup, FifthLevelFillsTheBarThenItStartsAgainEmpty)
{
    Boot([] {
        // Four levels leave the five-segment bar one short of full, so a single purchase completes
        // it.
        for (int i = 0; i < 4; ++i) datas().IncreaseUpgradeLevel(std::string(Rules::kNukeCooldown));
    });
    SetSoft(100000);
    Open();
    EXPECT_EQ(Bar(1), std::make_pair(4, 5));
    ASSERT_TRUE(TapIn("ProgressBarUpgrader1", "MoneyUpgradeButton"));
    EXPECT_EQ(Bar(1), std::make_pair(5, 5)) << "full at once";
    // Taps are refused while the full bar is on show. After 0.35 s the bar is empty again and the
    // popup answers, but the stored level stays at 5: only the display wraps.
    EXPECT_FALSE(popup()->CanClick());
    harness->StepSeconds(0.35);
    EXPECT_EQ(Bar(1), std::make_pair(0, 5));
    EXPECT_TRUE(popup()->CanClick());
    EXPECT_EQ(Nimbo::Upgrades::Level(*Asset(Rules::kNukeCooldown)), 5);
}

TEST_F(ScreensUpgradePopup, ShortMoneyOffersTheVideoAndAMaxedRowShowsMax)
{
    Boot([] {
        // Fifteen levels bring the blast radius to its cap. The row then shows MaxedOutNode in
        // place of both buttons and the bar.
        for (int i = 0; i < 15; ++i) datas().IncreaseUpgradeLevel(std::string(Rules::kBlastRadius));
    });
    SetSoft(0);
    Open();
    EXPECT_TRUE(row(4)->node()->FindInDescendants("MaxedOutNode")->activeSelf());
    EXPECT_FALSE(row(4)->node()->FindInDescendants("MoneyUpgradeButton")->activeSelf());
    EXPECT_FALSE(row(4)->node()->FindInDescendants("RvUpgradeButton")->activeSelf());
    EXPECT_FALSE(row(4)->node()->FindInDescendants("ProgressBar")->activeSelf());

    // With no money, a row that is not maxed offers its video instead. Watching it to the end
    // gives one level and leaves the balance at zero.
    EXPECT_FALSE(row(2)->node()->FindInDescendants("MoneyUpgradeButton")->activeSelf());
    ASSERT_TRUE(TapIn("ProgressBarUpgrader2", "RvUpgradeButton"));
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("EditorRewardedVideo"); }, 3.0));
    ASSERT_TRUE(TapIn("EditorRewardedVideo", "Close"));
    harness->StepSeconds(0.5);
    EXPECT_EQ(Nimbo::Upgrades::Level(*Asset(Rules::kMeteoriteRainCooldown)), 1);
    EXPECT_EQ(soft(), 0u);
    EXPECT_TRUE(row(2)->CanClick());

    // Sets a price of zero by hand, since no purchase here leads to one; the button must then read
    // FREE and not 0.
    row(2)->UpgradePrice(0);
    EXPECT_EQ(row(2)->m_moneyUpgradeButton->CounterText(), "FREE");

    ASSERT_TRUE(TapIn("UpgradePopup", "CloseButton"));
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("UpgradePopup"); }, 2.0));
}

} // namespace screenstest
