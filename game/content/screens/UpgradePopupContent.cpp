// The powers' upgrade popup: a card with one row per power upgrade (icon in
// its colour, name and level, value now and next, a bar of five segments, a
// price or video button, MAX once done) and the close button; the
// main panel's button that opens it, on the right of the planet.

#include <vector>

#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/GridLayoutGroup.h"
#include "engine/uikit/Image.h"
#include "game/config/GameAssets.h"
#include "game/content/screens/ScreenContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/screens/MainPanel.h"
#include "game/ui/ProgressBarUpgrader.h"
#include "game/screens/UpgradePopup.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;
using Nimbo::UI::ProgressBar;
using Nimbo::UI::ProgressBarUpgrader;
using Nimbo::UI::UpgradeGaugePart;
using Scene::MainScene::UI::MainPanel;
using Scene::MainScene::UI::UpgradePopup;

namespace {
// Sizes both the row loop and the list's height, so a change here moves the two together. Each row
// takes 220 plus a 14 gap, 234 in all, and five rows come to 1170.
constexpr int kRows = 5;
constexpr float kRowHeight = 220.f;

// Gives the bar a recipe for its segments instead of finished nodes. The builder captures nothing,
// so it keeps no pointer to the row or popup it was made for.
engine::Template SegmentTemplate()
{
    return engine::Template("UpgradeGaugePart", [](engine::Node& root) {
        ui::Rt(&root)->sizeDelta({72.f, 30.f});
        auto* part = root.AddComponent<UpgradeGaugePart>();
        part->m_outlineImage = Picture(Full("OutlineImage", &root), "Pill", Rgb(0xFFFFFF, 0.9f));
        engine::Node* fill = Full("Img", &root);
        // The fill is stretched over the segment, so a negative delta insets it: 72 x 30 becomes
        // 64 x 22, and 4 units of the outline show on each side.
        ui::Rt(fill)->sizeDelta({-8.f, -8.f});
        // Starts in the component's own empty colour, so a new segment reads as not yet earned and
        // the shade is kept in one place.
        part->m_img = Picture(fill, "Pill", part->m_emptyColor);
    });
}

// Builds one row and hands its parts to the ProgressBarUpgrader through its fields. Texts that
// depend on the upgrade are left blank and the pictures are plain shapes, since nothing here knows
// which power the row will show.
ProgressBarUpgrader* Row(engine::Node* parent, int index)
{
    // The offset is to the row's centre, hence the half height: row 0 sits at -110, row 1 at -344
    // and row 4 at -1046, whose lower edge at -1156 still lies inside the 1170 list.
    engine::Node* root = Box("ProgressBarUpgrader" + std::to_string(index), parent, kTop,
                             {0.f, -kRowHeight * 0.5f - static_cast<float>(index) * (kRowHeight + 14.f)}, {940.f, kRowHeight});
    auto* row = root->AddComponent<ProgressBarUpgrader>();
    Backing(Full("Backing", root), 0.85f);
    engine::Node* badge = Box("UpgradeBackgroundImage", root, kLeft, {100.f, 0.f}, {150.f, 150.f});
    row->m_upgradeBackgroundImage = Picture(badge, "Circle");
    row->m_outlineUpgradeImage = Picture(Box("OutlineUpgradeImage", badge, kCenter, {0.f, 0.f}, {120.f, 120.f}), "Glow");
    row->m_upgradeImage = Picture(Box("UpgradeImage", badge, kCenter, {0.f, 0.f}, {110.f, 110.f}), "Circle");
    row->m_upgradeImage->preserveAspect(true);
    // The box is placed by its centre, so 580 with a width of 640 starts the left-aligned name at
    // 260, clear of the badge that ends at 175.
    row->m_upgradeName = Label(Box("UpgradeName", root, kTopLeft, {580.f, -40.f}, {640.f, 50.f}), "", {34.f, glm::vec4(1.f),
                                                                                                           ui::TextAlignment::Left});
    row->m_baseStat = Label(Box("BaseStat", root, kTopLeft, {260.f, -100.f}, {140.f, 50.f}), "", {40.f, Rgb(0xE9EDF3)});
    Label(Box("Arrow", root, kTopLeft, {350.f, -100.f}, {60.f, 50.f}), ">", {40.f, Rgb(0x3FD44B)});
    row->m_newStat = Label(Box("NewStat", root, kTopLeft, {440.f, -100.f}, {140.f, 50.f}), "", {40.f, Rgb(0x3FD44B)});
    engine::Node* barNode = Box("ProgressBar", root, kBottomLeft, {395.f, 45.f}, {400.f, 34.f});
    auto* grid = barNode->AddComponent<ui::GridLayoutGroup>();
    // Five cells of 72 with four gaps of 10 make exactly the bar's 400. Change the cell, the
    // spacing or the segment count and the bar's width has to follow.
    grid->cellSize = {72.f, 30.f};
    grid->spacing = {10.f, 0.f};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = ui::TextAlignment::Left;
    auto* bar = barNode->AddComponent<ProgressBar>();
    bar->m_progressSegmentTemplate = SegmentTemplate();
    row->m_progressBar = bar;

    // The price button, video button, MAX plate and lock plate all take this same box, and only
    // the price button starts active. Anything that shows one of the others must hide the rest, or
    // they overlap. The 28 drop keeps the box 8 units below the name, which runs across above it.
    engine::Node* money = Box("MoneyUpgradeButton", root, kRight, {-130.f, -28.f}, {230.f, 130.f});
    row->m_moneyUpgradeButton = Button(money, TitleStyle("Green", "", 48.f, true, 48.f));
    engine::Node* rv = Box("RvUpgradeButton", root, kRight, {-130.f, -28.f}, {230.f, 130.f});
    row->m_rvUpgradeButton = Button(rv, VideoStyle("Blue", "WATCH", 40.f));
    AdMark(row->m_rvUpgradeButton);
    rv->SetActive(false);
    engine::Node* maxed = Box("MaxedOutNode", root, kRight, {-130.f, -28.f}, {230.f, 130.f});
    Picture(Full("Back", maxed), "RoundRect", Rgb(0x5A6478));
    Label(Full("Label", maxed), "MAX", {60.f, Rgb(0xFFD54D)});
    maxed->SetActive(false);
    row->m_maxedOutNode = maxed;
    engine::Node* locked = Box("UnlockObject", root, kRight, {-130.f, -28.f}, {230.f, 130.f});
    Picture(Full("Back", locked), "RoundRect", Rgb(0x2F3A4C));
    Picture(Box("Lock", locked, kCenter, {0.f, 0.f}, {90.f, 90.f}), "Icon/Lock");
    locked->SetActive(false);
    row->m_unlockObject = locked;
    // Added last, so it lies over the row's buttons. Its image is fully clear: switched on, it
    // takes the clicks without changing the look. It starts off so that the buttons can be
    // pressed.
    engine::Node* blocker = Full("BlockClickNode", root);
    blocker->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    blocker->SetActive(false);
    row->m_blockClickNode = blocker;
    return row;
}
} // namespace

