// The turret-unlock popup [popups][unlock]: a merge to a new highest level
// opens it with the new turret's money per minute and its model on the
// camera; merges below the highest level leave it shut.

#include "game/screens/PopupsFixture.h"

#include "engine/gfx/Camera.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Turret.h"
#include "game/render/UnlockTurretRenderer.h"
#include "game/screens/TurretUnlockPopup.h"

using namespace screenstest;
using Nimbo::UI::TurretUnlockPopup;

namespace {

class UiTurretUnlockPopup : public PopupsFixture {
protected:
    // Found by name through the base fixture, so call it only once the game has booted.
    TurretUnlockPopup* unlock() const { return PopupOf<TurretUnlockPopup>("TurretUnlockPopup"); }
    // Each round waits up to 3 seconds for the buy button to become interactable, then taps it.
    // The ASSERT macros only leave this helper: after a failure here the test body carries on,
    // with the failure recorded.
    void Buy(int count)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(harness->StepUntil([this] { return button("NeedNewTurretButton")->isInteractable(); }, 3.0));
            ASSERT_TRUE(Tap("NeedNewTurretButton"));
        }
    }
    // Merges two turrets of the lowest level on the grid.
    void MergeLowest()
    {
        // The strict comparison keeps the first tile of the lowest level as a. The second pass
        // keeps the last other tile of that level as b. On an empty grid a stays null, and the
        // currentObject check stops the second pass before it reads through a.
        const auto& tiles = area()->SpawnTiles();
        Nimbo::MergeTile* a = nullptr;
        Nimbo::MergeTile* b = nullptr;
        for (Nimbo::MergeTile* t : tiles)
            if (t->currentObject && (!a || t->currentMergeLevel < a->currentMergeLevel)) a = t;
        for (Nimbo::MergeTile* t : tiles)
            if (t != a && t->currentObject && t->currentMergeLevel == a->currentMergeLevel) b = t;
        ASSERT_TRUE(a && b);
        ASSERT_TRUE(b->Merge(a));
    }
};

TEST_F(UiTurretUnlockPopup, NewHighestTurretOpensItWithItsMoneyPerMinuteAndModel)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    SetSoft(100000);
    Buy(2);
    MergeLowest();
    ASSERT_TRUE(WaitForPopup("TurretUnlockPopup"));
    EXPECT_EQ(datas().CurrentHighestTurretLevel(), 2);

    Nimbo::Turret* turret = area()->GetHighestMergeObject()->node()->GetComponent<Nimbo::Turret>();
    ASSERT_NE(turret, nullptr);
    // nearbyint rounds halves to the even number in the default rounding mode, so 2.5 becomes 2
    // and 3.5 becomes 4.
    const double perMinute = std::nearbyint(turret->GetFixedMoneyGeneratedPerSecond() * 60.0f);
    EXPECT_EQ(Text("ProductionText"), TurretUnlockPopup::ProductionText(perMinute));
    // The check above would also hold if the turret earned nothing, since both sides would then
    // read "0/min".
    EXPECT_NE(Text("ProductionText"), "0/min");

    Nimbo::UnlockTurretRenderer* rig = unlock()->m_unlockTurretRenderer;
    ASSERT_NE(rig, nullptr);
    // Level 2 sits at index 0 and level 20 at index 18. The ASSERT also guards the read of element
    // 0 below.
    ASSERT_EQ(rig->m_turretModels.size(), 19u) << "levels 2 to 20";
    EXPECT_TRUE(rig->m_turretModels[0]->activeSelf()) << "model index = level - 2";
    for (size_t i = 1; i < rig->m_turretModels.size(); ++i) EXPECT_FALSE(rig->m_turretModels[i]->activeSelf());
    EXPECT_TRUE(rig->m_renderCamera->renderEveryFrame) << "drawn live while open";
    EXPECT_EQ(rig->m_renderCamera->target, rig->m_renderTexture.get());

    ASSERT_TRUE(TapIn("TurretUnlockPopup", "CloseButton"));
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("TurretUnlockPopup"); }, 2.0));
    // The camera must stop drawing each frame once the popup has closed, or the hidden model would
    // go on costing a render.
    EXPECT_FALSE(rig->m_renderCamera->renderEveryFrame);
    EXPECT_TRUE(button("NeedNewTurretButton")->isInteractable()) << "play goes on";

    // Another level 2 is no news.
    Buy(2);
    MergeLowest();
    // A popup that opened a frame or two late would slip past a check made right after the merge,
    // so a few frames pass first.
    harness->Step(3);
    EXPECT_FALSE(Shown("TurretUnlockPopup"));
    EXPECT_EQ(datas().CurrentHighestTurretLevel(), 2);
}

TEST(UiTurretUnlockProductionText, ThreeSignificantFiguresOfTheRoundedAmount)
{
    // 2.5 and 3.5 pin rounding to even, 1234 drops its fourth figure, and 1500000 shows that a
    // trailing zero is left out: "1.5M", not "1.50M".
    const std::pair<double, const char*> cases[] = {
        {1234.0, "1.23K/min"}, {999.0, "999/min"}, {0.0, "0/min"}, {2.5, "2/min"}, {3.5, "4/min"}, {1500000.0, "1.5M/min"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(TurretUnlockPopup::ProductionText(amount), text) << amount;
}

} // namespace
