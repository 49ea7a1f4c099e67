// The main panel's shop button, on the left of the planet, with its "!"
// badge while something can be bought; the player's card shows the turret
// skin the player wears.

#include "game/content/screens/ScreenContent.h"
#include "game/content/screens/ScreenKit.h"
#include "engine/uikit/Image.h"
#include "game/screens/MainPanel.h"
#include "game/screens/UIUnlockableContentDisplayChanger.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

using Scene::MainScene::UI::MainPanel;

void BuildShopButton(MainPanel* panel, engine::Node* root)
{
    // Spans 25 to 195 from the left edge of the root.
    engine::Node* node = Box("ShopBtn", root, kLeft, {110.f, 80.f}, {170.f, 170.f});
    ButtonStyle style = IconStyle("Yellow", "Icon/Shop");
    auto* button = Button(node, style);
    Label(Box("Caption", node, kBottom, {0.f, -30.f}, {220.f, 50.f}), "SHOP", {38.f});
    Nimbo::UI::PushButtonSkin* skin = button->Skin();
    // Hangs on the skin's node, after the face, so it is drawn over the icon.
    engine::Node* badge = Box("Notification", skin->node(), kTopRight, {-10.f, -10.f}, {70.f, 70.f});
    Picture(badge, "Badge");
    skin->m_notificationTmp = Label(Full("Label", badge), "!", {48.f});
    skin->m_notificationParent = badge;
    // Starts hidden; the skin holds the badge as the notification's parent, so switching that one
    // node shows or hides the mark with its background.
    badge->SetActive(false);
    panel->m_shopBtn = button;
    // Moving 300 left takes the button's right edge from 195 to -105, fully off the screen.
    panel->m_containerMoveArray.push_back(MoveFade(node, {-300.f, 0.f}));

    // The player's card must already be under the root when this runs. Without it the skin icon is
    // left out and the shop button still works.
    if (engine::Node* card = root->FindInDescendants("PlayerContainer")) {
        engine::Node* icon = Box("EquippedSkinIcon", card, kLeft, {70.f, 0.f}, {110.f, 110.f});
        auto* display = icon->AddComponent<Nimbo::UI::UIUnlockableContentDisplayChanger>();
        display->m_contentType = UnlockableContentType::CHARACTER_SKIN;
        display->m_iconArray = {Picture(icon, "Circle")};
        display->m_iconArray.front()->preserveAspect(true);
    }
}

} // namespace Nimbo::Content::screens
