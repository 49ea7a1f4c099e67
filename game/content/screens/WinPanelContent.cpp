// The win screen: a dark tint, the "WORLD CLEARED!" banner with the level
// line, the money earned counting up, the bonus gauge (when switched on),
// then the collect buttons: five-fold through a video, or "No thanks".

#include "engine/uikit/Image.h"
#include "game/content/screens/ScreenContent.h"
#include "game/content/screens/Celebration.h"
#include "game/content/screens/ScreenKit.h"
#include "game/screens/ItemUnlockGauge.h"
#include "game/screens/ResultScreenDetailsDisplay.h"
#include "game/screens/WinPanel.h"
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
// Ribbon first, texts after, so the words draw over it. The title lies within the ribbon's height,
// while the level line begins 10 units under the ribbon's lower edge. Both texts go in as lists of
// one, the form the banner's fields take.
MoveTitleBanner* Banner(engine::Node* root)
{
    engine::Node* node = Box("TitleBanner", root, kTop, {0.f, -420.f}, {960.f, 260.f});
    Picture(Box("Ribbon", node, kCenter, {0.f, 30.f}, {900.f, 150.f}), "Pill", Rgb(0xFFC61A));
    auto* banner = node->AddComponent<MoveTitleBanner>();
    banner->m_titleTmps = {Label(Box("Title", node, kCenter, {0.f, 34.f}, {860.f, 120.f}), "WORLD CLEARED!", {84.f})};
    banner->m_levelTmps = {Label(Box("Level", node, kCenter, {0.f, -90.f}, {860.f, 70.f}), "WORLD 1", {54.f, Rgb(0xE9EDF3)})};
    banner->m_move = MoveFade(node, {0.f, 300.f});
    return banner;
}

// Turns an existing node into a money counter, so the caller chooses its place and size. The
// positions inside suit a node 560 wide: the icon ends at 135 and the value's box runs from 140 to
// 540.
Nimbo::UI::CurrencyCounter* GainCounter(engine::Node* node)
{
    auto* counter = node->AddComponent<Nimbo::UI::CurrencyCounter>();
    // The label's first text, "+0", carries the same prefix, so the look does not jump when the
    // counter first writes a value.
    counter->m_textPrefix = "+";
    engine::Node* icon = Box("Icon", node, kLeft, {70.f, 0.f}, {130.f, 130.f});
    counter->m_iconRect = ui::Rt(icon);
    counter->m_currencyIcon = Picture(icon, "Coin");
    counter->m_counterTmps = {Label(Box("Value", node, kCenter, {60.f, 0.f}, {400.f, 120.f}), "+0", {96.f, Rgb(0xFFD54D)})};
    // A late world's reward has many digits: they shrink to the box.
    counter->m_counterTmps.front()->enableAutoSizing(true);
    // The upper limit equals the label's normal size, so short sums look unchanged; long ones may
    // shrink to half of it and no further.
    counter->m_counterTmps.front()->fontSizeMin(48.f);
    counter->m_counterTmps.front()->fontSizeMax(96.f);
    return counter;
}

