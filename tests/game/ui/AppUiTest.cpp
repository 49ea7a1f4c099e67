// UI pieces that talk to the services root: ad buttons, flying money
// credited on arrival, the money bar following currency changes.

#include "game/app/AppFixture.h"

#include "engine/uikit/UI.h"
#include "game/config/CurrencyAsset.h"
#include "game/app/GameManager.h"
#include "game/config/GameAssets.h"
#include "game/ui/LogoFade.h"
#include "game/ui/CurrencyCounter.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/ui/FlyingCurrency.h"
#include "game/ui/MoneyTopCanvas.h"
#include "game/ui/AUIManager.h"
#include "game/ui/PushButton.h"

using namespace Nimbo;
using namespace Nimbo::UI;

namespace {

// Boots the services through AppFixture and lays a 1080 x 1920 canvas over them, so positions in
// the tests can be worked out by hand: the canvas centre is (540, 960). Tests drive the harness
// clock explicitly, so a check placed before any step covers what happened synchronously inside
// the call.
class UiAppUi : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndStart();
        engine::ui::UiSystem::Get().SetScreenSize(1080, 1920);
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    // Anchors at the parent's middle, so pos is an offset from there and not a screen point. On
    // the full canvas {-400, 880} is (140, 1840) in screen units.
    engine::Node* Box(const std::string& name, engine::Node* parent, glm::vec2 pos, glm::vec2 size)
    {
        engine::Node* n = engine::Node::Create(name, parent);
        engine::ui::Rt(n)->Place({0.5f, 0.5f}, pos, size);
        return n;
    }

    // Pool whose elements are built from a bare template instead of a game asset. The template,
    // target and hide event are all assigned while the construction scope is open; keep new wiring
    // ahead of the return, which closes it.
    UIToUIFlyingElementPool* MakePool(engine::Node* target)
    {
        engine::ConstructionScope scope;
        engine::Node* n = engine::Node::Create("FlyingPool", canvas);
        engine::ui::Rt(n)->Stretch();
        auto* pool = n->AddComponent<UIToUIFlyingElementPool>();
        pool->m_elementTemplate = engine::Template("FlyingCoin", [](engine::Node& root) {
            engine::ui::Rt(&root)->Place({0.5f, 0.5f}, {0.f, 0.f}, {60.f, 60.f});
            // The coin is decoration only, so its image must not catch pointer events.
            root.AddComponent<engine::ui::Image>()->raycastTarget = false;
            root.AddComponent<UIToUIFlyingElement>();
        });
        pool->uiTarget = target;
        pool->m_hideAllEvent = &GameManager::hideAllPooledElements;
        return pool;
    }

    engine::Node* canvas = nullptr;
};

// Covers both directions of the link: the state picked up when the button starts, then the change
// pushed by the event.
TEST_F(UiAppUi, AdButtonFollowsRewardedVideoAvailability)
{
    // Set before the button exists, so its first look at availability finds no video.
    agent->ready = false;
    auto* n = Box("DoubleReward", canvas, {0.f, 0.f}, {300.f, 150.f});
    n->AddComponent<engine::ui::Image>();
    engine::Node* veil = engine::Node::Create("Veil", n);
    // Starts hidden, so finding it active later proves that the button switched it on.
    veil->SetActive(false);
    auto* button = n->AddComponent<PushButton>();
    button->m_blackVeilGOArray = {veil};
    button->AdButton(true);
    harness->Step(2);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_TRUE(veil->activeSelf());

    agent->ready = true;
    // No step follows, so the button has to react inside the event call itself. The agent's flag
    // is raised first so that both sources agree by then.
    Session::onRewardedVideoAvailabilityChange.Invoke(true);
    EXPECT_TRUE(button->isInteractable());
    EXPECT_FALSE(veil->activeSelf());
}

