/*
 * Checks the state of the tutorial overlay and its arrows as time is stepped forward. Some tests
 * drive the overlay directly through ui, while others put directives on a task, start it and end
 * it by invoking its action, which shows that the directives come and go with the step. Animations
 * are sampled at chosen moments, so the StepSeconds calls within a test add up and changing one
 * shifts the checks after it. A time scale of zero shows that an animation runs on real time.
 */
#include <cmath>

#include "OverlayFixture.h"
#include "engine/gfx/Camera.h"
#include "engine/platform/ScreenInfo.h"
#include "game/tasks/ArrowInstance.h"
#include "game/tasks/IndicatorArrow.h"
#include "game/ui/PushButton.h"

namespace taskstest {
namespace {

class TasksOverlay : public OverlayFixture {};

// The parameter is the time scale in force while the hand pulses.
class TasksFocusPulse : public OverlayFixture, public ::testing::WithParamInterface<float> {};

TEST_P(TasksFocusPulse, PulsesBetweenOneAndDefaultScaleEveryHalfSecondOfRealTime)
{
    engine::Time::timeScale(GetParam());
    ui->ShowHotSpotFocus(glm::vec2(300.f, 400.f));
    EXPECT_EQ(handPosition(), glm::vec2(300.f, 400.f));
    EXPECT_FLOAT_EQ(handScale(), 1.f);
    // OutSine halfway: 1 + 0.2 * sin(pi / 4).
    StepSeconds(0.25f);
    EXPECT_NEAR(handScale(), 1.f + 0.2f * std::sin(3.14159265f / 4.f), 0.005f);
    StepSeconds(0.25f);
    EXPECT_NEAR(handScale(), 1.2f, 0.002f);
    StepSeconds(0.5f);
    EXPECT_NEAR(handScale(), 1.f, 0.002f);
    StepSeconds(0.5f);
    EXPECT_NEAR(handScale(), 1.2f, 0.002f);
}

// The same expected numbers must hold at normal speed, at double speed and with game time stopped.
INSTANTIATE_TEST_SUITE_P(TimeScales, TasksFocusPulse, ::testing::Values(1.f, 2.f, 0.f));

TEST_F(TasksOverlay, FocusOnATargetFollowsIt)
{
    engine::Node* button = Element("Buy", {500.f, 300.f});
    Step();
    // The settings ask for a scale of 1.5 over a linear leg of 1 s, so half a second in the scale
    // is 1 + 0.5 * 0.5 = 1.25. The default pulse would already be at its 1.2 peak by then.
    ui->ShowHotSpotFocus(button, HandFocusSettings{1.5f, 1.f, Ease::Linear});
    Step();
    EXPECT_EQ(glm::vec2(engine::ui::Rt(hand())->position()), glm::vec2(500.f, 300.f));
    // The target moves after the focus has begun, so the hand has to read its position again and
    // not keep the one from the call.
    engine::ui::Rt(button)->anchoredPosition({700.f, 350.f});
    StepSeconds(0.5f);
    EXPECT_EQ(glm::vec2(engine::ui::Rt(hand())->position()), glm::vec2(700.f, 350.f));
    EXPECT_NEAR(handScale(), 1.25f, 0.01f) << "the override settings are used";
}

TEST_F(TasksOverlay, DefaultDragCycleLastsOnePointEightSeconds)
{
    const glm::vec2 from(200.f, 500.f), to(800.f, 500.f);
    engine::Time::timeScale(0.f);
    ui->ShowHandDrag(from, to);
    EXPECT_EQ(handPosition(), from);
    EXPECT_FLOAT_EQ(handAlpha(), 0.f);
    StepSeconds(0.3f);
    EXPECT_NEAR(handAlpha(), 1.f, 0.01f);
    EXPECT_NEAR(handPosition().x, from.x, 1.f);
    StepSeconds(0.5f);
    EXPECT_NEAR(handPosition().x, to.x, 1.f);
    EXPECT_NEAR(handScale(), 1.f, 0.01f);
    StepSeconds(0.5f);
    EXPECT_NEAR(handScale(), 1.5f, 0.01f);
    EXPECT_NEAR(handAlpha(), 0.f, 0.01f);
    StepSeconds(0.45f);
    EXPECT_NEAR(handPosition().x, to.x, 1.f) << "waiting out the loop delay";
    StepSeconds(0.1f);
    // At 1.85 s the new cycle is only 0.05 s old, so the hand is still fading in at the start
    // point and has not begun to move.
    EXPECT_LT(handPosition().x, from.x + 1.f) << "a new cycle starts at 1.8 s";
    EXPECT_FLOAT_EQ(handScale(), 1.f);
    EXPECT_LT(handAlpha(), 0.5f);
    StepSeconds(0.25f);
    EXPECT_NEAR(handAlpha(), 1.f, 0.01f);

    ui->Clear();
    EXPECT_EQ(handPosition(), from) << "a killed drag puts the hand back at the start";
    EXPECT_FLOAT_EQ(handAlpha(), 1.f);
    EXPECT_FALSE(hand()->activeSelf());
}

TEST_F(TasksOverlay, ModalFadesInOnRealTimeAndHides)
{
    engine::Time::timeScale(0.f);
    // Two alphas are at work: the modal's own tint takes 0.7 at once, while the canvas group fades
    // from 0 to 1 over 0.4 s. Input is blocked from the call on, before the modal can be seen.
    ui->ShowModal(true, 0.7f, 0.4f);
    EXPECT_TRUE(modalShown());
    EXPECT_TRUE(ui->m_canvasGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(ui->m_modal->color().a, 0.7f);
    EXPECT_FLOAT_EQ(ui->m_canvasGroup->alpha, 0.f);
    StepSeconds(0.4f);
    EXPECT_NEAR(ui->m_canvasGroup->alpha, 1.f, 0.001f);

    // The first argument is whether the modal blocks input, not whether it is shown. With no alpha
    // given, the tint comes from the preferences.
    ui->ShowModal(false);
    EXPECT_FALSE(ui->m_canvasGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(ui->m_modal->color().a, ui->m_preferences.modalAlpha);
    StepSeconds(0.1f);
    // Hidden 0.1 s after being shown again. The group alpha must be 1 straight away and still be 1
    // half a second later, which rules out a tween that goes on writing to it.
    ui->HideModal();
    EXPECT_FALSE(modalShown());
    EXPECT_FLOAT_EQ(ui->m_canvasGroup->alpha, 1.f) << "hiding stops the fade";
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(ui->m_canvasGroup->alpha, 1.f);
}

// Covers both ways of lifting: an element without a canvas gets one for the time of the highlight,
// and an element that has one keeps it with changed sorting.
TEST_F(TasksOverlay, HighlightLiftsElementsAboveTheOverlayUntilCleared)
{
    engine::Node* buy = Element("Buy", {300.f, 300.f});
    engine::Node* own = Element("Own", {600.f, 300.f});
    own->AddComponent<engine::ui::Canvas>()->sortingOrder = 5;
    ui->HighlightContent({buy, own});
    auto* lifted = buy->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, 101);
    EXPECT_GT(lifted->sortingOrder, ui->m_canvas->sortingOrder);
    // The list counts just the canvas added to buy, so its size can't be used as the number of
    // highlighted elements.
    EXPECT_EQ(ui->highlightedCanvasList.size(), 1u) << "an element's own canvas is lifted, not replaced";
    EXPECT_TRUE(own->GetComponent<engine::ui::Canvas>()->overrideSorting);
    EXPECT_EQ(own->GetComponent<engine::ui::Canvas>()->sortingOrder, 101);

    // The added canvas is looked for after a further frame, and must be gone. The element's own
    // canvas must remain, with its sorting order of 5 back in place.
    ui->Clear();
    Step();
    EXPECT_EQ(buy->GetComponent<engine::ui::Canvas>(), nullptr);
    ASSERT_NE(own->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_FALSE(own->GetComponent<engine::ui::Canvas>()->overrideSorting);
    EXPECT_EQ(own->GetComponent<engine::ui::Canvas>()->sortingOrder, 5);
}

// A button with a canvas of its own comes above a blocking modal while
// highlighted, so the step waiting for its tap can end; Clear gives the
// canvas back its settings.
TEST_F(TasksOverlay, HighlightLiftsAnElementThroughItsOwnCanvas)
{
    // Holds the canvas settings before the highlight, which are compared again after the step. The
    // last case starts with receivesEvents off, so changing the sorting alone is not all that the
    // highlight has to undo.
    struct Case {
        const char* name;
        bool overrideSorting;
        int sortingOrder;
        bool receivesEvents;
    };
    const Case cases[] = {
        {"nested canvas", false, 5, true},
        {"canvas sorted below the overlay", true, -3, true},
        {"canvas without its own raycaster", false, 0, false},
    };
    auto& events = engine::ui::UiSystem::Get().events();
    // The modal stays up and blocking for all the cases. A fade time of 0 leaves no animation
    // running between them.
    ui->ShowModal(true, std::nullopt, 0.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* power = Element(c.name, {300.f, 300.f});
        auto* own = power->AddComponent<engine::ui::Canvas>();
        own->overrideSorting = c.overrideSorting;
        own->sortingOrder = c.sortingOrder;
        own->receivesEvents = c.receivesEvents;
        Step();
        // This tap has to fail first, otherwise the successful one below would not show that the
        // highlight made the difference.
        EXPECT_FALSE(events.Tap(power)) << "under the modal";

        auto* button = power->AddComponent<Nimbo::UI::PushButton>();
        // The button itself is what the step waits for, so a tap that reaches it completes the
        // step. Nothing here calls Clear: the end of the step must take the highlight off.
        auto step = TS::SetHighlightedUIContent(NimboTask::CreateTask(*button), true, {power});
        TE::Start(step);
        Step();
        ASSERT_TRUE(events.Tap(power)) << "lifted above the modal";
        Step();
        EXPECT_TRUE(step->isCompleted) << "the tap ends the step";

        // Comparing the pointer shows that the canvas was kept, where a removed and recreated one
        // could carry equal settings.
        EXPECT_EQ(power->GetComponent<engine::ui::Canvas>(), own) << "its own canvas stays";
        EXPECT_EQ(own->overrideSorting, c.overrideSorting);
        EXPECT_EQ(own->sortingOrder, c.sortingOrder);
        EXPECT_EQ(own->receivesEvents, c.receivesEvents);
        EXPECT_FALSE(events.Tap(power)) << "back under the modal";
        // The elements of all cases sit at the same point, so a finished one is switched off to
        // keep it out of the way of the next case's taps.
        power->SetActive(false);
    }
}

TEST_F(TasksOverlay, HighlightedElementTakesInputThroughABlockingModal)
{
    engine::Node* buy = Element("Buy", {300.f, 300.f});
    engine::Node* other = Element("Other", {700.f, 300.f});
    ui->ShowModal(true, std::nullopt, 0.f);
    ui->HighlightContent({buy});
    Step();
    auto& events = engine::ui::UiSystem::Get().events();
    EXPECT_TRUE(events.Tap(buy));
    EXPECT_FALSE(events.Tap(other));
    // The raycast at the other element's position ends on the modal, which shows that the modal is
    // what stopped the tap.
    EXPECT_EQ(events.RaycastTop({700.f, 300.f}), ui->m_modal);

    // Showing the modal again with blocking off changes the one already on screen; no hide is
    // needed in between.
    ui->ShowModal(false, std::nullopt, 0.f);
    Step();
    EXPECT_TRUE(events.Tap(other)) << "a modal that does not block lets taps through";
}

// The canvas is added at once, but its sorting override stays off while the element is inactive.
// The two frames show that waiting alone does not lift it; the first frame after activation does.
TEST_F(TasksOverlay, HighlightOfAnInactiveElementWaitsUntilItShows)
{
    engine::Node* power = Element("Power", {300.f, 300.f});
    power->SetActive(false);
    ui->HighlightContent({power});
    Step(2);
    auto* canvas = power->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->overrideSorting);
    power->SetActive(true);
    Step();
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 101);
}

TEST_F(TasksOverlay, CaptionBlinksFromTheBlinkPreset)
{
    // A copy of the preset, so changing the height and font size here leaves the shared Blink
    // values as they were.
    BottomTextParameter blink = BottomTextParameter::Blink;
    blink.height = 1250.f;
    blink.fontSize = 75.f;
    engine::Time::timeScale(0.f);
    ui->ShowBottomText("TAP ANYWHERE TO SHOOT FASTER", blink);
    EXPECT_TRUE(captionShown());
    EXPECT_EQ(ui->m_bottomText->text(), "TAP ANYWHERE TO SHOOT FASTER");
    EXPECT_FLOAT_EQ(ui->m_bottomText->fontSize(), 75.f);
    EXPECT_FLOAT_EQ(engine::ui::Rt(ui->m_bottomText->node())->anchoredPosition().y, 1250.f);
    EXPECT_FLOAT_EQ(ui->m_bottomText->color().a, 1.f);
    // The blink fades out over 0.5 s and back in over the next 0.5 s, with the time scale at 0.
    StepSeconds(0.5f);
    EXPECT_NEAR(ui->m_bottomText->color().a, 0.f, 0.01f);
    StepSeconds(0.5f);
    EXPECT_NEAR(ui->m_bottomText->color().a, 1.f, 0.01f);

    // A new caption replaces the blinking one and takes the default size and height. After 0.3 s a
    // blink left running would have lowered the alpha, so a value of 1 shows that the old
    // animation was stopped.
    ui->ShowBottomText("STEADY");
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ui->m_bottomText->color().a, 1.f) << "the default caption does not blink";
    EXPECT_FLOAT_EQ(ui->m_bottomText->fontSize(), 100.f);
    EXPECT_FLOAT_EQ(engine::ui::Rt(ui->m_bottomText->node())->anchoredPosition().y, 300.f);
}

TEST_F(TasksOverlay, HolesAreCutIntoTheModal)
{
    // The holes are made before the modal is shown with its tint, yet their rims must end up with
    // the same 0.8 alpha. The order of the two calls must not matter.
    ui->CreateHighlightedHoles({UIHolesParameters(glm::vec2(300.f, 400.f), 200.f, 4.f),
                                UIHolesParameters(glm::vec2(800.f, 1500.f), 300.f, 4.f)});
    ui->ShowModal(true, 0.8f, 0.f);
    Step(2);
    ASSERT_EQ(ui->highlightHolesList.size(), 2u);
    Hole* first = ui->highlightHolesList[0].get();
    EXPECT_EQ(engine::ui::Rt(first->node())->sizeDelta(), glm::vec2(200.f));
    // The image's pixelsPerUnit includes the multiplier, so dividing it out gives the base value.
    const float ppu = first->image->pixelsPerUnit() / first->image->pixelsPerUnitMultiplier();
    EXPECT_FLOAT_EQ(first->image->pixelsPerUnitMultiplier(), 4.f * (1.f / first->image->sprite()->size().x) / (200.f * ppu));
    EXPECT_FLOAT_EQ(first->image->color().a, 0.8f) << "the rim continues the modal's tint";

    // Cuts are relative to the screen centre: (300, 400) - (540, 960) gives (-240, -560). A hole
    // size of 300 is a full width, so the half size is 150.
    const std::vector<ModalCut> cuts = ui->m_modal->cuts();
    ASSERT_EQ(cuts.size(), 2u);
    // Modal-local units: the modal's pivot is the screen centre.
    EXPECT_NEAR(cuts[0].center.x, 300.f - 540.f, 0.01f);
    EXPECT_NEAR(cuts[0].center.y, 400.f - 960.f, 0.01f);
    EXPECT_NEAR(cuts[1].halfSize.x, 150.f, 0.01f);

    // No modal triangle covers a hole's centre; the space between them is dark.
    auto covered = [&](glm::vec2 p) {
        // The mesh is fetched on each call, so the same lambda can be used after Clear to look at
        // the rebuilt mesh.
        const auto& mesh = ui->m_modal->mesh();
        const auto& v = mesh.vertices();
        const auto& idx = mesh.indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const glm::vec2 a(v[idx[i]].position), b(v[idx[i + 1]].position), c(v[idx[i + 2]].position);
            // The sign tells on which side of the edge from p0 to p1 the point q lies, and zero
            // means on its line.
            auto side = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 q) { return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x); };
            const float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
            // A point is inside when it lies on the same side of all three edges. Both signs are
            // accepted, so the winding of the triangles doesn't matter.
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
        }
        return false;
    };
    EXPECT_FALSE(covered(cuts[0].center));
    EXPECT_FALSE(covered(cuts[1].center));
    // The half size is 150, so 140 to the right of the centre is still open and 160 is modal
    // again.
    EXPECT_FALSE(covered(cuts[1].center + glm::vec2(140.f, 0.f)));
    EXPECT_TRUE(covered(cuts[1].center + glm::vec2(160.f, 0.f)));
    EXPECT_TRUE(covered({0.f, 0.f}));

    ui->Clear();
    Step();
    EXPECT_TRUE(ui->m_modal->cuts().empty());
    // The old centre is covered again, so the mesh itself was rebuilt and not just the list of
    // cuts emptied.
    EXPECT_TRUE(covered(cuts[0].center));
    EXPECT_TRUE(modalShown()) << "clearing leaves the modal";
}

