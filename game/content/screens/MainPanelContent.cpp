// The home screen: the game's name, the player's card (name and rank), the
// level dots and the START button over a light tint of the planet.

#include "engine/uikit/Image.h"
#include "game/content/screens/GoalsContent.h"
#include "game/content/screens/ScreenContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/screens/MainPanel.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;
using Scene::MainScene::UI::MainPanel;

// Creates the root and the panel component first, because the helper builders further down take
// both and add their own parts to them. The caller stores the returned panel as the first of the
// manager's panels and as the one to open.
MainPanel* BuildMainPanel(engine::Node* canvas)
{
    engine::Node* root = PanelRoot("MainPanel", canvas);
    auto* panel = root->AddComponent<MainPanel>();
    // The tint is the first child built here, so the title, cards and buttons that follow are
    // drawn over it.
    engine::Node* modal = Full("Modal", root);
    panel->m_modalImg = modal->AddComponent<ui::Image>();
    panel->m_modalImg->color(Rgb(0x0B1020, 0.3f));

    engine::Node* title = Box("TitleBlock", root, kTop, {0.f, -230.f}, {1000.f, 170.f});
    Label(Box("Title", title, kCenter, {0.f, 20.f}, {1000.f, 140.f}), "SHARDFALL", {128.f, Rgb(0xFFD54D), ui::TextAlignment::Center, 0.3f});
    Label(Box("Tagline", title, kCenter, {0.f, -75.f}, {1000.f, 50.f}), "MERGE. SHOOT. SHATTER.", {38.f, Rgb(0xE9EDF3)});
    // Title, START and settings go into the shared move array; the player card and the level dots
    // have move fields of their own, so the panel can drive those separately.
    panel->m_containerMoveArray.push_back(MoveFade(title, {0.f, 300.f}));

    engine::Node* player = Box("PlayerContainer", root, kTop, {0.f, -430.f}, {620.f, 190.f});
    Backing(Full("Backing", player), 0.6f);
    // Starts empty, so no made-up name shows before a real one is set.
    panel->m_playerNameText = Label(Box("PlayerNameText", player, kCenter, {0.f, 50.f}, {580.f, 70.f}), "", {58.f});
    panel->m_playerRankText =
        Label(Box("PlayerRankText", player, kCenter, {0.f, -8.f}, {580.f, 50.f}), "WORLD 1", {40.f, Rgb(0xFFD54D)});
    panel->m_playerContainerMoveAndFade = MoveFade(player, {0.f, 400.f});

    // A sibling of the player card and not its child: the card's movement does not carry the dots
    // along, which is why the strip gets its own MoveFade.
    engine::Node* strip = Box("LevelProgressionContainer", root, kTop, {0.f, -482.f}, {300.f, 52.f});
    panel->m_levelProgressionContainer = LevelStrip(strip);
    panel->m_levelProgressionContainerMoveAndFade = MoveFade(strip, {0.f, 500.f});

    engine::Node* start = Box("StartBtn", root, kBottom, {0.f, 280.f}, {620.f, 210.f});
    auto* startButton = Button(start, TitleStyle("Green", "START", 104.f));
    startButton->m_isLoopBouncing = true;
    panel->m_startBtn = startButton;
    // The move offsets follow the anchors: START goes down from the bottom edge, the title up, and
    // the settings button to the left.
    panel->m_containerMoveArray.push_back(MoveFade(start, {0.f, -500.f}));

    BuildUpgradeCards(panel, root);
    BuildShopButton(panel, root);
    BuildUpgradePopupButton(panel, root);
    BuildGoalsButton(panel, root);

    engine::Node* settings = Box("SettingsBtn", root, kTopLeft, {100.f, -100.f}, {144.f, 144.f});
    panel->m_settingsBtn = Button(settings, IconStyle("White", "Icon/Settings"));
    panel->m_containerMoveArray.push_back(MoveFade(settings, {-300.f, 0.f}));

    // Runs after the helpers have added their parts, so that it sees the complete panel.
    FinishPanel(panel, root);
    return panel;
}

} // namespace Nimbo::Content::screens