TEST_F(UiAppUi, AdButtonIsHiddenWhenAdsAreOff)
{
    Session::config().application.enableAds = false;
    auto* n = Box("DoubleReward", canvas, {0.f, 0.f}, {300.f, 150.f});
    auto* button = n->AddComponent<PushButton>();
    // Sets the field directly instead of calling AdButton(true), so the hiding has to come from
    // the component's own work during the two steps.
    button->m_adButton = true;
    harness->Step(2);
    EXPECT_FALSE(n->activeSelf());
}

// Follows 25 Soft through split, spawn, flight and credit. The balance changes only through the
// landing callback below: if the pool credited money as well, the final total would exceed before
// + 25.
TEST_F(UiAppUi, FlyingMoneyIsSplitAndCreditedOnArrival)
{
    engine::Node* target = Box("MoneyIcon", canvas, {-400.f, 880.f}, {80.f, 80.f});
    auto* pool = MakePool(target);
    const std::uint64_t before = Session::datas().GetCurrencyValue("Soft");
    std::vector<std::uint64_t> spawned, landed;
    pool->SpawnCurrency("Soft", 25, {540.f, 400.f}, target,
        [&](const Currency& c) {
            landed.push_back(c.amount);
            Session::AddCurrency(c.type, c.amount);
        },
        [&](std::uint64_t amount) { spawned.push_back(amount); });
    EXPECT_EQ(spawned.size(), 1u) << "one element per 0.1 s";
    harness->StepSeconds(0.5);
    // One element left at the call and five more at 0.1 s intervals, which makes six after 0.5 s.
    EXPECT_EQ(spawned.size(), 6u);
    EXPECT_TRUE(landed.empty()) << "nothing lands before 0.2 s of flight";
    ASSERT_TRUE(harness->StepUntil([&] { return landed.size() == 10; }, 5.0));
    // 25 over ten elements is 2 each with 5 left over, and the first five elements take one extra
    // each.
    EXPECT_EQ(spawned, (std::vector<std::uint64_t>{3, 3, 3, 3, 3, 2, 2, 2, 2, 2}));
    EXPECT_EQ(Session::datas().GetCurrencyValue("Soft"), before + 25);
    harness->StepSeconds(0.3);
    EXPECT_EQ(pool->Active().size(), 0u) << "every element went back to the pool";
}

TEST_F(UiAppUi, ElementStartingOnItsTargetStillFliesBriefly)
{
    engine::Node* target = Box("MoneyIcon", canvas, {0.f, 0.f}, {80.f, 80.f});
    auto* pool = MakePool(target);
    int landed = 0;
    // (540, 960) is the canvas centre, exactly where the target box sits, so the distance to fly
    // is zero. Duration must therefore have a floor and not follow from distance alone.
    pool->SpawnCurrencyOnce("Soft", 5, {540.f, 960.f}, target, [&](const Currency&) { ++landed; });
    // 0.15 s is still inside the shortest flight; the next wait brings the total to 0.45 s, and
    // the count of 1 also rules out a second landing.
    harness->StepSeconds(0.15);
    EXPECT_EQ(landed, 0);
    harness->StepSeconds(0.3);
    EXPECT_EQ(landed, 1);
}