TEST_F(TasksOverlay, HoleFollowsAWorldTarget)
{
    // The screen is given the size of the 1080 x 1920 canvas reference, so that screen points can
    // be compared with canvas positions without scaling.
    engine::platform::Screen::SetSize(1080, 1920);
    engine::Node* cameraNode = engine::Node::Create("Camera");
    cameraNode->tag = "MainCamera";
    cameraNode->SetPosition({0.f, 0.f, -10.f});
    auto* camera = cameraNode->AddComponent<engine::gfx::Camera>();
    engine::Node* target = engine::Node::Create("Turret");
    // The edge is a child of the target, so it moves along with it. Its distance from the target
    // on screen sets the radius of the hole.
    engine::Node* edge = engine::Node::Create("Edge", target);
    edge->SetLocalPosition({1.f, 0.f, 0.f});

    ui->CreateHighlightedHoles({UIHolesParameters(target, edge, 20.f, 2.f)});
    Step();
    Hole* hole = ui->highlightHolesList[0].get();
    const glm::vec3 c = camera->WorldToScreenPoint(target->position());
    const float r = glm::length(camera->WorldToScreenPoint(edge->position()) - c);
    EXPECT_NEAR(engine::ui::Rt(hole->node())->anchoredPosition().x, c.x, 0.01f);
    // The 20 is padding added to the radius before doubling. With a radius of 80 on screen, for
    // example, the hole would be 2 * (20 + 80) = 200 wide.
    const float size = 2.f * (20.f + r);
    EXPECT_NEAR(engine::ui::Rt(hole->node())->sizeDelta().x, size, 0.01f);
    const float ppu = hole->image->pixelsPerUnit() / hole->image->pixelsPerUnitMultiplier();
    EXPECT_NEAR(hole->image->pixelsPerUnitMultiplier(), 2.f * 512.f / (size * ppu), 1e-5f);

    target->SetPosition({2.f, 1.f, 0.f});
    Step();
    const glm::vec3 moved = camera->WorldToScreenPoint(target->position());
    EXPECT_NEAR(engine::ui::Rt(hole->node())->anchoredPosition().y, moved.y, 0.01f);
    engine::platform::Screen::SetSize(540, 960);
}

