/*
 * Builds the frame that popups share: a dimmed inactive root first, then the card and its
 * controls, then an invisible blocker over all of it. The order of calls is the stacking order, so
 * FinishPopup has to run after everything else has been added to the root.
 */
#include "game/content/screens/PopupKit.h"

#include "engine/uikit/Image.h"
#include "game/content/screens/ScreenKit.h"
#include "game/ui/AUIPopup.h"
#include "game/ui/PushButton.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;

engine::Node* PopupRoot(const std::string& name, engine::Node* parent, float dim)
{
    engine::Node* root = Full(name, parent);
    // The image is added directly and not through Picture, which would switch off its
    // raycastTarget.
    root->AddComponent<ui::Image>()->color(Rgb(0x0B1020, dim));
    root->SetActive(false);
    return root;
}

engine::Node* Card(engine::Node* root, glm::vec2 size, const std::string& title, float titleY)
{
    engine::Node* card = Box("PopupCard", root, kCenter, {0.f, 0.f}, size);
    Picture(Full("Back", card), "RoundRect", Rgb(0x26304F, 0.97f));
    // The band is 60 narrower than the card: a card 880 wide gets a band of 820.
    engine::Node* band = Box("Band", card, kTop, {0.f, titleY}, {size.x - 60.f, 130.f});
    Picture(band, "Pill", Rgb(0x34406A));
    Label(Full("Title", band), title, {68.f});
    return card;
}

Nimbo::UI::PushButton* TextButton(engine::Node* node, const std::string& text, float size)
{
    // Label makes its text ignore clicks, so this fully transparent image is what gives the button
    // an area to press.
    node->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    engine::Node* label = Full("Label", node);
    ui::Text* t = Label(label, text, {size, Rgb(0xDDE1E6)});
    auto* button = node->AddComponent<Nimbo::UI::PushButton>();
    button->graphicContainer = ui::Rt(label);
    button->m_titleTmps = {t};
    return button;
}

void FinishPopup(Nimbo::UI::AUIPopup* popup, engine::Node* root)
{
    engine::Node* blocker = Full(root->name() + "ClickBlocker", root);
    blocker->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    // A popup's blocker starts switched off, unlike a panel's, which FinishPanel leaves on.
    blocker->SetActive(false);
    popup->m_blockClickGO = blocker;
}

} // namespace Nimbo::Content::screens