// The item's picture on the left; its caption over the bar, the bar and its
// percentage beside it on the right, all inside the block's backing.
ItemUnlockGauge* BonusGauge(engine::Node* node)
{
    // Measured in the 680 x 170 block that the caller passes. The picture ends at 165, the bar
    // runs from 200 to 530 and the percentage starts at 540, so a wider bar would soon run into
    // the number.
    constexpr float kBarLeft = 200.f, kBarWidth = 330.f, kBarHeight = 44.f, kRowY = -26.f;
    Backing(Full("Backing", node), 0.6f);
    auto* gauge = node->AddComponent<ItemUnlockGauge>();
    gauge->m_parentNode = node;
    engine::Node* preview = Box("Preview", node, kLeft, {100.f, 0.f}, {130.f, 130.f});
    gauge->m_perviewImg = preview->AddComponent<ui::Image>();
    // The picture is only for show, so it must not catch presses meant for something else.
    gauge->m_perviewImg->raycastTarget = false;
    gauge->m_perviewImg->preserveAspect(true);
    engine::Node* bar = Box("Bar", node, kLeft, {kBarLeft + kBarWidth * 0.5f, kRowY}, {kBarWidth, kBarHeight});
    Picture(Full("Back", bar), "Pill", Rgb(0x2F3A4C));
    engine::Node* fill = engine::Node::Create("Fill", bar);
    // Anchor and pivot are both at the left middle, so a growing width extends to the right only.
    // It starts at width 0, which agrees with the "0%" label.
    ui::Rt(fill)->Place({0.f, 0.5f}, {0.f, 0.f}, {0.f, kBarHeight}, {0.f, 0.5f});
    Picture(fill, "Pill", Rgb(0x3FD44B));
    gauge->m_gaugeBarRect = ui::Rt(fill);
    // The fill has no width of its own to measure against, so the gauge is told the full one. Half
    // full is 165 of 330; this must stay equal to the bar's width, or a complete gauge would stop
    // short or stick out.
    gauge->m_gaugeBarFullWidth = kBarWidth;
    // The glow lights the filled part while it grows, not the percentage.
    gauge->m_innerGaugeImg = Picture(Full("Glow", fill), "Pill", Rgb(0xC9F7C9, 0.f));
    gauge->m_completionPercentTxt = Label(Box("Percent", node, kRight, {-75.f, kRowY}, {130.f, 56.f}), "0%", {40.f});
    // Both captions occupy one box and are handed over in separate lists, so the gauge can switch
    // either state without touching the other.
    engine::Node* progress = Box("InProgress", node, kTopLeft, {kBarLeft + 220.f, -40.f}, {440.f, 48.f});
    Label(progress, "NEW ITEM", {36.f, Rgb(0xFFD54D), ui::TextAlignment::Left});
    engine::Node* complete = Box("Complete", node, kTopLeft, {kBarLeft + 220.f, -40.f}, {440.f, 48.f});
    Label(complete, "UNLOCKED!", {36.f, Rgb(0x7CF08A), ui::TextAlignment::Left});
    gauge->m_inProgressNodes = {progress};
    gauge->m_completeNodes = {complete};
    gauge->m_completionPS = Celebration(node, Cheer::Sparkle, kLeft, {90.f, 0.f});
    return gauge;
}
} // namespace