// Clear removes the hand and the caption but leaves the modal, which needs HideModal or a step
// that clears it automatically. The two tasks below differ in that flag, the third argument of
// SetModal.
TEST_F(TasksOverlay, ClearKeepsTheModalAndAnAutoClearedModalHidesAtStepEnd)
{
    ui->ShowModal(true);
    ui->ShowHotSpotFocus(glm::vec2(10.f, 10.f));
    ui->ShowBottomText("HELLO");
    ui->Clear();
    EXPECT_TRUE(modalShown());
    EXPECT_FALSE(hand()->activeSelf());
    EXPECT_FALSE(captionShown());
    ui->HideModal();

    TaskableAction click;
    engine::Node* buy = Element("Buy", {300.f, 300.f});
    auto kept = NimboTask::CreateTask(click);
    TS::SetModal(kept, true, false, 0.7f);
    TS::SetBottomText(kept, "BUY A TURRET", true);
    TE::Start(kept);
    EXPECT_TRUE(modalShown());
    EXPECT_TRUE(captionShown());
    // The directives are cleared inside Invoke: the checks follow with no frame in between.
    click.Invoke();
    EXPECT_FALSE(captionShown());
    EXPECT_TRUE(modalShown()) << "without auto clear the modal stays";
    ui->HideModal();

    // The same action can serve both tasks because the first has already completed when this one
    // starts.
    auto cleared = NimboTask::CreateTask(click);
    TS::SetModal(cleared, true, true, 0.7f);
    TS::SetHighlightedUIContent(cleared, true, {buy});
    TE::Start(cleared);
    EXPECT_TRUE(modalShown());
    EXPECT_EQ(ui->highlightedCanvasList.size(), 1u);
    click.Invoke();
    EXPECT_FALSE(modalShown());
    EXPECT_TRUE(ui->highlightedCanvasList.empty());
}