// Needs no booted services, hence the plain TEST. The remainder goes to the leading parts one unit
// at a time, so parts differ by at most 1 and larger ones come first.
TEST(UiFlyingSplit, SplitsOverAtMostTenElements)
{
    struct Case {
        std::uint64_t amount;
        std::vector<std::uint64_t> parts;
    };
    const Case cases[] = {
        {0, {}},
        {7, {1, 1, 1, 1, 1, 1, 1}},
        {10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {25, {3, 3, 3, 3, 3, 2, 2, 2, 2, 2}},
        {1000003, {100001, 100001, 100001, 100000, 100000, 100000, 100000, 100000, 100000, 100000}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitAmount(c.amount, 10), c.parts) << c.amount;
    // The largest value leaves no headroom: rounding up by adding to the amount before dividing
    // would wrap around. The parts must still add up to the exact input.
    const std::uint64_t huge = UINT64_MAX;
    std::uint64_t sum = 0;
    for (std::uint64_t p : SplitAmount(huge, 10)) sum += p;
    EXPECT_EQ(sum, huge);
}

TEST_F(UiAppUi, MoneyBarCountsCurrencyChanges)
{
    auto soft = std::make_shared<CurrencyAsset>("Soft");
    // The currency list is replaced and initialized before the bar is built, so the bar finds Soft
    // when it creates its counters.
    Session::assets().mainCurrencyAssetList = {soft};
    Session::assets().Initialize();
    engine::Node* bar;
    MoneyTopCanvas* money;
    {
        engine::ConstructionScope scope;
        bar = engine::Node::Create("MoneyBar", canvas);
        engine::ui::Rt(bar)->Stretch();
        money = bar->AddComponent<MoneyTopCanvas>();
        money->m_mainCounterTemplate = engine::Template("Counter", [](engine::Node& root) {
            engine::ui::Rt(&root)->Place({0.5f, 1.f}, {0.f, -80.f}, {400.f, 100.f});
            auto* c = root.AddComponent<CurrencyCounter>();
            engine::Node* label = engine::Node::Create("Label", &root);
            engine::ui::Rt(label)->Stretch();
            c->m_counterTmps = {label->AddComponent<engine::ui::Text>()};
        });
    }
    // Sets a starting balance without feedback, and the explicit refresh then shows 500 at once.
    // The later AddCurrency uses default feedback and is the one that must start the count.
    Session::SetCurrency("Soft", 500, FeedbackFlags::None);
    money->UpdateAllCurrencies();
    CurrencyCounter* counter = money->GetCounter("Soft");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->node()->name(), "Soft_Currency_Counter");
    EXPECT_EQ(counter->text(), "500");
    Session::AddCurrency("Soft", 1000);
    EXPECT_TRUE(counter->isCounting());
    harness->StepSeconds(1.6);
    // 500 + 1000 = 1500, shown in the shortened form once counting has finished.
    EXPECT_EQ(counter->text(), "1.5K");
    // The template gives the counter no separate icon, and the lookup answers with the counter's
    // own node.
    EXPECT_EQ(money->GetCurrencyIcon("Soft"), counter->node());
}

// Checks the whole wait: overlay up and time frozen on request, then both undone and the callback
// run exactly once after the agent answers.
TEST_F(UiAppUi, RewardedVideoWaitsBehindTheLoadingOverlay)
{
    struct SceneUI : AUIManager {};
    SceneUI* ui;
    ProcessingPopup* overlay;
    Scene::ASceneManager* scene;
    {
        engine::ConstructionScope scope;
        ui = canvas->AddComponent<SceneUI>();
        engine::Node* wait = engine::Node::Create("Processing", canvas);
        engine::ui::Rt(wait)->Stretch();
        overlay = wait->AddComponent<ProcessingPopup>();
        engine::Node* message = engine::Node::Create("Message", wait);
        engine::ui::Rt(message)->Stretch();
        overlay->m_message = message->AddComponent<engine::ui::Text>();
        // Hidden at first, so the active check below can only pass if the request opened it.
        wait->SetActive(false);
        ui->m_processingPopup = overlay;
        scene = engine::Node::Create("Scene")->AddComponent<Scene::ASceneManager>();
        scene->m_UIManager = ui;
    }
    int results = 0;
    ASSERT_TRUE(scene->ShowRewardedVideo([&](AdsManagement::RewardedVideoEvent) { ++results; }, "RV_Test"));
    EXPECT_TRUE(overlay->node()->activeSelf());
    EXPECT_EQ(overlay->m_message->text(), "Loading ad");
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    agent->Answer(AdsManagement::RewardedVideoEvent::Rewarded);
    harness->Step();
    EXPECT_FALSE(overlay->node()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(results, 1);
}

TEST_F(UiAppUi, LogoWindowOnFullHdPortrait)
{
    Session::config().ui.fadeScaleRatio = 2.f;
    // The longer screen side sets the size: 1920 x 2 = 3840, where the width would give 2160.
    EXPECT_FLOAT_EQ(LogoFade::OpenSize(), 3840.f);
}

// Adds a main scene manager with one panel and one popup, both closed at first.
class UiMainSceneUi : public UiAppUi {
protected:
    Scene::MainScene::UI::MainSceneUIManager* Make(bool useUIPopup)
    {
        // Written before the manager is added, so it already sees the chosen popup mode when it
        // starts.
        Session::config().game.useUIPopup = useUIPopup;
        engine::ConstructionScope scope;
        auto* manager = canvas->AddComponent<Scene::MainScene::UI::MainSceneUIManager>();
        engine::Node* fps = Box("Fps", canvas, {0.f, 900.f}, {300.f, 80.f});
        manager->m_fpsText = fps->AddComponent<engine::ui::Text>();
        engine::Node* layer = engine::Node::Create("Popups", canvas);
        engine::ui::Rt(layer)->Stretch();
        manager->m_popUpCanvasGroup = layer->AddComponent<engine::ui::CanvasGroup>();
        engine::Node* panelNode = engine::Node::Create("Main", canvas);
        engine::ui::Rt(panelNode)->Stretch();
        struct MainPanel : AUIPanel {};
        panel = panelNode->AddComponent<MainPanel>();
        panelNode->SetActive(false);
        engine::Node* popupNode = engine::Node::Create("Popup", layer);
        engine::ui::Rt(popupNode)->Stretch();
        // A full-screen image gives the popup something for the pointer to hit; without it the
        // click-through test would pass whatever the layer did.
        popupNode->AddComponent<engine::ui::Image>()->color({0.f, 0.f, 0.f, 0.6f});
        struct SomePopup : AClosablePopup {};
        popup = popupNode->AddComponent<SomePopup>();
        popupNode->SetActive(false);
        manager->m_panels = {panel};
        manager->m_popups = {popup};
        return manager;
    }
    // Null until Make runs. Held by base type because the concrete classes are local to Make.
    AUIPanel* panel = nullptr;
    AUIPopup* popup = nullptr;
};

TEST_F(UiMainSceneUi, FpsCounterTicksEverySecondOfRealTime)
{
    auto* manager = Make(true);
    harness->Step();
    EXPECT_FALSE(manager->isFpsCounterRunning());
    // The setting alone drives the counter: the manager reacts at once, with no step in between.
    Session::datas().isFPSCounterVisible(true);
    EXPECT_TRUE(manager->isFpsCounterRunning());
    engine::Time::timeScale(0.f);
    // Slightly over one second, so a full tick has passed although scaled time stands still.
    harness->StepSeconds(1.02);
    EXPECT_EQ(manager->m_fpsText->text(), "60fps") << "also while the game is paused";
    engine::Time::timeScale(1.f);
    Session::datas().isFPSCounterVisible(false);
    EXPECT_FALSE(manager->isFpsCounterRunning());
    EXPECT_EQ(manager->m_fpsText->text(), "");
    EXPECT_FALSE(manager->m_fpsText->node()->activeSelf());
}

TEST_F(UiMainSceneUi, PopupLayerSwitchHidesPopupsAndLetsClicksThrough)
{
    auto* manager = Make(false);
    harness->Step();
    manager->OpenPanel(panel);
    manager->OpenPopup(popup);
    harness->Step();
    EXPECT_TRUE(popup->node()->activeSelf()) << "popups still open";
    EXPECT_FLOAT_EQ(manager->m_popUpCanvasGroup->alpha, 0.f);
    // The point lies well below the Fps label, which spans y 1820 to 1900, so the popup's image is
    // the only graphic there that could catch it.
    EXPECT_FALSE(engine::ui::UiSystem::Get().events().IsPointerOverUI({540.f, 300.f})) << "and let clicks through";
}

} // namespace
