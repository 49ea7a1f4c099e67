// The main scene's UI root: one canvas with the UI manager, the panels, the
// money bar, the wait overlay and the FPS label; the fades and the launch
// cover on canvases of their own above it; the tutorial overlay.

#include "engine/uikit/SafeArea.h"
#include "engine/uikit/UI.h"
#include "game/config/GameAssets.h"
#include "game/ui/FadeManager.h"
#include "game/ui/LaunchGameFade.h"
#include "game/screens/MainSceneManager.h"
#include "game/app/Scenes.h"
#include "game/config/TextResources.h"
#include "game/ui/SimpleFade.h"
#include "game/content/screens/Celebration.h"
#include "game/content/screens/ScreenContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/screens/GamePanel.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/MainPanel.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/UpgradePopup.h"
#include "game/screens/WinPanel.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskTutorialUI.h"
#include "game/tasks/TaskTutorialUITemplate.h"
#include "game/ui/AUIPopup.h"
#include "game/ui/CurrencyCounter.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/ui/MoneyTopCanvas.h"

namespace Nimbo::Content {

namespace ui = engine::ui;
using namespace screens;

namespace {
constexpr int kFadeSortingOrder = 200;   // above the tutorial overlay
constexpr int kLaunchSortingOrder = 300; // above everything but the video screen

// The lambda builds the counter into the root it is given and captures nothing, so the template
// can be kept by the money bar after this function has returned.
engine::Template MoneyCounterTemplate()
{
    return engine::Template("MoneyCounter", [](engine::Node& root) {
        ui::Rt(&root)->Place(kTop, {0.f, -90.f}, {420.f, 104.f});
        auto* counter = root.AddComponent<Nimbo::UI::CurrencyCounter>();
        counter->m_useFade = true;
        counter->m_useMove = true;
        // The counter rests 90 below the top anchor; 160 up from there is 70 above it, more than
        // half of its height of 104.
        counter->m_hiddenOffset = {0.f, 160.f};
        counter->m_canvasGroup = root.AddComponent<ui::CanvasGroup>();
        // The counter is display only: clicks pass through it to whatever lies beneath.
        counter->m_canvasGroup->blocksRaycasts = false;
        Backing(Full("Backing", &root), 0.6f);
        engine::Node* icon = Box("Icon", &root, kLeft, {52.f, 0.f}, {112.f, 112.f});
        counter->m_iconRect = ui::Rt(icon);
        counter->m_currencyIcon = Picture(icon, "Coin");
        engine::Node* label = Box("Label", &root, kCenter, {40.f, 0.f}, {300.f, 80.f});
        counter->m_counterTmps = {Label(label, "0", {64.f})};
        // Shimmers while a collected sum counts up; single hits only punch the number.
        counter->m_loopPS = Celebration(&root, Cheer::Glint, kLeft, {52.f, 0.f});
    });
}

// The bar holds a template instead of a finished counter, so MoneyTopCanvas creates the counters
// itself. The bar's own rect serves as their layout area.
void BuildMoneyBar(Nimbo::UI::AUIManager* manager, engine::Node* canvas)
{
    engine::Node* bar = Full("MoneyTopCanvas", canvas);
    // Clear of the notch, like the panels under it.
    bar->AddComponent<ui::SafeArea>();
    auto* money = bar->AddComponent<MoneyTopCanvas>();
    money->m_mainCounterTemplate = MoneyCounterTemplate();
    money->m_leftLayoutRect = ui::Rt(bar);
    // An assignment, so this bar becomes the sole entry of the top canvases.
    manager->m_topCanvases = {money};
}

// Lies on the canvas itself, not in the popup layer, and is created after that layer, so it covers
// open popups. Its full-screen image also stands between the player and the buttons behind it
// while a wait is on.
Nimbo::UI::ProcessingPopup* BuildProcessingPopup(engine::Node* canvas)
{
    engine::Node* root = Full("ProcessingPopup", canvas);
    root->AddComponent<ui::Image>()->color(Rgb(0x0B1020, 0.72f));
    auto* popup = root->AddComponent<Nimbo::UI::ProcessingPopup>();
    engine::Node* card = Box("Card", root, kCenter, {0.f, 0.f}, {640.f, 260.f});
    Backing(card, 0.9f);
    popup->m_message = Label(Box("Message", card, kCenter, {0.f, 30.f}, {600.f, 90.f}), "Loading ad", {64.f});
    engine::Node* dots = Box("Indicator", card, kCenter, {0.f, -60.f}, {180.f, 40.f});
    // The dots are centred on their parent: i = 0, 1, 2 gives x = -60, 0, 60. The parent node, not
    // the single dots, is what the popup gets as its indicator.
    for (int i = 0; i < 3; ++i) Picture(Box("Dot" + std::to_string(i), dots, kCenter, {-60.f + 60.f * i, 0.f}, {30.f, 30.f}), "Circle");
    popup->m_processIndicator = dots;
    root->SetActive(false);
    return popup;
}

// Builds two separate covers. The simple fade belongs to the FadeManager and can be used again and
// again; the launch cover has its own canvas and component and is not known to the manager. With
// orders 200 and 300, the launch cover hides the fade beneath it.
void BuildFades(engine::Node* uiRoot)
{
    engine::Node* fades = Full("Fades", uiRoot);
    auto* canvas = fades->AddComponent<ui::Canvas>();
    canvas->sortingOrder = kFadeSortingOrder;
    auto* manager = fades->AddComponent<FadeManager>();
    manager->m_useLogoFadePerDefault = false;
    engine::Node* cover = Full("SimpleFade", fades);
    auto* simple = cover->AddComponent<SimpleFade>();
    simple->m_image = cover->AddComponent<ui::Image>();
    // Starts transparent, the opposite of the launch cover, so switching the node on does not
    // flash black before the fade begins.
    simple->m_image->color({0.f, 0.f, 0.f, 0.f});
    engine::Node* blocker = Full("BlockModal", cover);
    // An invisible image that catches clicks while active; it is a child of the cover, so it can
    // take effect only while the cover is active too.
    blocker->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    blocker->SetActive(false);
    simple->m_blockModal = blocker;
    // Only the cover is switched off; the node with the FadeManager stays active so that it can
    // start a fade.
    cover->SetActive(false);
    manager->m_simpleFadeEffect = simple;

    engine::Node* launch = Full("LaunchGameFade", uiRoot);
    launch->AddComponent<ui::Canvas>()->sortingOrder = kLaunchSortingOrder;
    auto* launchFade = launch->AddComponent<LaunchGameFade>();
    launchFade->m_img = launch->AddComponent<ui::Image>();
    launchFade->m_img->color({0.f, 0.f, 0.f, 1.f}); // the fade cover takes over from it unseen
}

// The manager and the overlay are siblings under the UI root, so hiding one does not hide the
// other. The overlay is instantiated from its template, and the manager's field is the link
// between them.
void BuildTutorialOverlay(engine::Node* uiRoot)
{
    engine::Node* tasks = engine::Node::Create("TaskManager", uiRoot);
    auto* manager = tasks->AddComponent<Tasking::TaskManager>();
    manager->m_taskTutorialUI = engine::Instantiate<Tasking::TaskTutorialUI>(Tasking::TaskTutorialUITemplate(), uiRoot);
}

// The order here sets what is drawn over what on the canvas: panels, money bar, popup layer, wait
// overlay, FPS label. Other content hooks find "MainCanvas", "MainPanel" and "Popups" by name, so
// renaming a node makes them skip their work silently.
void BuildMainSceneUi(Scene::MainSceneParts& parts)
{
    engine::Node* canvasNode = Full("MainCanvas", parts.uiRoot);
    canvasNode->AddComponent<ui::Canvas>();
    auto* manager = canvasNode->AddComponent<Scene::MainScene::UI::MainSceneUIManager>();

    auto* mainPanel = BuildMainPanel(canvasNode);
    auto* gamePanel = BuildGamePanel(canvasNode);
    auto* winPanel = BuildWinPanel(canvasNode);
    // The assignment starts the list with the main panel first; the shop is appended afterwards
    // and also needs the scene root, where its preview rig goes.
    manager->m_panels = {mainPanel, gamePanel, winPanel};
    manager->m_panels.push_back(BuildShopPanel(canvasNode, parts.root));
    BuildMoneyBar(manager, canvasNode);

    engine::Node* popups = Full("Popups", canvasNode);
    // One canvas group on the layer lets the manager treat all popups as a unit.
    manager->m_popUpCanvasGroup = popups->AddComponent<ui::CanvasGroup>();
    manager->m_popups.push_back(BuildItemUnlockPopup(popups));
    manager->m_popups.push_back(BuildUpgradePopup(popups));
    manager->m_processingPopup = BuildProcessingPopup(canvasNode);
    engine::Node* fps = Box("FPS", canvasNode, {1.f, 0.f}, {-90.f, 36.f}, {160.f, 50.f});
    manager->m_fpsText = Label(fps, "", {30.f, glm::vec4(1.f), ui::TextAlignment::Right});
    // The label is wired to the manager but hidden, so the counter shows only if something
    // activates this node.
    fps->SetActive(false);

    // These two links connect the finished UI to the scene's logic: the manager to talk to and the
    // panel to open. They are set once the panels and popups exist.
    parts.sceneManager->m_UIManager = manager;
    parts.sceneManager->panelToOpen = mainPanel;
    BuildFades(parts.uiRoot);
    BuildTutorialOverlay(parts.uiRoot);
}
} // namespace

// The nickname list is registered at once, while the UI is built later, when the main scene runs
// its hooks. Content that looks up the canvas has to be registered after this.
void RegisterScreenContent()
{
    TextResources::Register("nicknames", NicknameList());
    Scene::AddMainSceneHook(BuildMainSceneUi);
}

} // namespace Nimbo::Content