// No SetModal is used here: the holes directive brings up a blocking modal with the given alpha of
// 0.5, and the end of the step takes away both.
TEST_F(TasksOverlay, HolesDirectiveShowsTheModalAndClearsBoth)
{
    TaskableAction done;
    auto task = NimboTask::CreateTask(done);
    TS::SetHighlightedHoles(task, 0.5f, true, {UIHolesParameters(glm::vec2(500.f, 500.f), 150.f, 3.f)});
    TE::Start(task);
    Step();
    EXPECT_TRUE(modalShown());
    EXPECT_TRUE(ui->m_canvasGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(ui->m_modal->color().a, 0.5f);
    EXPECT_EQ(ui->highlightHolesList.size(), 1u);
    done.Invoke();
    EXPECT_FALSE(modalShown());
    EXPECT_TRUE(ui->highlightHolesList.empty());
}

TEST_F(TasksOverlay, SkippedStepShowsNoDirectiveAndCancelClearsTheLiveOnes)
{
    auto seq = NimboTask::Sequence();
    // The condition is false for good, so this step can't complete by itself. The sequence gets
    // past it through the skip predicate alone.
    auto skipped = TS::SetSkip(NimboTask::CreateTask([] { return false; }), [] { return true; });
    TS::SetModal(skipped, true, true);
    TS::SetBottomText(skipped, "NEVER SHOWN", true);
    TaskableAction click;
    auto live = NimboTask::CreateTask(click);
    TS::SetHandHotSpot(live, glm::vec2(100.f, 100.f), true);
    TS::SetBottomText(live, "TAP", true);
    TS::Step(TS::Step(seq, skipped), live);
    TE::Start(seq);
    // Checked before the first frame as well, so that the skipped step's modal and caption don't
    // appear even briefly.
    EXPECT_FALSE(modalShown());
    EXPECT_FALSE(captionShown());
    Step();
    EXPECT_TRUE(hand()->activeSelf());
    EXPECT_EQ(ui->m_bottomText->text(), "TAP");

    // Cancelling the sequence must also clean up the step that is live at that moment, although
    // its action was never invoked.
    TE::Cancel(seq);
    EXPECT_FALSE(hand()->activeSelf());
    EXPECT_FALSE(captionShown());
}

TEST_F(TasksOverlay, RefusedFocusLeavesTheDragHandAlone)
{
    TaskableAction merge;
    auto task = NimboTask::CreateTask(merge);
    // The first hand mode set on a task wins. A later call for another mode is logged and dropped,
    // so the order of these two calls decides what is shown.
    TS::SetHandDrag(task, {100.f, 100.f}, {500.f, 100.f}, true);
    // The capture is created before the refused call so that it receives the message.
    engine::LogCapture capture;
    TS::SetHandHotSpot(task, glm::vec2(900.f, 900.f), true);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "This Task already use a hand of a different mode - Drag"));
    TE::Start(task);
    EXPECT_EQ(handPosition(), glm::vec2(100.f, 100.f));
    // At 0.25 s the drag is still within its 0.3 s fade in, so the hand is at its start with a
    // scale of 1. A focus pulse would have brought the scale to about 1.14 by now.
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(handScale(), 1.f) << "no focus pulse";
    EXPECT_EQ(handPosition(), glm::vec2(100.f, 100.f));
    EXPECT_GT(handAlpha(), 0.5f) << "the drag is fading in";
}

