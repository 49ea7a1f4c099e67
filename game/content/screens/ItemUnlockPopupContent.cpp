// The gift popup: a card with a title per kind of gift (money, shop item,
// tool), the gift's picture, its description and the CLAIM button.

#include <array>

#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "game/content/screens/Celebration.h"
#include "game/content/screens/ScreenContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;
using Scene::MainScene::UI::ItemUnlockPopup;

// Builds the parts for all three kinds of gift at once, stacked on the same spots. The title nodes
// and the icon containers share one index: 0 for money, 1 for a shop item, 2 for a tool. Children
// are drawn in the order they are created, so moving a block also changes what covers what.
ItemUnlockPopup* BuildItemUnlockPopup(engine::Node* parent)
{
    engine::Node* root = Full("ItemUnlockPopup", parent);
    // Fills the whole parent, dimming what lies behind the popup.
    root->AddComponent<ui::Image>()->color(Rgb(0x0B1020, 0.75f));
    auto* popup = root->AddComponent<ItemUnlockPopup>();
    popup->m_canvasGroup = root->AddComponent<ui::CanvasGroup>();

    engine::Node* title = Box("TitleNode", root, kCenter, {0.f, 420.f}, {900.f, 150.f});
    popup->m_titleNode = title;
    // Money and items both come as the daily gift.
    const std::array<const char*, 3> titles{"DAILY GIFT!", "DAILY GIFT!", "NEW TOOL!"};
    // All three titles are left active here; choosing the one to show is up to the popup, as it is
    // for the icon containers.
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Node* t = Full("TitleNodes" + std::to_string(i), title);
        Picture(Box("Ribbon", t, kCenter, {0.f, 0.f}, {860.f, 140.f}), "Pill", Rgb(0xFFC61A));
        Label(Full("Label", t), titles[i], {84.f});
        popup->m_titleNodes[i] = t;
    }

    engine::Node* tool = Box("ToolNode", root, kCenter, {0.f, 60.f}, {560.f, 480.f});
    popup->m_toolNode = tool;
    Backing(Full("Backing", tool), 0.9f);
    Picture(Box("Glow", tool, kCenter, {0.f, 40.f}, {420.f, 420.f}), "Glow", Rgb(0xFFE280, 0.8f));
    engine::Node* money = Full("IconContainers0", tool);
    Picture(Box("Coin", money, kCenter, {0.f, 70.f}, {220.f, 220.f}), "Coin");
    popup->m_moneyText = Label(Box("MoneyText", money, kCenter, {0.f, -110.f}, {520.f, 110.f}), "+0", {96.f, Rgb(0xFFD54D)});
    popup->m_iconContainers[0] = money;
    engine::Node* item = Full("IconContainers1", tool);
    engine::Node* itemIcon = Box("UnlockableContentIcon", item, kCenter, {0.f, 60.f}, {280.f, 280.f});
    popup->m_unlockableContentIcon = Picture(itemIcon, "Circle");
    // Keeps a picture that isn't square from being stretched to the 280 by 280 box.
    popup->m_unlockableContentIcon->preserveAspect(true);
    popup->m_contentNameText = Label(Box("ContentNameText", item, kCenter, {0.f, -150.f}, {520.f, 80.f}), "", {60.f});
    popup->m_iconContainers[1] = item;
    engine::Node* toolIcons = Full("IconContainers2", tool);
    // Created before the icon so that it lies beneath it; at 300 against 280 it shows as a rim 10
    // wide on each side.
    popup->m_toolOutlineIcon = Picture(Box("ToolOutlineIcon", toolIcons, kCenter, {0.f, 40.f}, {300.f, 300.f}), "Circle");
    popup->m_toolIcon = Picture(Box("ToolIcon", toolIcons, kCenter, {0.f, 40.f}, {280.f, 280.f}), "Circle");
    popup->m_iconContainers[2] = toolIcons;

    popup->m_descriptionText =
        Label(Box("DescriptionText", root, kCenter, {0.f, -260.f}, {960.f, 80.f}), "", {50.f, Rgb(0xE9EDF3)});
    engine::Node* close = Box("CloseButton", root, kCenter, {0.f, -480.f}, {520.f, 180.f});
    popup->m_closeButton = Button(close, TitleStyle("Green", "CLAIM", 84.f));
    popup->m_closeButtonNode = close;
    // Both bursts share the centre of the gift's picture and come after it in the tree, so the
    // stars fly out over the card.
    popup->m_celebrationPS = Celebration(root, Cheer::Sparkle, kCenter, {0.f, 60.f});
    popup->m_legendaryPS = Celebration(root, Cheer::Legendary, kCenter, {0.f, 60.f});
    popup->m_calendarStrip = BuildLoginCalendarStrip(root);

    // Invisible but still an image, so while active it can catch taps. It has to stay the last
    // child: anything added after it, such as another button, would lie above it and remain open
    // to taps.
    engine::Node* blocker = Full("ItemUnlockPopupClickBlocker", root);
    blocker->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    blocker->SetActive(false);
    popup->m_blockClickGO = blocker;
    // The popup is handed back hidden, with its parts already in place.
    root->SetActive(false);
    return popup;
}

} // namespace Nimbo::Content::screens
