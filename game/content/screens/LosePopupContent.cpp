// The lose popup: "TIME'S UP!" with the level line, the money of the level,
// then Try again (free, a boss's first failure) or Revive (a rewarded video)
// over No thanks; without a video, only the collect button.

#include "engine/uikit/Image.h"
#include "game/content/screens/PopupContent.h"
#include "game/content/screens/PopupKit.h"
#include "game/content/screens/ScreenKit.h"
#include "game/screens/LosePopup.h"
#include "game/screens/ResultScreenDetailsDisplay.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/PushButton.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"
#include "game/ui/TitleBanner.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;
using namespace Scene::MainScene::UI;

namespace {
// Children hang from the banner node, so the ribbon, the title and the level line travel together
// when the single MoveFade on that node runs. The two labels are handed over as one-element lists
// because the banner's fields hold several texts.
MoveTitleBanner* LoseBanner(engine::Node* root)
{
    engine::Node* node = Box("TitleBanner", root, kTop, {0.f, -420.f}, {960.f, 260.f});
    Picture(Box("Ribbon", node, kCenter, {0.f, 30.f}, {900.f, 150.f}), "Pill", Rgb(0xFF4B55));
    auto* banner = node->AddComponent<MoveTitleBanner>();
    banner->m_titleTmps = {Label(Box("Title", node, kCenter, {0.f, 34.f}, {860.f, 120.f}), "TIME'S UP!", {84.f})};
    banner->m_levelTmps = {Label(Box("Level", node, kCenter, {0.f, -90.f}, {860.f, 70.f}), "WORLD 1", {54.f, Rgb(0xE9EDF3)})};
    // The offset points up, towards the top edge the banner is anchored to.
    banner->m_move = MoveFade(node, {0.f, 300.f});
    return banner;
}

// Uses two nested nodes: the component sits on a full-size node, while the MoveFade sits on the
// inner block. Animating the block therefore leaves the component's own node in place.
ResultScreenDetailsDisplay* Summary(engine::Node* root)
{
    engine::Node* details = Full("ResultScreenDetails", root);
    auto* summary = details->AddComponent<ResultScreenDetailsDisplay>();
    engine::Node* block = Box("Summary", details, kCenter, {0.f, 200.f}, {680.f, 340.f});
    Picture(Full("Backing", block), "RoundRect", Rgb(0x34406A, 0.9f));
    // Caption and hint are fixed text. No reference to them is kept, so the summary has no field
    // through which to change them; the money value is the part it can reach.
    Label(Box("Caption", block, kTop, {0.f, -55.f}, {620.f, 60.f}), "THE BOSS GOT AWAY", {44.f, Rgb(0xE9EDF3)});
    Label(Box("Hint", block, kBottom, {0.f, 50.f}, {620.f, 50.f}), "earned this level", {36.f, Rgb(0xB7BEC7)});
    engine::Node* gainNode = Box("CurrencyGain", block, kCenter, {0.f, -5.f}, {560.f, 140.f});
    auto* gain = gainNode->AddComponent<Nimbo::UI::CurrencyCounter>();
    engine::Node* icon = Box("Icon", gainNode, kLeft, {70.f, 0.f}, {130.f, 130.f});
    // The counter needs both views of the same icon node: its rect here and its picture on the
    // next line.
    gain->m_iconRect = ui::Rt(icon);
    gain->m_currencyIcon = Picture(icon, "Coin");
    gain->m_counterTmps = {Label(Box("Value", gainNode, kCenter, {60.f, 0.f}, {400.f, 120.f}), "0", {96.f, Rgb(0xFFD54D)})};
    // A late world's money has many digits: they shrink to the box.
    gain->m_counterTmps.front()->enableAutoSizing(true);
    // The upper bound equals the label's authored size of 96, so short sums look as designed; long
    // ones may shrink down to half of that, 48.
    gain->m_counterTmps.front()->fontSizeMin(48.f);
    gain->m_counterTmps.front()->fontSizeMax(96.f);
    summary->m_currencyGainCounterDisplay = gain;
    summary->m_verticalLayoutMoveAndFade = MoveFade(block, {0.f, -200.f});
    return summary;
}
} // namespace

// Builds the whole popup under the given layer and returns it; BuildPopups puts the result in the
// manager's list. The three flags set first are the starting state of the popup.
LosePopup* BuildLosePopup(engine::Node* popups)
{
    engine::Node* root = PopupRoot("LosePopup", popups, 0.78f);
    auto* popup = root->AddComponent<LosePopup>();
    popup->m_btnType = LoseBtnType::Revive;
    popup->m_nextIsCurrencyBtn = true;
    popup->m_showDetails = true;
    popup->m_titleBanner = LoseBanner(root);
    popup->m_resultScreenDetails = Summary(root);

    // All four buttons share this container, so one MoveFade brings them in together.
    engine::Node* buttons = Box("BtnContainerMove", root, kBottom, {0.f, 480.f}, {800.f, 520.f});
    // Revive, retry and collect get the same anchor, position and size, so they occupy one slot.
    // Nothing in this builder hides any of them; the popup has to show one at a time.
    engine::Node* revive = Box("FakeRVBtn", buttons, kTop, {0.f, -130.f}, {600.f, 210.f});
    ButtonStyle reviveStyle = TitleStyle("Yellow", "REVIVE", 64.f);
    // The icon must be set before the style is passed to Button, because the button is built from
    // the style at that call.
    reviveStyle.icon = "Icon/Revive";
    popup->m_FakeRVBtn = Button(revive, reviveStyle);
    AdMark(popup->m_FakeRVBtn);
    engine::Node* retry = Box("FreeRetryBtn", buttons, kTop, {0.f, -130.f}, {600.f, 210.f});
    popup->m_freeRetryBtn = Button(retry, TitleStyle("Green", "TRY AGAIN", 64.f));
    // Placed 200 units lower than the shared slot, so it can stand under whichever large button is
    // shown.
    popup->m_noThanksBtn = TextButton(Box("NoThanksBtn", buttons, kTop, {0.f, -330.f}, {420.f, 100.f}), "No thanks");
    engine::Node* collect = Box("NextOrCollectBtn", buttons, kTop, {0.f, -130.f}, {600.f, 210.f});
    popup->m_nextOrCollectBtn = Button(collect, TitleStyle("Green", "COLLECT", 60.f, true, 58.f));
    popup->m_btnContainerMove = MoveFade(buttons, {0.f, -300.f}, true, true);

    // Stays last: it appends the click blocker as the root's last child, and a node added to the
    // root afterwards would come after the blocker.
    FinishPopup(popup, root);
    return popup;
}

} // namespace Nimbo::Content::screens