// Arrows: a camera at z = -10 looking at the origin, a target in view.
class TasksArrows : public TaskFixture {
protected:
    void SetUp() override
    {
        TaskFixture::SetUp();
        engine::Node* cameraNode = engine::Node::Create("Camera");
        cameraNode->tag = "MainCamera";
        cameraNode->SetPosition({0.f, 0.f, -10.f});
        camera = cameraNode->AddComponent<engine::gfx::Camera>();
        target = engine::Node::Create("Target");
        source = engine::Node::Create("Player");
        source->SetPosition({0.f, -2.f, 0.f});
        // The default arrow is built in code. An instance carries two further templates: one for
        // the arrow at the target and one for the arrow around the source.
        manager->m_defaultArrow = engine::Template("Arrow", [](engine::Node& root) {
            auto* arrow = root.AddComponent<ArrowInstance>();
            arrow->m_targetArrowTemplate = Model<PointingDownArrow>("Pointing");
            arrow->m_sourceArrowTemplate = Model<AroundPlayerArrow>("Around");
        });
    }

    // Puts the arrow component on the root and its model on a child node, so that a test can read
    // the model's scale and offset apart from the root's position.
    template <class T>
    static engine::Template Model(const char* name)
    {
        return engine::Template(name, [](engine::Node& root) {
            root.AddComponent<T>()->m_model = engine::Node::Create("Model", &root);
        });
    }

