// On every phone shape the HUD leaves the grid to the player: with every
// power unlocked, every boost shown and a turret on each tile, no control
// covers a tile's top face or a level badge, and the whole grid is on
// screen, in play and under the finisher camera; the won camera shows the
// whole grid [screens][layout].

#include "ScreensFixture.h"

#include <string>
#include <vector>

#include "LayoutChecks.h"
#include "engine/gfx/Camera.h"
#include "engine/platform/ScreenInfo.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Turret.h"

using namespace screenstest;
namespace platform = engine::platform;

namespace {

class ScreensHudLayout : public ScreensFixture, public ::testing::WithParamInterface<layoutcheck::Aspect> {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        layoutcheck::UseShape(GetParam());
    }
    void TearDown() override
    {
        ScreensFixture::TearDown();
        layoutcheck::UseDefaultScreen();
    }

    // Play past every tutorial step on a late planet, every tile taken.
    void PlayWithEverythingShown()
    {
        Boot([] {
            for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep})
                datas().OnTaskCompletedPermanent(id);
            datas().CurrentPlanetIndex(40);
        });
        StartPlaying();
        for (int i = 0; i < 12; ++i) area()->ForceSpawn(1 + i % 9);
        harness->StepSeconds(2.0); // past the camera's blend into play
    }

    std::vector<layoutcheck::Box> HudBoxes() const
    {
        auto boxes = layoutcheck::ShownButtons(harness->Find("GamePanel"));
        for (auto& b : layoutcheck::ShownRects(gamePanel()->m_lockedButtonNodes)) boxes.push_back(b);
        return boxes;
    }

    // What the HUD covers of the grid through the live camera.
    void CheckGridClear() const
    {
        const auto* camera = engine::gfx::Camera::main();
        ASSERT_NE(camera, nullptr);
        const auto boxes = HudBoxes();
        for (const char* name : {"NeedNewTurretButton", "HomeBtn", "AutoClickRVButton", "FireRateMultRVButton",
                                 "MoneyMultRVButton", "MeteoriteButton", "NukeButton", "MeteoriteRainButton", "LightningButton"})
            EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) { return b.name == name; })) << name << " shown";
        const auto tiles = area()->m_tilesParent->GetComponentsInChildren<Nimbo::MergeTile>();
        ASSERT_EQ(tiles.size(), 12u);
        for (Nimbo::MergeTile* tile : tiles) {
            SCOPED_TRACE(tile->node()->name());
            const layoutcheck::Outline face = layoutcheck::TileTopFace(*tile, *camera);
            ASSERT_EQ(face.size(), 4u);
            EXPECT_TRUE(layoutcheck::InsideScreen(layoutcheck::TileCorners(*tile, *camera), GetParam().width, GetParam().height));
            ASSERT_NE(tile->currentObject, nullptr);
            const auto* turret = tile->currentObject->node()->GetComponent<Nimbo::Turret>();
            ASSERT_TRUE(turret && turret->m_levelLabel);
            const layoutcheck::Outline badge = layoutcheck::BadgeOutline(*turret->m_levelLabel, *camera);
            EXPECT_TRUE(layoutcheck::InsideScreen(badge, GetParam().width, GetParam().height)) << "level badge";
            for (const layoutcheck::Box& b : boxes) {
                EXPECT_FALSE(layoutcheck::Overlaps(b.rect, face)) << b.name << " covers the top face";
                EXPECT_FALSE(layoutcheck::Overlaps(b.rect, badge)) << b.name << " covers the level badge";
            }
        }
    }
};

TEST_P(ScreensHudLayout, NoControlCoversATileOrALevelBadgeAndTheGridIsOnScreen)
{
    PlayWithEverythingShown();
    {
        SCOPED_TRACE("play camera");
        CheckGridClear();
    }
    game()->level()->StartFinisher();
    harness->StepSeconds(1.5); // past the blend into the finisher camera
    SCOPED_TRACE("finisher camera");
    CheckGridClear();
}

// A notch or a gesture bar hides nothing the player taps or reads: the
// controls and the money bar keep inside the safe area.
TEST_P(ScreensHudLayout, ControlsAndTheMoneyBarKeepInsideTheSafeArea)
{
    PlayWithEverythingShown();
    auto boxes = HudBoxes();
    engine::Node* money = harness->Find("MoneyTopCanvas");
    ASSERT_NE(money, nullptr);
    const auto counters = layoutcheck::ShownRects(money->children());
    ASSERT_FALSE(counters.empty());
    boxes.insert(boxes.end(), counters.begin(), counters.end());
    const platform::ScreenRect safe = platform::Screen::safeArea();
    constexpr float kSlack = 0.5f;
    for (const layoutcheck::Box& b : boxes) {
        SCOPED_TRACE(b.name);
        EXPECT_GE(b.rect.x, static_cast<float>(safe.x) - kSlack);
        EXPECT_GE(b.rect.y, static_cast<float>(safe.y) - kSlack);
        EXPECT_LE(b.rect.x + b.rect.width, static_cast<float>(safe.x + safe.width) + kSlack);
        EXPECT_LE(b.rect.y + b.rect.height, static_cast<float>(safe.y + safe.height) + kSlack);
    }
}

TEST_P(ScreensHudLayout, WonCameraShowsTheWholeGrid)
{
    PlayWithEverythingShown();
    game()->LevelWon();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("WinPanel") && winPanel()->CanClick(); }, 10.0));
    harness->StepSeconds(1.5); // past the blend into the won camera
    const auto* camera = engine::gfx::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (Nimbo::MergeTile* tile : area()->m_tilesParent->GetComponentsInChildren<Nimbo::MergeTile>()) {
        SCOPED_TRACE(tile->node()->name());
        EXPECT_TRUE(layoutcheck::InsideScreen(layoutcheck::TileCorners(*tile, *camera), GetParam().width, GetParam().height));
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreensHudLayout, ::testing::ValuesIn(layoutcheck::kPhoneAspects),
                         [](const auto& info) { return layoutcheck::ShapeName(info.param); });

INSTANTIATE_TEST_SUITE_P(NotchedPhones, ScreensHudLayout, ::testing::ValuesIn(layoutcheck::kNotchedPhoneAspects),
                         [](const auto& info) { return layoutcheck::ShapeName(info.param); });

} // namespace
