// The HUD: planet label, destruction gauge, level dots and boss countdown at
// the top; two boosts down the right; in the thumb's reach at the bottom the
// buy button between home and the speed-up boost, and the four powers in a
// row above them. The grid stands clear above both rows (the play camera
// frames it there), so no control ever sits on a tile.

#include "engine/uikit/Image.h"
#include "engine/uikit/Selectable.h"
#include "game/content/screens/ScreenContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/screens/GamePanel.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;
using Nimbo::UI::SkinnedPushButton;
using Scene::MainScene::UI::GamePanel;

namespace {
constexpr glm::vec2 kBottomRight{1.f, 0.f};
constexpr float kPowerSize = 168.f;
constexpr float kColumnX = 112.f;
// The inner powers, spaced evenly between the outer ones.
constexpr float kInnerColumnX = kColumnX + (1080.f - 2.f * kColumnX) / 3.f;
// Centres from the bottom of the safe area: the bottom bar and the power row
// above it, 8 dp apart, under 40 % of the screen even above a gesture bar.
constexpr float kBarY = 100.f;
constexpr float kPowerRowY = 292.f;
// Centres from the middle: the boosts that stay up the right side.
constexpr float kBoostRowY[2] = {400.f, 208.f};

// Builds a display-only gauge: the back is made first so the fill lies over it, and the fill sits
// in an area of its own, which is what bounds it.
ui::Slider* DestructionGauge(engine::Node* node)
{
    Picture(Full("Back", node), "Pill", Rgb(0x121A2E, 0.75f));
    engine::Node* area = Full("FillArea", node);
    // Shrinks the stretched area by 16 in each direction, leaving a border of the back visible
    // around the fill.
    ui::Rt(area)->sizeDelta({-16.f, -16.f});
    engine::Node* fill = Full("Fill", area);
    Picture(fill, "Pill", Rgb(0xFF8A1F));
    auto* slider = node->AddComponent<ui::Slider>();
    slider->fillRect = ui::Rt(fill);
    // Keeps the player from dragging the gauge; it then changes only through code.
    slider->interactable(false);
    slider->value(0.f);
    return slider;
}

// A power: its button with the cooldown shade, and the lock shown in its
// place until the planet that unlocks it.
SkinnedPushButton* Power(GamePanel* panel, engine::Node* container, const char* name, const char* icon, glm::vec2 anchor,
                         glm::vec2 at, bool lockable)
{
    engine::Node* node = Box(name, container, anchor, at, {kPowerSize, kPowerSize});
    SkinnedPushButton* button = Button(node, IconStyle("White", icon));
    engine::Node* shade = Box("Cooldown", button->Skin()->node(), kCenter, {0.f, 0.f}, {kPowerSize - 16.f, kPowerSize - 16.f});
    ui::Image* gauge = Picture(shade, "Circle", Rgb(0x0B1020, 0.6f));
    gauge->type(ui::Image::Type::Filled);
    gauge->fillMethod(ui::Image::FillMethod::Radial360);
    gauge->fillOrigin(2);
    gauge->fillAmount(0.f);
    panel->m_powerGaugeImages.push_back(gauge);
    if (lockable) {
        engine::Node* lock = Box(std::string(name) + "Lock", container, anchor, at, {kPowerSize, kPowerSize});
        Picture(Full("Back", lock), "RoundRect", Rgb(0x2F3A4C, 0.85f));
        Picture(Box("Icon", lock, kCenter, {0.f, 18.f}, {84.f, 84.f}), "Icon/Lock");
        Label(Box("Planet", lock, kCenter, {0.f, -52.f}, {160.f, 50.f}), "0", {44.f, Rgb(0xFFD54D)});
        panel->m_lockedButtonNodes.push_back(lock);
    }
    return button;
}

SkinnedPushButton* Boost(engine::Node* container, const char* name, const char* preset, const char* icon, glm::vec2 anchor,
                         glm::vec2 at)
{
    engine::Node* node = Box(name, container, anchor, at, {kPowerSize, kPowerSize});
    SkinnedPushButton* button = Button(node, IconStyle(preset, icon));
    // Greyed while no video can be watched (offline).
    AdMark(button);
    return button;
}
} // namespace