    // The arrows show and hide by scaling the model, so 0 means hidden. Reading x is enough for
    // that.
    static float Scale(IndicatorArrow* arrow) { return arrow->m_model->localScale().x; }

    engine::gfx::Camera* camera = nullptr;
    engine::Node* target = nullptr;
    engine::Node* source = nullptr;
};

TEST_F(TasksArrows, ArrowsSwitchWhenTheTargetLeavesTheScreenAndComesBack)
{
    // With game time stopped, the switch between the arrows has to run on real time.
    engine::Time::timeScale(0.f);
    ArrowInstance* arrow = manager->CreateArrow(target, source, true, true, nullptr);
    ASSERT_NE(arrow, nullptr);
    StepSeconds(0.25f);
    EXPECT_NEAR(Scale(arrow->targetArrow()), 1.f, 0.001f);
    EXPECT_FLOAT_EQ(Scale(arrow->sourceArrow()), 0.f);
    EXPECT_FALSE(arrow->IsOffScreen());
    EXPECT_EQ(arrow->targetArrow()->node()->position(), target->position());

    target->SetPosition({40.f, 0.f, 0.f});
    Step();
    EXPECT_TRUE(arrow->IsOffScreen());
    // At 0.1 s into the switch both arrows are partway, so they change over together and not one
    // after the other. By 0.25 s the change is complete.
    StepSeconds(0.1f);
    EXPECT_GT(Scale(arrow->targetArrow()), 0.05f);
    EXPECT_LT(Scale(arrow->sourceArrow()), 0.95f);
    StepSeconds(0.15f);
    EXPECT_NEAR(Scale(arrow->targetArrow()), 0.f, 0.001f);
    EXPECT_NEAR(Scale(arrow->sourceArrow()), 1.f, 0.001f);
    // The around arrow stays on the player and turns towards the target.
    EXPECT_EQ(arrow->sourceArrow()->node()->position(), source->position());
    // From the player at (0, -2, 0) to the target at (40, 0, 0) the direction's x is 40 / 40.05,
    // about 0.999, so the height difference stays within the tolerance.
    EXPECT_NEAR(arrow->sourceArrow()->node()->forward().x, 1.f, 0.01f);
    // The model sits 1.5 in front of the root, so turning the root carries it around the player.
    EXPECT_NEAR(arrow->sourceArrow()->m_model->localPosition().z, 1.5f, 1e-5f);

    target->SetPosition({0.f, 0.f, 0.f});
    StepSeconds(0.3f);
    EXPECT_FALSE(arrow->IsOffScreen());
    EXPECT_NEAR(Scale(arrow->targetArrow()), 1.f, 0.001f);
    EXPECT_NEAR(Scale(arrow->sourceArrow()), 0.f, 0.001f);
}

