// The moments a player is cheered on [screens][celebration]: a won world
// throws confetti, a collect sprays coins, a new turret level bursts stars.
// Set SHARDFALL_SNAPSHOTS=<dir> to keep the win panel's first frames.

#include "PopupsFixture.h"

#include "support/RenderedFrame.h"
#include "engine/uikit/UIParticleSystem.h"
#include "game/gameplay/MergeTile.h"
#include "game/ui/PushButtonSkin.h"
#include "game/screens/TurretUnlockPopup.h"
#include "OffscreenGl.h"

using namespace screenstest;

namespace {

using testsupport::Frame;
using testsupport::RenderFrame;

// Joins the popup helpers with the offscreen drawing that RenderFrame needs.
class ScreensCelebration : public OffscreenFixture<PopupsFixture> {};

// Gives -1 for a missing system, so that it fails the check for 0 particles as well as the checks
// for more than 0.
int Particles(const engine::ui::UIParticleSystem* ps) { return ps ? ps->particleCount() : -1; }

} // namespace

TEST_F(ScreensCelebration, AWonWorldThrowsConfettiAndTheCollectSpraysCoins)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    harness->StepSeconds(0.5);
    const Frame hud = RenderFrame("celebration_hud");
    game()->LevelWon();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("WinPanel"); }, 5.0));
    harness->StepSeconds(0.4);
    EXPECT_GT(Particles(winPanel()->m_burstPS), 40) << "confetti as the banner comes in";
    const Frame burst = RenderFrame("win_panel_burst");
    // Waits for both conditions, as the panel can be shown before it accepts clicks.
    ASSERT_TRUE(harness->StepUntil([this] { return winPanel()->CanClick() && Shown("FiveFoldCollectBtn"); }, 10.0));
    harness->StepSeconds(2.0);
    EXPECT_EQ(Particles(winPanel()->m_burstPS), 0) << "the confetti has fallen by the time the buttons take taps";
    const Frame settled = RenderFrame("win_panel_settled");
    // The burst and settled frames must differ visibly; a particle count alone would not prove
    // that anything was drawn.
    EXPECT_GT(burst.DiffTo(settled, 0.f, 0.f, 1.f, 0.5f), 2.0) << "the confetti shows on the frame";

    Nimbo::UI::SkinnedPushButton* collect = button("NormalCollectBtn");
    ASSERT_NE(collect, nullptr);
    // Calls the handler directly instead of tapping, then steps a few frames so the effect has
    // time to emit.
    winPanel()->OnClickCollect();
    harness->Step(3);
    EXPECT_GT(Particles(collect->Skin()->m_clickPS), 0) << "coins at the collect";
    (void)hud;
}

TEST_F(ScreensCelebration, ANewTurretLevelBurstsStars)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    SetSoft(1000);
    // Buys two turrets, because the merge below needs an equal pair. Waiting before each tap
    // matters: the button must be interactable again after the first purchase.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(harness->StepUntil([this] { return button("NeedNewTurretButton")->isInteractable(); }, 3.0));
        ASSERT_TRUE(Tap("NeedNewTurretButton"));
    }
    ASSERT_TRUE(MergeEqualPair());
    // Opening the popup comes first, since its particle system is read right after.
    ASSERT_TRUE(WaitForPopup("TurretUnlockPopup"));
    auto* popup = PopupOf<Nimbo::UI::TurretUnlockPopup>("TurretUnlockPopup");
    EXPECT_GT(Particles(popup->m_celebrationPS), 0);
}