// Builds the popup under the given node, fills in its fields and returns it hidden; showing it is
// left to the caller's side.
UpgradePopup* BuildUpgradePopup(engine::Node* popups)
{
    engine::Node* root = Full("UpgradePopup", popups);
    root->AddComponent<ui::Image>()->color(Rgb(0x0B1020, 0.8f));
    auto* popup = root->AddComponent<UpgradePopup>();
    popup->m_canvasGroup = root->AddComponent<ui::CanvasGroup>();
    const float listHeight = kRows * (kRowHeight + 14.f);
    // Opaque and from under the money bar to the bottom, close button
    // included: nothing of the main panel shows through.
    engine::Node* card = Full("Card", root);
    // On a stretched card these values leave 40 free on each side. The height loses 186, 93 at
    // each end, and the shift of 63 down turns that into 156 at the top and 30 at the bottom.
    ui::Rt(card)->sizeDelta({-80.f, -186.f});
    ui::Rt(card)->anchoredPosition({0.f, -63.f});
    Backing(Full("Backing", card), 1.f);
    popup->m_upgradeTitleText =
        Label(Box("UpgradeTitleText", card, kTop, {0.f, -70.f}, {900.f, 90.f}), "POWER UPGRADES", {72.f, Rgb(0xFFD54D)});
    // Half the height is subtracted because the box is placed by its centre: -140 - 585 = -725,
    // which puts the list's top edge 140 below the card's, under the title.
    engine::Node* list = Box("Rows", card, kTop, {0.f, -140.f - listHeight * 0.5f}, {960.f, listHeight});
    // Rows are pushed from top to bottom, so a position in m_gameUpgrades is also the row's place
    // on screen.
    for (int i = 0; i < kRows; ++i) popup->m_gameUpgrades.push_back(Row(list, i));
    engine::Node* close = Box("CloseButton", root, kBottom, {0.f, 150.f}, {460.f, 170.f});
    popup->m_closeButton = Button(close, TitleStyle("Red", "CLOSE", 72.f));
    // Covers the whole popup, close button included, because it is the root's last child; each
    // row's own blocker covers that row alone.
    engine::Node* blocker = Full("UpgradePopupClickBlocker", root);
    blocker->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    blocker->SetActive(false);
    popup->m_blockClickGO = blocker;
    root->SetActive(false);
    return popup;
}

// Appends to the panel's move list instead of replacing it, so the other entries stay and a second
// call would add a second button and entry.
void BuildUpgradePopupButton(MainPanel* panel, engine::Node* root)
{
    engine::Node* node = Box("UpgradePopupBtn", root, kRight, {-110.f, 80.f}, {170.f, 170.f});
    panel->m_upgradePopupBtn = Button(node, IconStyle("Red", "Icon/PowerUp"));
    Label(Box("Caption", node, kBottom, {0.f, -30.f}, {240.f, 50.f}), "POWERS", {38.f});
    // The caption reaches furthest left, 230 from the right edge (110 + 120), so a shift of 300
    // takes both button and caption past that edge.
    panel->m_containerMoveArray.push_back(MoveFade(node, {300.f, 0.f}));
}

} // namespace Nimbo::Content::screens