TEST_F(TasksArrows, TaskArrowLivesFromStepStartToStepEndPlusItsHideTime)
{
    manager->m_debug = true;
    TaskableAction done;
    auto task = NimboTask::CreateTask(done);
    // The last two flags turn the target arrow on and the source arrow off.
    TS::SetArrow(task, target, source, true, false);
    TS::SetArrowTargetOffset(task, glm::vec3(0.f, 2.f, 0.f));
    TS::SetArrowTargetScale(task, 2.f);
    TE::Start(task);
    ArrowInstance* arrow = task->arrow.get();
    ASSERT_NE(arrow, nullptr);
    // A weak reference, because the node is destroyed during the test and is asked about
    // afterwards.
    engine::Weak<engine::Node> arrowNode(arrow->node());
    int borders = 0;
    auto subscription = arrow->onBorderComputed.Subscribe([&borders](glm::vec2) { ++borders; });
    StepSeconds(0.25f);
    EXPECT_NEAR(Scale(arrow->targetArrow()), 2.f, 0.001f);
    // The target has not been moved from the origin, so the arrow's position equals the offset.
    EXPECT_EQ(arrow->targetArrow()->node()->position(), glm::vec3(0.f, 2.f, 0.f));
    EXPECT_GT(borders, 0);

    target->SetPosition({40.f, 0.f, 0.f});
    StepSeconds(0.3f);
    EXPECT_NEAR(Scale(arrow->targetArrow()), 2.f, 0.001f) << "without the source arrow nothing switches";

    done.Invoke();
    // The task lets go of its arrow at once, but the node lives on while the arrow shrinks. It is
    // still there after 0.2 s and gone by 0.3 s.
    EXPECT_FALSE(task->arrow);
    StepSeconds(0.2f);
    EXPECT_TRUE(arrowNode);
    StepSeconds(0.1f);
    EXPECT_FALSE(arrowNode) << "removed once hidden";
}

} // namespace
} // namespace taskstest
