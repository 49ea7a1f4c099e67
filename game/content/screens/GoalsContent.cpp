/*
 * Lays out the goals interface in code and stores the widgets that change at run time in the
 * fields of the components that drive them. Both pages of the popup use one row builder, so a
 * change to a row shows in achievements and missions alike. Texts start empty, and the claim
 * buttons and the badge start hidden, until their components fill or show them. The toast looks up
 * the popups' node on the canvas, so that node has to exist before the toast is built.
 */
#include "game/content/screens/GoalsContent.h"

#include <string>

#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "game/content/screens/PopupKit.h"
#include "game/content/screens/ScreenKit.h"
#include "game/gameplay/GoalCatalogue.h"
#include "game/screens/GoalToast.h"
#include "game/screens/GoalsButton.h"
#include "game/screens/GoalsPopup.h"
#include "game/screens/MainPanel.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;
using Scene::MainScene::UI::GoalsButton;
using Scene::MainScene::UI::GoalsPopup;
using Scene::MainScene::UI::GoalToast;
using Scene::MainScene::UI::MainPanel;

namespace {

constexpr float kCardWidth = 1000.f;
constexpr float kCardHeight = 1720.f;
// Leaves a margin of 40 on each side of the 1000 wide card.
constexpr float kRowWidth = 920.f;
constexpr float kBarHeight = 26.f;

// A row: its title over a progress bar with the count beside it, and CLAIM on the right.
GoalsPopup::Row Row(engine::Node* page, const std::string& name, float y, float height, float titleSize)
{
    GoalsPopup::Row row;
    row.node = Box(name, page, kTop, {0.f, y}, {kRowWidth, height});
    Picture(Full("Back", row.node), "RoundRect", Rgb(0x1B2740, 0.9f));
    // Half the row's height, from which the title and the bar get their places, so one layout
    // serves both row sizes. At a height of 106 it is 53: the title's centre lies about 29 below
    // the top edge and the bar's about 24 above the bottom edge.
    const float top = height * 0.5f;
    row.title = Label(Box("Title", row.node, kTopLeft, {360.f, -top * 0.55f}, {680.f, titleSize + 8.f}), "",
                      {titleSize, Rgb(0xE9EDF3), ui::TextAlignment::Left, 0.f});
    // Kept in the row as the length of a full bar, so progress can be turned into a width without
    // reading the fill, whose own width changes.
    row.barWidth = 440.f;
    engine::Node* back = Box("Bar", row.node, kBottomLeft, {250.f, top * 0.45f}, {row.barWidth, kBarHeight});
    back->AddComponent<ui::Image>()->color(Rgb(0x0B1020));
    engine::Node* fill = engine::Node::Create("Fill", back);
    // Anchored and pivoted at the left edge, so a change of width moves the right end alone. A
    // centred pivot would make the bar shrink from both sides.
    ui::Rt(fill)->Place(kLeft, {0.f, 0.f}, {row.barWidth, kBarHeight}, {0.f, 0.5f});
    fill->AddComponent<ui::Image>()->color(Rgb(0x4CD964));
    row.bar = ui::Rt(fill);
    row.detail = Label(Box("Detail", row.node, kBottomLeft, {580.f, top * 0.45f}, {220.f, 40.f}), "",
                       {28.f, Rgb(0xFFD54D), ui::TextAlignment::Left, 0.f});
    // The height follows the row but stops at 96: a row of 106 gives 90, a row of 180 gives 96.
    engine::Node* claim = Box("ClaimBtn", row.node, kRight, {-100.f, 0.f}, {180.f, std::min(height - 16.f, 96.f)});
    row.claim = Button(claim, TitleStyle("Green", "CLAIM", 40.f));
    claim->SetActive(false);
    return row;
}

} // namespace

void BuildGoalsButton(MainPanel* panel, engine::Node* root)
{
    engine::Node* node = Box("GoalsBtn", root, kTopRight, {-100.f, -100.f}, {144.f, 144.f});
    auto* button = Button(node, IconStyle("Yellow", "Icon/Trophy"));
    auto* goals = node->AddComponent<GoalsButton>();
    goals->m_button = button;
    Nimbo::UI::PushButtonSkin* skin = button->Skin();
    // A child of the skin's node and not of the button's, so the badge moves and scales along with
    // the skin.
    engine::Node* badge = Box("Notification", skin->node(), kTopRight, {-6.f, -6.f}, {64.f, 64.f});
    Picture(badge, "Badge");
    goals->m_badgeText = Label(Full("Label", badge), "", {38.f});
    goals->m_badge = badge;
    badge->SetActive(false);
    // The button's centre sits 100 inside the right edge, so a shift of 300 takes all of its 144
    // width off the screen.
    panel->m_containerMoveArray.push_back(MoveFade(node, {300.f, 0.f}));
}