GamePanel* BuildGamePanel(engine::Node* canvas)
{
    engine::Node* root = PanelRoot("GamePanel", canvas);
    auto* panel = root->AddComponent<GamePanel>();

    engine::Node* top = Box("TopContainer", root, kTop, {0.f, -330.f}, {1080.f, 300.f});
    panel->m_levelText = Label(Box("LevelText", top, kTop, {0.f, -30.f}, {600.f, 80.f}), "PLANET 1", {66.f});
    panel->m_destructionGauge = DestructionGauge(Box("DestructionGauge", top, kTop, {0.f, -110.f}, {660.f, 52.f}));
    panel->m_levelProgressionContainer = LevelStrip(Box("LevelProgressionContainer", top, kTop, {0.f, -180.f}, {300.f, 56.f}));
    // The pill is drawn first, the text over it: white on deep red.
    engine::Node* boss = Box("BossCountdown", top, kTop, {0.f, -255.f}, {360.f, 76.f});
    Picture(Full("Back", boss), "Pill", Rgb(0x9E1B26, 0.95f));
    panel->m_bossCountdownText = Label(Full("BossCountdownText", boss), "BOSS 0:45", {52.f});
    panel->m_bossCountdownNode = boss;
    // In the countdown's place, which the boss alone shows.
    engine::Node* goal = Box("NextGoal", top, kTop, {0.f, -255.f}, {900.f, 60.f});
    panel->m_nextGoalPlate = Backing(Box("Plate", goal, kCenter, {0.f, 0.f}, {600.f, 64.f}), 0.6f);
    panel->m_nextGoalPlate->raycastTarget = false;
    panel->m_nextGoalText = Label(Full("NextGoalText", goal), "", {40.f, Rgb(0xE9EDF3)});
    panel->m_containerMoveArray.push_back(MoveFade(top, {0.f, 420.f}));

    engine::Node* hint = Box("FinisherTutorial", root, kCenter, {0.f, -60.f}, {700.f, 96.f});
    Picture(Full("Back", hint), "Pill", Rgb(0x121A2E, 0.7f));
    Label(Box("Text", hint, kCenter, {0.f, 0.f}, {680.f, 80.f}), "TAP FAST TO BURST THE BOSS!", {44.f, Rgb(0xFFD54D)});
    panel->m_finisherTutorialFade = MoveFade(hint, {0.f, 0.f});

    engine::Node* perMinute = Box("MoneyPerMinute", root, kTopRight, {-170.f, -90.f}, {300.f, 84.f});
    Backing(Full("Backing", perMinute), 0.6f);
    panel->m_moneyWonPerSecondLabel = Label(Box("MoneyWonPerSecondLabel", perMinute, kCenter, {0.f, 0.f}, {280.f, 70.f}), "0/min",
                                            {44.f, Rgb(0x7CF08A)});
    panel->m_containerMoveArray.push_back(MoveFade(perMinute, {300.f, 0.f}));

    engine::Node* powers = Full("PowerContainer", root);
    panel->m_powerContainer = powers;
    panel->m_meteoriteButton = Power(panel, powers, "MeteoriteButton", "Icon/Meteorite", kBottomLeft, {kColumnX, kPowerRowY}, false);
    panel->m_nukeButton = Power(panel, powers, "NukeButton", "Icon/Nuke", kBottomLeft, {kInnerColumnX, kPowerRowY}, true);
    panel->m_meteoriteRainButton =
        Power(panel, powers, "MeteoriteRainButton", "Icon/MeteoriteRain", kBottomRight, {-kInnerColumnX, kPowerRowY}, true);
    panel->m_lightningButton = Power(panel, powers, "LightningButton", "Icon/Lightning", kBottomRight, {-kColumnX, kPowerRowY}, true);

    engine::Node* right = Full("RightContainer", root);
    panel->m_fireRateMultRVButton = Boost(right, "FireRateMultRVButton", "Yellow", "Icon/FireRate", kRight, {-kColumnX, kBoostRowY[0]});
    panel->m_moneyMultRVButton = Boost(right, "MoneyMultRVButton", "Green", "Icon/DoubleMoney", kRight, {-kColumnX, kBoostRowY[1]});
    panel->m_autoClickRVButton = Boost(right, "AutoClickRVButton", "Blue", "Icon/AutoTap", kBottomRight, {-kColumnX, kBarY});
    // Hidden until the tap step, and then out of reach too: the first
    // turrets and merge come before any video.
    panel->m_rightContainerMoveAndFade = MoveFade(right, {320.f, 0.f}, true, true);

    engine::Node* bottom = Full("BottomContainer", root);
    engine::Node* buy = Box("NeedNewTurretButton", bottom, kBottom, {0.f, kBarY}, {540.f, 168.f});
    panel->m_needNewTurretButton = Button(buy, TitleStyle("Yellow", "BUY TURRET", 44.f, true, 54.f));
    engine::Node* home = Box("HomeBtn", bottom, kBottomLeft, {kColumnX, kBarY}, {144.f, 144.f});
    panel->m_homeBtn = Button(home, IconStyle("White", "Icon/Home"));
    // Top left: the bottom bar belongs to play, and the corner is free of the money bar.
    engine::Node* setting = Box("SettingButton", root, kTopLeft, {kColumnX, -kColumnX}, {144.f, 144.f});
    panel->m_settingButton = Button(setting, IconStyle("White", "Icon/Settings"));
    panel->m_containerMoveArray.push_back(MoveFade(setting, {-300.f, 0.f}));
    panel->m_containerMoveArray.push_back(MoveFade(bottom, {0.f, -420.f}));

    FinishPanel(panel, root);
    return panel;
}

} // namespace Nimbo::Content::screens
