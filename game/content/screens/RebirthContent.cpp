/*
 * Builds the rebirth popup, its confirmation and the main panel's button that belongs to them, all
 * from one main-scene hook. Each builder creates the nodes, then stores the labels and buttons in
 * the component's fields, which is how the popups reach them later. The two popups go into the UI
 * manager's list, while the button is added to the main panel if that is found. The hook needs the
 * canvas, the popup layer and the main panel to have been built before it runs.
 */
#include "game/content/screens/RebirthContent.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/uikit/Image.h"
#include "game/app/Scenes.h"
#include "game/content/screens/PopupKit.h"
#include "game/content/screens/ScreenKit.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/RebirthPopup.h"
#include "game/ui/PushButton.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content {
namespace {

namespace ui = engine::ui;
using namespace screens;
using Scene::MainScene::UI::RebirthButton;
using Scene::MainScene::UI::RebirthConfirmPopup;
using Scene::MainScene::UI::RebirthPopup;

constexpr unsigned kShardColor = 0xB58CFF;
// Used for both the height of a perk row and the step between rows, so changing it keeps the gaps
// equal.
constexpr float kRowHeight = 150.f;

RebirthPopup* BuildRebirthPopup(engine::Node* popups)
{
    engine::Node* root = PopupRoot("RebirthPopup", popups);
    auto* popup = root->AddComponent<RebirthPopup>();
    engine::Node* card = Card(root, {960.f, 1560.f}, "REBIRTH");
    // The three header texts start empty and have no fallback wording; they show nothing until the
    // popup fills them.
    popup->m_shardsText = Label(Box("ShardsText", card, kTop, {0.f, -220.f}, {880.f, 80.f}), "", {64.f, Rgb(kShardColor)});
    popup->m_bonusText = Label(Box("BonusText", card, kTop, {0.f, -295.f}, {880.f, 50.f}), "", {32.f, Rgb(0xE9EDF3)});
    popup->m_offerText = Label(Box("OfferText", card, kTop, {0.f, -390.f}, {880.f, 110.f}), "", {40.f, Rgb(0xFFD54D)});
    // The number of rows comes from the popup's own array, so the screen follows it. More rows
    // would run further down the card towards the bottom buttons, whose positions are fixed.
    for (std::size_t i = 0; i < popup->m_perkRows.size(); ++i) {
        // The step is 150 + 16 = 166, which leaves a gap of 16 between rows: row 0 lies at -530,
        // row 1 at -696, row 2 at -862.
        const float y = -530.f - static_cast<float>(i) * (kRowHeight + 16.f);
        engine::Node* row = Box("PerkRow" + std::to_string(i), card, kTop, {0.f, y}, {880.f, kRowHeight});
        Backing(Full("Backing", row), 0.85f);
        // A reference, so that the title, effect and button assigned below land in the popup's
        // array and not in a copy.
        auto& perk = popup->m_perkRows[i];
        perk.title = Label(Box("PerkTitle", row, kLeft, {300.f, 28.f}, {560.f, 56.f}), "",
                           {40.f, glm::vec4(1.f), ui::TextAlignment::Left});
        perk.effect = Label(Box("PerkEffect", row, kLeft, {300.f, -34.f}, {560.f, 48.f}), "",
                            {30.f, Rgb(kShardColor), ui::TextAlignment::Left});
        // The index in the name keeps the buy buttons apart when nodes are looked up by name.
        perk.buyButton = Button(Box("PerkBuyBtn" + std::to_string(i), row, kRight, {-150.f, 0.f}, {270.f, 116.f}),
                                TitleStyle("Blue", "MAX", 36.f));
    }
    popup->m_rebirthButton =
        Button(Box("RebirthAcceptBtn", card, kBottom, {0.f, 260.f}, {600.f, 170.f}), TitleStyle("Red", "REBIRTH", 66.f));
    popup->m_closeButton = TextButton(Box("CloseButton", card, kBottom, {0.f, 95.f}, {400.f, 90.f}), "CLOSE");
    FinishPopup(popup, root);
    return popup;
}

// Has the same skeleton as the rebirth popup: root, component, card, parts, then FinishPopup.
// Besides the offer text, only the two buttons are stored in the component.
RebirthConfirmPopup* BuildRebirthConfirmPopup(engine::Node* popups)
{
    engine::Node* root = PopupRoot("RebirthConfirmPopup", popups);
    auto* popup = root->AddComponent<RebirthConfirmPopup>();
    engine::Node* card = Card(root, {940.f, 1240.f}, "REBIRTH NOW?");
    popup->m_offerText = Label(Box("OfferText", card, kTop, {0.f, -230.f}, {860.f, 110.f}), "", {40.f, Rgb(0xFFD54D)});
    Label(Box("KeptTitle", card, kTop, {0.f, -340.f}, {860.f, 60.f}), "KEPT", {48.f, Rgb(0x3FD44B)});
    // The kept and reset lists are plain text, not derived from the rebirth logic. When that logic
    // changes, both must be edited by hand or the player is told something untrue.
    Label(Box("KeptList", card, kTop, {0.f, -450.f}, {860.f, 150.f}),
          "Shards and rebirth perks, card and power upgrades,\ncosmetics, settings, tutorial",
          {34.f, Rgb(0xE9EDF3)});
    Label(Box("ResetTitle", card, kTop, {0.f, -580.f}, {860.f, 60.f}), "RESET", {48.f, Rgb(0xFF4B55)});
    Label(Box("ResetList", card, kTop, {0.f, -670.f}, {860.f, 110.f}),
          "Back to planet 1 with the start money,\nan empty grid and the first turret free", {34.f, Rgb(0xE9EDF3)});
    // The buttons are 380 wide and their positions 420 apart (-210 and 210), which leaves 40
    // between them. Cancel is the green one and the irreversible choice is red.
    popup->m_declineButton =
        Button(Box("RebirthCancelBtn", card, kBottom, {-210.f, 140.f}, {380.f, 160.f}), TitleStyle("Green", "CANCEL", 56.f));
    popup->m_acceptButton =
        Button(Box("RebirthConfirmBtn", card, kBottom, {210.f, 140.f}, {380.f, 160.f}), TitleStyle("Red", "REBIRTH", 56.f));
    FinishPopup(popup, root);
    return popup;
}

// Right, under the goals button and beside the player plate; hidden until a
// rebirth is offered.
void BuildRebirthButton(engine::Node* mainPanel)
{
    // The component sits on the holder and the button on a child, so the button can be hidden
    // without switching off the node that the component runs on.
    engine::Node* holder = Box("RebirthButtonHolder", mainPanel, kTopRight, {-112.f, -430.f}, {184.f, 120.f});
    auto* component = holder->AddComponent<RebirthButton>();
    auto* button = Button(Box("RebirthBtn", holder, kCenter, {0.f, 0.f}, {184.f, 120.f}), TitleStyle("Blue", "REBIRTH", 34.f));
    Nimbo::UI::PushButtonSkin* skin = button->Skin();
    // The badge hangs from the skin's node, not the holder, so it follows the skin when that moves
    // or scales.
    engine::Node* badge = Box("Notification", skin->node(), kTopRight, {-6.f, -6.f}, {64.f, 64.f});
    Picture(badge, "Badge");
    skin->m_notificationTmp = Label(Full("Label", badge), "!", {44.f});
    skin->m_notificationParent = badge;
    // Off by default; the skin keeps the badge as its notification parent and can switch it on.
    badge->SetActive(false);
    component->m_button = button;
}

// Does nothing without the manager or the popup layer.
void BuildRebirthScreens(Scene::MainSceneParts& parts)
{
    engine::Node* canvas = parts.uiRoot ? parts.uiRoot->FindInDescendants("MainCanvas") : nullptr;
    auto* manager = canvas ? canvas->GetComponent<Scene::MainScene::UI::MainSceneUIManager>() : nullptr;
    engine::Node* popups = canvas ? canvas->FindInDescendants("Popups") : nullptr;
    if (!manager || !popups) return;
    manager->m_popups.push_back(BuildRebirthPopup(popups));
    // Created after the rebirth popup, so it is the later sibling and lies in front of it when
    // both are open.
    manager->m_popups.push_back(BuildRebirthConfirmPopup(popups));
    // A missing main panel costs just the button; the popups are already registered by then. The
    // canvas cannot be null here, because the popup layer was found through it.
    if (engine::Node* mainPanel = canvas->FindInDescendants("MainPanel")) BuildRebirthButton(mainPanel);
}

} // namespace

void RegisterRebirthContent() { Scene::AddMainSceneHook(BuildRebirthScreens); }

} // namespace Nimbo::Content