// Builds from back to front, since later children draw over earlier ones: tint, confetti, banner,
// result details, buttons. Reordering the blocks changes what covers what. The panel receives its
// parts through its fields along the way.
WinPanel* BuildWinPanel(engine::Node* canvas)
{
    engine::Node* root = PanelRoot("WinPanel", canvas);
    auto* panel = root->AddComponent<WinPanel>();
    engine::Node* modal = Full("Modal", root);
    panel->m_modalImg = modal->AddComponent<ui::Image>();
    // Index 0 is the off state and 1 the on state. They share one colour and differ only in alpha,
    // so a blend between them darkens the screen without shifting its hue.
    panel->m_modalColorOffOn[0] = Rgb(0x0B1020, 0.f);
    panel->m_modalColorOffOn[1] = Rgb(0x0B1020, 0.78f);
    // Behind the banner and the cards, over the tint.
    panel->m_burstPS = Celebration(root, Cheer::Confetti, kTop, {0.f, -420.f});
    panel->m_titleBanner = Banner(root);

    // A full-size holder, so the reward and the bonus block are both placed from the screen's
    // centre and belong to one summary component.
    engine::Node* details = engine::Node::Create("ResultScreenDetails", root);
    ui::Rt(details)->Stretch();
    auto* summary = details->AddComponent<ResultScreenDetailsDisplay>();
    engine::Node* reward = Box("Reward", details, kCenter, {0.f, 220.f}, {640.f, 300.f});
    Picture(Full("Backing", reward), "RoundRect", Rgb(0x34406A, 0.9f));
    Label(Box("Caption", reward, kTop, {0.f, -50.f}, {600.f, 60.f}), "YOU EARNED", {46.f, Rgb(0xE9EDF3)});
    summary->m_currencyGainCounterDisplay = GainCounter(Box("CurrencyGain", reward, kCenter, {0.f, -30.f}, {560.f, 140.f}));
    summary->m_verticalLayoutMoveAndFade = MoveFade(reward, {0.f, -200.f});
    // Spans -130 to 40 around the centre, while the reward block's lower edge is at 70, so 30
    // units stay free between them. It has its own move, separate from the reward's, so the two
    // can arrive at different moments.
    engine::Node* bonus = Box("ItemUnlockGauge", details, kCenter, {0.f, -45.f}, {680.f, 170.f});
    summary->itemUnlockManager = BonusGauge(bonus);
    summary->m_itemUnlockGaugeMoveAndFade = MoveFade(bonus, {0.f, -150.f});
    // The gauge follows the money at once: a won level should not keep the
    // player waiting for the buttons.
    summary->m_itemGaugeShowDelay = 0.4f;
    summary->m_itemGaugeUpdateDelay = 0.3f;
    panel->m_resultScreenDetails = summary;

    engine::Node* buttons = Box("ButtonContainer", root, kBottom, {0.f, 480.f}, {800.f, 520.f});
    engine::Node* normal = Box("NormalCollectBtn", buttons, kTop, {0.f, -130.f}, {600.f, 210.f});
    panel->m_normalCollectBtn = Button(normal, TitleStyle("Green", "COLLECT", 60.f, true, 58.f));
    // Takes exactly the box of the plain collect button, so one stands in for the other; with both
    // active, this later one would cover the first.
    engine::Node* fiveFold = Box("FiveFoldCollectBtn", buttons, kTop, {0.f, -130.f}, {600.f, 210.f});
    panel->m_fiveFoldCollectBtn =
        Button(fiveFold, TitleStyle("Yellow", "COLLECT x5", 60.f, true, 58.f));
    AdMark(panel->m_fiveFoldCollectBtn);
    engine::Node* noThanks = Box("NoThanksBtn", buttons, kTop, {0.f, -330.f}, {420.f, 100.f});
    // The clear image makes the full 420 x 100 box pressable, not just the letters, while the
    // choice still looks like plain text.
    noThanks->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    engine::Node* noThanksLabel = Full("Label", noThanks);
    Label(noThanksLabel, "No thanks", {46.f, Rgb(0xDDE1E6)});
    auto* noThanksButton = noThanks->AddComponent<Nimbo::UI::PushButton>();
    noThanksButton->graphicContainer = ui::Rt(noThanksLabel);
    // Fetches the text that Label put on this node, so the label has to be made before this point.
    noThanksButton->m_titleTmps = {noThanksLabel->GetComponent<ui::Text>()};
    panel->m_noThanksBtn = noThanksButton;
    // Switched off while hidden, so nothing is collected before the buttons show.
    panel->m_btnContainerMove = MoveFade(buttons, {0.f, -300.f}, true, true);
    // Each collect button gets its own coin effect, parented to its skin's node so that it goes
    // where the button goes. This needs the skins that Button made above. "No thanks" is a plain
    // PushButton and is left out.
    for (Nimbo::UI::SkinnedPushButton* collect : {panel->m_normalCollectBtn, panel->m_fiveFoldCollectBtn})
        collect->Skin()->m_clickPS = Celebration(collect->Skin()->node(), Cheer::Coins);

    // Kept last, so the panel is handed over with its fields filled and its children in place.
    FinishPanel(panel, root);
    return panel;
}

} // namespace Nimbo::Content::screens
