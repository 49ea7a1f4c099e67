/*
 * Adds the offline earnings feature to the game through two scene hooks. The init-scene hook
 * appends the offline cap upgrader to the progression settings and gives it the main currency. The
 * main-scene hook finds the UI manager and the popup layer by name, builds the popup there, and
 * creates the component that offers it. Both lookups depend on the canvas having been built
 * already, so this registration has to follow that of the screens.
 */
#include "game/content/screens/OfflineEarningsContent.h"

#include <memory>
#include <string>

#include "engine/uikit/Image.h"
#include "engine/uikit/UI.h"
#include "game/app/ApplicationManager.h"
#include "game/app/Scenes.h"
#include "game/config/GameConfig.h"
#include "game/content/screens/ScreenKit.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/save/UpgradeAsset.h"
#include "game/screens/OfflineEarningPopup.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content {

namespace ui = engine::ui;
using Scene::MainScene::UI::OfflineEarningPopup;
using Scene::MainScene::UI::OfflineEarningsOffer;

// With the figures from the header, a player starts at 4 hours and gains 2 per level: 6, 8, 10,
// then 12, so the fourth upgrade reaches the cap. The currency is not set here, since this
// function has no access to the game config; the init-scene hook fills it in.
UpgraderConfig OfflineCapUpgrader()
{
    UpgraderConfig e;
    // Each call creates a new asset under the same key, so two entries made by two calls do not
    // share an asset object.
    e.upgradeAsset = std::make_shared<UpgradeAsset>(std::string(OfflineEarnings::kCapUpgrade));
    e.displaySuffix = " h";
    e.baseValue = static_cast<float>(OfflineEarnings::kBaseCapHours);
    e.valueIncrease = static_cast<float>(OfflineEarnings::kCapHoursPerLevel);
    e.isInfinite = false;
    e.maxValue = static_cast<float>(OfflineEarnings::kMaxCapHours);
    e.basePrice = 400.f;
    e.upgradePriceIncrease = 1200.f;
    return e;
}

namespace screens {

// Sets up the dimmed root and the click blocker by hand instead of through PopupRoot and
// FinishPopup, so a change to those helpers does not reach this popup.
OfflineEarningPopup* BuildOfflineEarningPopup(engine::Node* popups)
{
    engine::Node* root = Full("OfflineEarningPopup", popups);
    root->AddComponent<ui::Image>()->color(Rgb(0x0B1020, 0.72f));
    // Hidden from the start; otherwise the dimmed screen would cover the scene as soon as it is
    // built.
    root->SetActive(false);
    auto* popup = root->AddComponent<OfflineEarningPopup>();

    engine::Node* card = Box("PopupCard", root, kCenter, {0.f, 40.f}, {940.f, 1080.f});
    Picture(Full("Back", card), "RoundRect", Rgb(0x26304F, 0.97f));
    engine::Node* band = Box("Band", card, kTop, {0.f, -90.f}, {880.f, 130.f});
    Picture(band, "Pill", Rgb(0x34406A));
    Label(Full("Title", band), "WHILE YOU WERE AWAY", {60.f});

    // The away, cap and video message texts start empty and the amount starts at "+0"; the popup
    // holds a reference to each so that it can write the real values.
    popup->m_awayText = Label(Box("OfflineAwayText", card, kTop, {0.f, -220.f}, {860.f, 60.f}), "", {44.f, Rgb(0xE9EDF3)});
    engine::Node* gain = Box("Gain", card, kTop, {0.f, -360.f}, {760.f, 170.f});
    Picture(Full("Backing", gain), "RoundRect", Rgb(0x34406A, 0.9f));
    Picture(Box("Coin", gain, kLeft, {90.f, 0.f}, {120.f, 120.f}), "Coin");
    popup->m_amountText = Label(Box("OfflineAmountText", gain, kCenter, {60.f, 0.f}, {520.f, 130.f}), "+0", {96.f, Rgb(0xFFD54D)});
    popup->m_capText = Label(Box("OfflineCapText", card, kTop, {0.f, -490.f}, {860.f, 56.f}), "", {40.f, Rgb(0xB8C2D6)});

    engine::Node* twice = Box("OfflineDoubleBtn", card, kBottom, {0.f, 360.f}, {640.f, 190.f});
    auto* doubleButton = Button(twice, TitleStyle("Yellow", "COLLECT x2", 60.f));
    AdMark(doubleButton);
    popup->m_doubleButton = doubleButton;
    // The message has a place of its own between the two buttons: at 236 from the bottom, with
    // collect at 120 and the doubled collect at 360, so showing it moves nothing.
    popup->m_videoMessageText =
        Label(Box("OfflineVideoMessage", card, kBottom, {0.f, 236.f}, {860.f, 50.f}), "", {34.f, Rgb(0xFFB0B0)});
    engine::Node* collect = Box("OfflineCollectBtn", card, kBottom, {0.f, 120.f}, {640.f, 170.f});
    popup->m_collectButton = Button(collect, TitleStyle("Green", "COLLECT", 60.f));

    engine::Node* blocker = Full("OfflineEarningPopupClickBlocker", root);
    // Fully transparent but still an image over the whole screen, so when active it can catch
    // clicks without being seen. It is the last child, which puts it in front of the card's
    // buttons.
    blocker->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    blocker->SetActive(false);
    popup->m_blockClickGO = blocker;
    return popup;
}

} // namespace screens

namespace {
// Each lookup tolerates a missing parent, and without the manager or the popup layer the function
// leaves before creating anything. The scene then has neither the popup nor the offer.
void BuildOffer(Scene::MainSceneParts& parts)
{
    engine::Node* canvas = parts.uiRoot ? parts.uiRoot->FindInDescendants("MainCanvas") : nullptr;
    auto* manager = canvas ? canvas->GetComponent<Scene::MainScene::UI::MainSceneUIManager>() : nullptr;
    engine::Node* popups = canvas ? canvas->FindInDescendants("Popups") : nullptr;
    if (!manager || !popups) return;
    // The popup joins the manager's list before the offer component is created, so the offer never
    // exists without a popup to open.
    manager->m_popups.push_back(screens::BuildOfflineEarningPopup(popups));
    auto* offer = engine::Node::Create("OfflineEarningsOffer", parts.uiRoot)->AddComponent<OfflineEarningsOffer>();
    offer->m_uiManager = manager;
}
} // namespace

void RegisterOfflineEarningsContent()
{
    Scene::AddInitSceneHook([](Scene::InitSceneParts& parts) {
        // Must be a reference: with a copy, the new entry would never reach the config.
        auto& entries = parts.applicationManager->m_gameConfig->meta.upgraderConfigArray;
        entries.push_back(OfflineCapUpgrader());
        // Relies on back() being the entry pushed on the line before; another push in between
        // would give the currency to the wrong upgrader.
        entries.back().upgradeAsset->upgradeCurrencyAsset = parts.applicationManager->m_gameConfig->meta.mainCurrency;
    });
    Scene::AddMainSceneHook(BuildOffer);
}

} // namespace Nimbo::Content
