/*
 * Checks how pointer input finds its UI target and what that target then does: clicks, drags,
 * slider changes or nothing. Tests build widgets under the fixture's canvas, hand presses, moves
 * and releases to the event system, and call Step before reading the counters. Tap aims at a
 * node's centre and returns whether that node is the one hit there. Widgets at offset (0, 0) are
 * centred on screen point (540, 960), from which the other coordinates follow.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine::ui;

namespace {
class UikitEvent : public uitest::UiFixture {};

// Counts the drag callbacks and keeps the position of the latest OnDrag. Begin and end leave last
// alone, so it shows where the drag itself got to.
struct DragProbe : engine::Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    int begins = 0, drags = 0, ends = 0;
    glm::vec2 last{0.f};
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& e) override { ++drags; last = e.position; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};
} // namespace

TEST_F(UikitEvent, TapClicksTopmostAndReportsPointerOverUi)
{
    int below = 0, above = 0;
    MakeButton("Below", canvasNode, {0.f, 0.f}, {400.f, 200.f}, &below);
    MakeButton("Above", canvasNode, {100.f, 0.f}, {200.f, 200.f}, &above);
    ASSERT_TRUE(events().Tap(canvasNode->Find("Above")));
    // The left half of Below is not covered, its centre is.
    EXPECT_FALSE(events().Tap(canvasNode->Find("Below")));
    Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(events().IsPointerOverGameObject(0));

    // Below spans x from 340 to 740 and Above from 540 to 740, so x = 350 reaches Below alone,
    // while (20, 20) lies outside both.
    events().PointerDown(0, {350.f, 960.f});
    events().PointerUp(0, {350.f, 960.f});
    events().PointerDown(1, {20.f, 20.f});
    Step();
    EXPECT_EQ(below, 1);
    EXPECT_FALSE(events().IsPointerOverGameObject(1));
}

TEST_F(UikitEvent, ReleaseElsewhereOrAfterDragDoesNotClick)
{
    int clicks = 0;
    MakeButton("Button", canvasNode, {0.f, 0.f}, {300.f, 300.f}, &clicks);
    // The button covers 390 to 690 in x, so the press lands on it and the release at x = 100 does
    // not. Both must be on the button for a click.
    events().PointerDown(0, {540.f, 960.f});
    events().PointerUp(0, {100.f, 100.f});
    Step();
    EXPECT_EQ(clicks, 0);

    events().Drag({500.f, 960.f}, {580.f, 960.f});
    Step();
    EXPECT_EQ(clicks, 1) << "a button has no drag handler, so a slide inside it still clicks";

    // With a drag handler on the same node, the slide that clicked before now becomes a drag, and
    // its release no longer clicks.
    auto* probe = canvasNode->Find("Button")->AddComponent<DragProbe>();
    events().Drag({500.f, 960.f}, {580.f, 960.f}, 4);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->ends, 1);
    // The number of OnDrag calls is only bounded from below, but the last one must report the
    // exact end point of the drag.
    EXPECT_GE(probe->drags, 3);
    EXPECT_EQ(probe->last, glm::vec2(580.f, 960.f));
}

TEST_F(UikitEvent, CanvasGroupsBlockOrPassClicks)
{
    int below = 0, above = 0;
    MakeButton("Below", canvasNode, {0.f, 0.f}, {400.f, 400.f}, &below);
    engine::Node* layer = engine::Node::Create("Layer", canvasNode);
    Rt(layer)->Stretch();
    auto* group = layer->AddComponent<CanvasGroup>();
    auto* top = MakeButton("Above", layer, {0.f, 0.f}, {400.f, 400.f}, &above);

    // The group sits on the parent layer, and its flag reaches the button inside: the button
    // reports itself as not interactable yet still hides Below from the touch.
    group->interactable = false;
    events().PointerDown(0, {540.f, 960.f});
    events().PointerUp(0, {540.f, 960.f});
    Step();
    EXPECT_EQ(above + below, 0) << "a non-interactable group still catches the touch";
    EXPECT_FALSE(top->IsInteractable());
    // The answer for a pointer is still available after its release has been processed.
    EXPECT_TRUE(events().IsPointerOverGameObject(0));

    // The group is still non-interactable here, so it is blocksRaycasts alone that decides whether
    // the touch goes on to Below.
    group->blocksRaycasts = false;
    events().PointerDown(0, {540.f, 960.f});
    events().PointerUp(0, {540.f, 960.f});
    Step();
    EXPECT_EQ(below, 1) << "a group that does not block lets the touch through";
    EXPECT_EQ(above, 0);
}

TEST_F(UikitEvent, SortingOverrideCanvasIsOnTopAndCanIgnoreEvents)
{
    int main = 0, popup = 0;
    engine::Node* popupRoot = engine::Node::Create("Popups");
    auto* popupCanvas = popupRoot->AddComponent<Canvas>();
    // Popup is created before Main and has the same rectangle, so the tap can only reach it
    // through the higher sorting order.
    popupCanvas->sortingOrder = 10;
    MakeButton("Popup", popupRoot, {0.f, 0.f}, {300.f, 300.f}, &popup);
    MakeButton("Main", canvasNode, {0.f, 0.f}, {300.f, 300.f}, &main);
    EXPECT_TRUE(events().Tap(popupRoot->Find("Popup")));
    Step();
    EXPECT_EQ(popup, 1);

    // A nested canvas overriding the sorting below the root draws and hits under it.
    engine::Node* nested = engine::Node::Create("Nested", popupRoot);
    Rt(nested)->Stretch();
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->overrideSorting = true;
    // Order 20 is above the popup root's 10, so the nested button takes a tap at a centre that the
    // larger Popup button also covers.
    nestedCanvas->sortingOrder = 20;
    int nestedClicks = 0;
    MakeButton("NestedButton", nested, {0.f, 0.f}, {100.f, 100.f}, &nestedClicks);
    EXPECT_TRUE(events().Tap(nested->Find("NestedButton")));
    Step();
    EXPECT_EQ(nestedClicks, 1);

    // Both popup canvases have a button over the centre of Main. Once neither receives events the
    // tap falls through to Main, although their nodes are still active.
    nestedCanvas->receivesEvents = false;
    popupCanvas->receivesEvents = false;
    EXPECT_TRUE(events().Tap(canvasNode->Find("Main")));
    Step();
    EXPECT_EQ(main, 1);
}

TEST_F(UikitEvent, SliderFollowsPressAndDrag)
{
    engine::Node* sliderNode = Box("Slider", canvasNode, {0.f, 0.f}, {500.f, 60.f});
    sliderNode->AddComponent<Image>();
    engine::Node* area = engine::Node::Create("Fill Area", sliderNode);
    Rt(area)->Stretch();
    engine::Node* fill = engine::Node::Create("Fill", area);
    Rt(fill)->Stretch();
    auto* slider = sliderNode->AddComponent<Slider>();
    slider->fillRect = Rt(fill);
    slider->minValue = 0.f;
    slider->maxValue = 10.f;
    slider->wholeNumbers = true;
    std::vector<float> values;
    // Subscribing after the range is set up means values holds only the changes made by the
    // pointer.
    subs.push_back(slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); }));

    // The slider runs from x = 290 to 790. A press at 665 is 375/500 = 0.75 of the way, 7.5 on the
    // 0 to 10 range, which wholeNumbers rounds to 8.
    events().PointerDown(0, {540.f + 125.f, 960.f});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 8.f);
    // x = 290 is the left end, so the value drops to 0 and the fill shrinks to no width. The
    // release at the same point adds no further notification.
    events().PointerMove(0, {290.f, 960.f});
    events().PointerUp(0, {290.f, 960.f});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    EXPECT_EQ(values, (std::vector<float>{8.f, 0.f}));
    EXPECT_NEAR(Rt(fill)->worldRect().width, 0.f, 0.01f);

    slider->interactable(false);
    // On an interactable slider x = 700 would give 8.2, rounded to 8, so a value still at 0 shows
    // that the press was ignored.
    events().PointerDown(0, {700.f, 960.f});
    events().PointerUp(0, {700.f, 960.f});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
}

TEST_F(UikitEvent, InactiveAndTransparentTargets)
{
    int clicks = 0;
    auto* b = MakeButton("Hitbox", canvasNode, {0.f, 0.f}, {300.f, 300.f}, &clicks);
    b->node()->GetComponent<Image>()->color({0.f, 0.f, 0.f, 0.f});
    EXPECT_TRUE(events().Tap(b->node())) << "a transparent image still catches touches";
    Step();
    EXPECT_EQ(clicks, 1);
    b->node()->GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(events().Tap(b->node()));
    // Turned back on so that the inactive node is the only reason left for the next tap to miss.
    b->node()->GetComponent<Image>()->raycastTarget = true;
    b->node()->SetActive(false);
    EXPECT_FALSE(events().Tap(b->node()));
    EXPECT_FALSE(events().IsPointerOverUI({540.f, 960.f}));
}

TEST_F(UikitEvent, TouchesFromEngineInputReachTheUi)
{
    int clicks = 0;
    MakeButton("Button", canvasNode, {0.f, 0.f}, {300.f, 300.f}, &clicks);
    Step();
    engine::input::Input::PointerDown(engine::input::Input::kMousePointer, {540.f, 960.f});
    // The press and the release are stepped separately because the pointer state has to be read
    // while the touch is still held.
    Step();
    EXPECT_TRUE(events().IsPointerOverGameObject(0)) << "gameplay can ignore this touch";
    engine::input::Input::PointerUp(engine::input::Input::kMousePointer, {540.f, 960.f});
    Step();
    EXPECT_EQ(clicks, 1);
    engine::input::Input::PointerDown(engine::input::Input::kMousePointer, {100.f, 100.f});
    Step();
    EXPECT_FALSE(events().IsPointerOverGameObject()) << "a touch on the world";
    engine::input::Input::PointerUp(engine::input::Input::kMousePointer, {100.f, 100.f});
    Step();
}

TEST_F(UikitEvent, HolesInAModalLetOneButtonThrough)
{
    int below = 0, other = 0;
    MakeButton("Target", canvasNode, {0.f, 0.f}, {200.f, 200.f}, &below);
    MakeButton("Other", canvasNode, {0.f, 500.f}, {200.f, 200.f}, &other);
    engine::Node* modal = engine::Node::Create("Modal", canvasNode);
    Rt(modal)->Stretch();
    modal->AddComponent<Image>()->color({0.f, 0.f, 0.f, 0.7f});
    auto* holes = modal->AddComponent<UIHoles>();
    engine::gfx::SpriteHole hole;
    hole.shape = engine::gfx::SpriteHole::Shape::RoundedRect;
    hole.center = {540.f, 960.f};
    // The hole reaches 10 units past the 200-unit Target on each side. Other sits 500 units away,
    // so the modal's image still catches the tap there.
    hole.halfSize = {110.f, 110.f};
    hole.cornerRadius = 30.f;
    holes->holes.push_back(hole);
    EXPECT_TRUE(events().Tap(canvasNode->Find("Target")));
    EXPECT_FALSE(events().Tap(canvasNode->Find("Other"))) << "the modal covers everything else";
    Step();
    EXPECT_EQ(below, 1);

    // Drawing is forced so that Step fills the batch. The modal is the last child of the canvas,
    // so its hole is expected on the last command.
    UiSystem::Get().SetDrawingForced(true);
    Step();
    const auto& cmds = UiSystem::Get().batch().commands();
    ASSERT_FALSE(cmds.empty());
    EXPECT_EQ(cmds.back().holeCount, 1);
    EXPECT_FLOAT_EQ(cmds.back().holes[0].center.y, 960.f);
    UiSystem::Get().SetDrawingForced(false);
}
