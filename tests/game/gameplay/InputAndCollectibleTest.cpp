/*
 * Tests how touches become gameplay input, and how a coin is picked up. Pointer events are queued
 * on `Input` and take effect at the next step, where `InputManager` splits them into down,
 * touching and up states that the tests read through its static methods. The slide area test
 * instead sends events straight to the UI system and reads the result from both the area and the
 * manager. The coin test moves a player into a trigger and measures the delay before the collected
 * event.
 */
#include "support/EngineFixture.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Systems.h"
#include "engine/sdk/Haptics.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiSystem.h"
#include "game/gameplay/Collectible.h"
#include "game/gameplay/InputManager.h"
#include "game/gameplay/SlideArea.h"

using namespace Nimbo;
using Nimbo::InputControllers::InputManager;
using Nimbo::InputControllers::SlideArea;
using engine::input::Input;

class GameplayInputManager : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The engine's systems are installed before the manager is created, so they are in place
        // from its first step.
        engine::platform::InstallSystems(engine);
        manager = engine::Node::Create("Input")->AddComponent<InputManager>();
    }
    InputManager* manager = nullptr;
};

TEST_F(GameplayInputManager, QuickTapBeginsAndEndsWithoutAFrameOfTouching)
{
    // With no touch yet, the id is -1 and the position zero.
    EXPECT_EQ(InputManager::touchId(), -1);
    EXPECT_EQ(InputManager::touchPosition(), glm::vec3(0.f));
    // Press and release fall in the same frame. The down is reported in the first step and the up
    // in the second, so neither is lost, and the touching state is skipped.
    Input::PointerDown(3, {100.f, 200.f});
    Input::PointerUp(3, {100.f, 200.f});
    Step();
    EXPECT_TRUE(InputManager::touchDown());
    EXPECT_FALSE(InputManager::isTouching());
    EXPECT_EQ(InputManager::touchPosition(), glm::vec3(100.f, 200.f, 0.f));
    // The touch id is not the pointer id: pointer 3 is reported as touch 0.
    EXPECT_EQ(InputManager::touchId(), 0);
    Step();
    EXPECT_FALSE(InputManager::touchDown());
    EXPECT_FALSE(InputManager::isTouching());
    EXPECT_TRUE(InputManager::touchUp());
    Step();
    EXPECT_FALSE(InputManager::touchUp());
}

TEST_F(GameplayInputManager, StillFingerKeepsTouchingAndTwoFingersAreSeen)
{
    Input::PointerDown(3, {100.f, 200.f});
    // The finger never moves in these four frames, so touching must not depend on move events.
    Step(4);
    EXPECT_TRUE(InputManager::isTouching());
    Input::PointerDown(4, {300.f, 400.f});
    Step();
    EXPECT_TRUE(InputManager::twoTouchDown());
    Step();
    EXPECT_TRUE(InputManager::istwoTouching());
    EXPECT_EQ(InputManager::twoTouchPosition().second, glm::vec2(300.f, 400.f));
    Input::PointerUp(4, {300.f, 400.f});
    Step();
    EXPECT_TRUE(InputManager::twoTouchUp());
}

TEST_F(GameplayInputManager, ATouchThatBeginsOnTheUiNeverReachesGameplay)
{
    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::Node* panel = engine::Node::Create("Panel", canvas);
    // The panel is 400 high from the corner, so a press at y = 50 lands on it and one at y = 900
    // does not.
    engine::ui::Rt(panel)->Place({0.f, 0.f}, {0.f, 0.f}, {2000.f, 400.f}, {0.f, 0.f});
    panel->AddComponent<engine::ui::Graphic>();
    Step();
    // Layout runs before the press so that the panel already has its rectangle when the touch is
    // tested against it.
    engine::ui::UiSystem::Get().UpdateLayout();
    Input::PointerDown(1, {50.f, 50.f});
    Step();
    EXPECT_FALSE(InputManager::touchDown());
    Input::PointerMove(1, {50.f, 900.f}); // still the UI's, even off it
    Step();
    EXPECT_FALSE(InputManager::isTouching());
    Input::PointerUp(1, {50.f, 900.f});
    Step(2);
    // A new finger at the very point where the first was ignored does count: what decides is where
    // a touch begins.
    Input::PointerDown(2, {50.f, 900.f});
    Step();
    EXPECT_TRUE(InputManager::touchDown());
}

TEST_F(GameplayInputManager, SecondInstanceDestroysItself)
{
    // Held weakly, because the second manager is destroyed during the step and a plain pointer
    // would dangle.
    engine::Weak<InputManager> second(engine::Node::Create("Input2")->AddComponent<InputManager>());
    Step();
    EXPECT_EQ(InputManager::singleton(), manager);
    EXPECT_EQ(second.get(), nullptr);
}

