// The main panel's upgrade cards: a row of four above START, each with its
// icon, name, current bonus and a price button (or, when the money is short
// and a video can be watched, a video button with the AD mark); a maxed card
// shows MAX.

#include <array>

#include "engine/uikit/Image.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/content/screens/ScreenContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/save/UpgradeAsset.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/screens/MainPanel.h"
#include "game/screens/UpgradeContainer.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

using Scene::MainScene::UI::MainPanel;

namespace {
// Builds the row of upgrade cards from a fixed table that holds only their looks, while the
// upgrades themselves come from the game's configuration. BuildUpgradeCards matches the two by
// upgrade name, and Card then builds the nodes and gives its UpgradeContainer the index of the
// configuration entry. The configuration therefore has to be loaded before the cards are built.
struct CardLook {
    // Compared with the configured upgrade's name, so it must match exactly or the card is left
    // out.
    std::string_view upgrade;
    const char* nodeName;
    const char* title;
    const char* icon;
    unsigned color;
};
// The order here is the order on screen, from left to right.
constexpr std::array<CardLook, 4> kCards{{
    {UpgradeRules::kMoneyPerHit, "MoneyPerHitCard", "MONEY", "Icon/DoubleMoney", 0xFFC61A},
    {UpgradeRules::kFireRate, "FireRateCard", "FIRE RATE", "Icon/FireRate", 0xFF4B55},
    {UpgradeRules::kTapBoost, "TapBoostCard", "TAP BOOST", "Icon/AutoTap", 0x2E9BFF},
    {OfflineEarnings::kCapUpgrade, "OfflineCapCard", "AWAY CAP", "Coin", 0x7CF08A},
}};

// Four cards and three gaps take 4 * 250 + 3 * 12 = 1036 of the row's 1040, so there is no room
// for wider cards.
constexpr float kCardWidth = 250.f;
constexpr float kCardHeight = 380.f;
constexpr float kCardGap = 12.f;
// A thumb's size: 48 dp on the reference screen.
constexpr glm::vec2 kButtonSize{kCardWidth - 28.f, 144.f};

UpgradeContainer* Card(engine::Node* row, const CardLook& look, int index, float x)
{
    engine::Node* card = Box(look.nodeName, row, kCenter, {x, 0.f}, {kCardWidth, kCardHeight});
    auto* c = card->AddComponent<UpgradeContainer>();
    c->m_upgradeIndex = index;
    c->m_currencyAsset = Session::config().meta.mainCurrency;
    engine::Node* parent = Full("CardParent", card);
    c->m_cardParent = parent;
    // Opaque: the grid under the cards must not show through.
    Backing(Full("Backing", parent), 1.f);
    Picture(Box("Stripe", parent, kTop, {0.f, -14.f}, {kCardWidth - 28.f, 10.f}), "Pill", Rgb(look.color));
    Picture(Box("Icon", parent, kTop, {0.f, -66.f}, {80.f, 80.f}), look.icon)->preserveAspect(true);
    Label(Box("Title", parent, kTop, {0.f, -130.f}, {kCardWidth - 20.f, 44.f}), look.title, {32.f, Rgb(0xE9EDF3)});
    c->m_upgradeValueLabel =
        // Tall enough for the larger "%" the value ends with, between the title and the buttons.
        Label(Box("UpgradeValueLabel", parent, kTop, {0.f, -188.f}, {kCardWidth - 20.f, 72.f}), "+0%", {52.f, Rgb(look.color)});

    engine::Node* classic = Box("ClassicBtn", parent, kBottom, {0.f, 84.f}, kButtonSize);
    c->m_classicBtn = Button(classic, TitleStyle("Green", "", 56.f, true, 56.f));
    engine::Node* rv = Box("RvBtn", parent, kBottom, {0.f, 84.f}, kButtonSize);
    c->m_rvBtn = Button(rv, VideoStyle("Blue", "WATCH", 40.f));
    AdMark(c->m_rvBtn);
    engine::Node* max = Box("MaxReachedNode", parent, kBottom, {0.f, 84.f}, kButtonSize);
    Picture(Full("Back", max), "RoundRect", Rgb(0x5A6478));
    Label(Full("Label", max), "MAX", {64.f, Rgb(0xFFD54D)});
    c->m_maxReachedNode = max;
    max->SetActive(false);
    rv->SetActive(false);
    return c;
}
} // namespace

void BuildUpgradeCards(MainPanel* panel, engine::Node* root)
{
    engine::Node* row = Box("UpgraderContainer", root, kBottom, {0.f, 610.f}, {1040.f, kCardHeight});
    const auto& entries = Session::config().meta.upgraderConfigArray;
    for (std::size_t i = 0; i < kCards.size(); ++i) {
        int index = -1;
        for (std::size_t e = 0; e < entries.size(); ++e)
            if (entries[e].upgradeAsset && entries[e].upgradeAsset->upgradeName() == kCards[i].upgrade) index = static_cast<int>(e);
        if (index < 0) continue;
        Card(row, kCards[i], index, (static_cast<float>(i) - 1.5f) * (kCardWidth + kCardGap));
    }
    panel->m_upgraderMoveAndFade = MoveFade(row, {0.f, -700.f});
}

} // namespace Nimbo::Content::screens