GoalsPopup* BuildGoalsPopup(engine::Node* popups)
{
    engine::Node* root = PopupRoot("GoalsPopup", popups);
    auto* popup = root->AddComponent<GoalsPopup>();
    engine::Node* card = Card(root, {kCardWidth, kCardHeight}, "GOALS");
    popup->m_closeButton = Button(Box("CloseButton", card, kTopRight, {-20.f, -20.f}, {110.f, 110.f}), IconStyle("White", "Icon/Close"));
    popup->m_achievementsTab =
        Button(Box("AchievementsTab", card, kTop, {-235.f, -230.f}, {450.f, 104.f}), TitleStyle("Blue", "ACHIEVEMENTS", 42.f));
    popup->m_missionsTab =
        Button(Box("MissionsTab", card, kTop, {235.f, -230.f}, {450.f, 104.f}), TitleStyle("Blue", "DAILY MISSIONS", 42.f));

    engine::Node* achievements = Full("AchievementsPage", card);
    popup->m_achievementsPage = achievements;
    popup->m_summary = Label(Box("Summary", achievements, kTop, {0.f, -318.f}, {kRowWidth, 50.f}), "", {36.f, Rgb(0xFFD54D)});
    // Rows are added in the order of the tiers, so a row's index is also its tier's index; keep
    // the two in step. Rows 106 high at steps of 114 leave gaps of 8, and the card has room for
    // 12: the twelfth ends at 1707 of 1720.
    const auto tiers = Goals::Tiers();
    for (std::size_t i = 0; i < tiers.size(); ++i)
        popup->m_tierRows.push_back(
            Row(achievements, "Tier" + std::to_string(i), -400.f - static_cast<float>(i) * 114.f, 106.f, 30.f));

    engine::Node* missions = Full("MissionsPage", card);
    popup->m_missionsPage = missions;
    // Steps of 200 leave gaps of 20 between rows. The third row ends 910 below the card's top and
    // the button under it begins at 1015, so a fourth row would run into that button.
    for (int i = 0; i < Goals::kMissionsPerDay; ++i)
        popup->m_missionRows.push_back(Row(missions, "Mission" + std::to_string(i), -420.f - static_cast<float>(i) * 200.f, 180.f, 40.f));
    engine::Node* reroll = Box("RerollBtn", missions, kTop, {0.f, -1080.f}, {560.f, 130.f});
    popup->m_rerollButton = Button(reroll, TitleStyle("Blue", "NEW MISSIONS", 48.f));
    Label(Box("Free", reroll, kBottom, {0.f, -30.f}, {560.f, 44.f}), "ONE FREE CHANGE A DAY", {30.f, Rgb(0xE9EDF3)});
    popup->m_nextSetText = Label(Box("NextSet", missions, kTop, {0.f, -1250.f}, {kRowWidth, 50.f}), "", {36.f, Rgb(0xE9EDF3)});
    // Both pages fill the same card, so one of them has to be off; the popup starts on the
    // achievements.
    missions->SetActive(false);

    FinishPopup(popup, root);
    return popup;
}

void BuildGoalToast(engine::Node* canvas)
{
    // Taking the popups' index puts the toast just before them and moves them one place on, which
    // draws them later. Without a node named "Popups" the toast keeps the place it was created in.
    engine::Node* node = Box("GoalToast", canvas, kTop, {0.f, -330.f}, {900.f, 130.f});
    // Over the panels, under the popups: a popup the player reads is never covered.
    if (engine::Node* popups = canvas->Find("Popups")) node->SetSiblingIndex(popups->siblingIndex());
    auto* group = node->AddComponent<ui::CanvasGroup>();
    // Hidden by alpha while the node stays active, so the toast's component is not switched off
    // along with its picture.
    group->alpha = 0.f;
    group->interactable = false;
    group->blocksRaycasts = false;
    ui::Image* back = Picture(Full("Back", node), "Pill", Rgb(0x1B2740, 0.92f));
    back->raycastTarget = false;
    Picture(Box("Icon", node, kLeft, {70.f, 0.f}, {90.f, 90.f}), "Icon/Trophy")->raycastTarget = false;
    auto* toast = node->AddComponent<GoalToast>();
    toast->m_group = group;
    toast->m_kind = Label(Box("Kind", node, kCenter, {50.f, 28.f}, {740.f, 44.f}), "", {32.f, Rgb(0xFFD54D)});
    toast->m_title = Label(Box("Title", node, kCenter, {50.f, -22.f}, {740.f, 52.f}), "", {40.f});
    toast->m_kind->raycastTarget = false;
    toast->m_title->raycastTarget = false;
}

} // namespace Nimbo::Content::screens