// A scene reload destroys the manager: its per-frame touch split goes with
// it (a step left behind runs on freed memory, which the sanitizer build
// reports), and the next manager splits the touches from then on.
TEST_F(GameplayInputManager, DestroyedManagerLeavesNoStepBehind)
{
    engine::Destroy(manager->node());
    Step();
    // The finger goes down while no manager exists, and the next manager still has to pick it up.
    Input::PointerDown(1, {10.f, 10.f});
    Step();
    EXPECT_EQ(InputManager::singleton(), nullptr);
    auto* next = engine::Node::Create("Input3")->AddComponent<InputManager>();
    Step();
    EXPECT_EQ(InputManager::singleton(), next);
    EXPECT_TRUE(InputManager::isTouching()) << "the finger held down through the change";
}

TEST_F(GameplayInputManager, SlideAreaReportsHorizontalDragsAndStopsOnRelease)
{
    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::Node* node = engine::Node::Create("Slide", canvas);
    engine::ui::Rt(node)->Stretch();
    auto* slide = node->AddComponent<SlideArea>();
    slide->horizontalOnly = true;
    // The manager takes `moveDelta` from this area, so the drag can be read through it.
    manager->m_slideArea = slide;
    int downs = 0;
    int slides = 0;
    auto d = slide->onPointerDownAction.Subscribe([&] { ++downs; });
    auto s = slide->onHorizontalSlideAction.Subscribe([&] { ++slides; });
    Step();
    auto& events = engine::ui::UiSystem::Get().events();
    events.PointerDown(0, {200.f, 500.f});
    Step();
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(slide->isMoving());
    // The finger moves 60 on both axes, and `horizontalOnly` must leave only the x part.
    events.PointerMove(0, {260.f, 560.f});
    Step();
    EXPECT_GT(slides, 0);
    EXPECT_GT(InputManager::moveDelta().x, 0.f);
    EXPECT_FLOAT_EQ(InputManager::moveDelta().y, 0.f);
    // A frame without movement clears `moved`, although the finger is still down.
    Step();
    EXPECT_FALSE(slide->moved());
    events.PointerUp(0, {260.f, 560.f});
    Step();
    EXPECT_FALSE(slide->isMoving());
    EXPECT_EQ(slide->touchPosition, glm::vec2(0.f));
    // Arrow keys drive it too.
    Input::KeyDown(engine::input::Key::Right);
    Step(2);
    // The delta covers one frame, not the sum of both steps: at 2 per second, a frame of kStep
    // seconds gives 2 x kStep.
    EXPECT_NEAR(slide->delta.x, 2.f * kStep, 1e-5f);
    Input::KeyUp(engine::input::Key::Right);
}

class GameplayCollectible : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::platform::InstallSystems(engine);
        // The physics settings and the haptics history are shared by the whole process, so both
        // are reset to keep an earlier test from changing the results.
        engine::physics::Physics::ResetSettings();
        engine::sdk::Haptics::ClearHistory();
    }
};

TEST_F(GameplayCollectible, PlayerPicksItUpOnceAndTheEventComesInRealTime)
{
    engine::Node* coin = engine::Node::Create("Coin");
    // Lets the test see that the coin's node is gone without touching freed memory.
    engine::Weak<engine::Node> alive(coin);
    auto* sphere = coin->AddComponent<engine::physics::SphereCollider>();
    sphere->isTrigger(true);
    coin->AddComponent<CollectibleSoftCurrency>();
    engine::Node* player = engine::Node::Create("Player");
    player->tag = "Player";
    player->SetPosition({5.f, 0.f, 0.f});
    player->AddComponent<engine::physics::Rigidbody>()->isKinematic(true);
    player->AddComponent<engine::physics::SphereCollider>();
    int collected = 0;
    double at = -1.0;
    auto sub = CollectibleSoftCurrency::onSoftCurrencyCollected.Subscribe([&] {
        ++collected;
        at = engine::Time::realtimeSinceStartupAsDouble();
    });
    Step(2);
    // At double speed, a delay of 0.15 s in game time would pass in 0.075 s of real time, so the
    // check on `at` tells the two apart.
    engine::Time::timeScale(2.f);
    player->SetPosition({0.2f, 0.f, 0.f});
    Step();
    const double touched = engine::Time::realtimeSinceStartupAsDouble();
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::LightImpact), 1u);
    // The player leaves and comes back into the coin, which must not collect it a second time.
    player->SetPosition({5.f, 0.f, 0.f});
    Step(2);
    player->SetPosition({0.f, 0.f, 0.f});
    StepSeconds(0.5f);
    EXPECT_EQ(collected, 1);
    // Frames are discrete, so the event may come up to one and a half frames off the exact delay.
    EXPECT_NEAR(at - touched, 0.15, 1.5 * kStep);
    EXPECT_EQ(alive.get(), nullptr);
}
