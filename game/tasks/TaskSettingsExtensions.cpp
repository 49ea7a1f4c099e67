/*
 * Turns builder calls into callbacks on a task's internal step events. Most directives go through
 * WhenStepStarts, which applies them now or at step start, and add their cleanup to the step end
 * event. The callbacks look up the manager when they run and do nothing without one. Nodes and
 * sequences are held weakly, because they may be gone by the time the step starts. Flags on the
 * task (useArrow, handMode, useUITutorial) keep directives from clashing or being cleaned up
 * twice.
 */
#include "game/tasks/TaskSettingsExtensions.h"

#include "engine/core/Error.h"
#include "game/tasks/ArrowInstance.h"
#include "game/tasks/TaskExtensions.h"
#include "game/tasks/TaskManager.h"

namespace Nimbo::Tasking {

namespace {

TaskManager* Manager() { return TaskManager::Instance(); }

// On a live step the directive runs once, right now, and is not subscribed, so later steps of the
// task do not repeat it.
void WhenStepStarts(Task& t, const TaskCallback& apply)
{
    if (t.isHandled) apply();
    else t.onStepStartInternal += apply;
}

// The flag lets several directives on one task share a single cleanup: a highlight plus a bottom
// text, both with autoClear, add one handler, not two.
void ClearTutorialUIOnceAtEnd(Task& t)
{
    if (t.useUITutorial) return;
    t.useUITutorial = true;
    t.onStepEndInternal += [] {
        if (TaskManager* m = Manager()) m->ClearAllUITutorial();
    };
}

void HideModalAtEnd(Task& t)
{
    t.onStepEndInternal += [] {
        if (TaskManager* m = Manager()) m->HideModal();
    };
}

// A hand of the other mode is already set: the directive is refused.
bool RefuseHand(const Task& t, HandMode wanted)
{
    // The same mode may be set again; only a change from focus to drag, or back, is refused.
    if (t.handMode == HandMode::None || t.handMode == wanted) return false;
    engine::Log::Info(std::string("This Task already use a hand of a different mode - ") + HandModeName(t.handMode));
    return true;
}

// Returns true when the caller must stop, which is the case until Arrow has been called on the
// task.
bool RefuseArrowAdjustment(const Task& t)
{
    if (t.useArrow) return false;
    engine::Log::Error("This Task Doesn't use arrow yet");
    return true;
}

} // namespace

// Takes a shared pointer from the task itself, so the task stays alive while CompletePermanent
// runs.
void TaskSettingsExtensions::CompletePermanentOnEnd(Task& t)
{
    t.onCompleteInternal += [&t] {
        if (auto self = t.weak_from_this().lock()) TaskExtensions::CompletePermanent(self);
    };
}

void TaskSettingsExtensions::MilestoneOnStart(Task& t, const std::shared_ptr<Task>& sequence)
{
    // The sequence owns its tasks through taskList, so a shared pointer stored in a task's
    // callback would form a cycle and neither would be freed. Description and step are read when
    // the callback runs, not when it is set up.
    TaskCallback save = [weak = std::weak_ptr<Task>(sequence)] {
        auto s = weak.lock();
        if (s && Task::onMilestoneSet) Task::onMilestoneSet(s->description, s->currentStepCount);
    };
    if (sequence->isHandled) save();
    else t.onStepStartInternal += save;
}

void TaskSettingsExtensions::Arrow(Task& t, engine::Node* target, engine::Node* source, bool useTargetArrow,
                                   bool useSourceArrow, const engine::Template* overrideArrow)
{
    // One arrow per task: t.arrow has room for a single one, and a second would replace the first
    // without destroying it.
    ENGINE_FAIL_IF(t.useArrow, "An arrow definition already exist for this task");
    t.useArrow = true;
    // The template is copied because the caller's pointer need not outlive this call, while the
    // step may start much later.
    std::optional<engine::Template> arrowTemplate;
    if (overrideArrow) arrowTemplate = *overrideArrow;
    engine::Weak<engine::Node> weakTarget(target);
    engine::Weak<engine::Node> weakSource(source);
    WhenStepStarts(t, [&t, weakTarget, weakSource, useTargetArrow, useSourceArrow, arrowTemplate] {
        if (TaskManager* m = Manager())
            t.arrow = m->CreateArrow(weakTarget.get(), weakSource.get(), useTargetArrow, useSourceArrow,
                                     arrowTemplate ? &*arrowTemplate : nullptr);
    });
    // Each step creates its own arrow, so the old one is destroyed here and the reference cleared
    // before the next step.
    t.onStepEndInternal += [&t] {
        if (ArrowInstance* a = t.arrow.get()) a->Destroy();
        t.arrow.reset();
    };
}

void TaskSettingsExtensions::ArrowTargetOffset(Task& t, glm::vec3 offset)
{
    if (RefuseArrowAdjustment(t)) return;
    // The arrow is looked up inside the callback, since it does not exist until the step starts
    // and is a new one at each step.
    WhenStepStarts(t, [&t, offset] {
        if (ArrowInstance* a = t.arrow.get()) a->SetTargetOffset(offset);
    });
}

void TaskSettingsExtensions::ArrowSourceOffset(Task& t, float offset)
{
    if (RefuseArrowAdjustment(t)) return;
    WhenStepStarts(t, [&t, offset] {
        if (ArrowInstance* a = t.arrow.get()) a->SetSourceOffset(offset);
    });
}

void TaskSettingsExtensions::ArrowTargetScale(Task& t, float scale)
{
    if (RefuseArrowAdjustment(t)) return;
    WhenStepStarts(t, [&t, scale] {
        if (ArrowInstance* a = t.arrow.get()) a->SetTargetArrowScale(scale);
    });
}

void TaskSettingsExtensions::ArrowSourceScale(Task& t, float scale)
{
    if (RefuseArrowAdjustment(t)) return;
    WhenStepStarts(t, [&t, scale] {
        if (ArrowInstance* a = t.arrow.get()) a->SetSourceArrowScale(scale);
    });
}

// Without autoClear the modal stays up after the step, until something else hides it, such as
// ClearOnEnd on a later task.
void TaskSettingsExtensions::Modal(Task& t, bool blockRaycast, bool autoClear, std::optional<float> alpha,
                                   std::optional<float> duration)
{
    WhenStepStarts(t, [blockRaycast, alpha, duration] {
        if (TaskManager* m = Manager()) m->ShowModal(blockRaycast, alpha, duration);
    });
    if (autoClear) HideModalAtEnd(t);
}

// Added to the step end whatever the autoClear choices of the other directives were.
void TaskSettingsExtensions::ClearOnEnd(Task& t, bool clearModal, bool clearUITutorials)
{
    t.onStepEndInternal += [clearModal, clearUITutorials] {
        TaskManager* m = Manager();
        if (!m) return;
        if (clearModal) m->HideModal();
        if (clearUITutorials) m->ClearAllUITutorial();
    };
}

void TaskSettingsExtensions::Highlight(Task& t, bool autoClear, const std::vector<engine::Node*>& content)
{
    std::vector<engine::Weak<engine::Node>> elements(content.begin(), content.end());
    WhenStepStarts(t, [elements] {
        TaskManager* m = Manager();
        if (!m) return;
        // Nodes destroyed since the directive was set are left out, so the overlay receives only
        // live ones.
        std::vector<engine::Node*> alive;
        for (const auto& element : elements)
            if (engine::Node* n = element.get()) alive.push_back(n);
        m->HighlightContent(alive);
    });
    if (autoClear) ClearTutorialUIOnceAtEnd(t);
}

void TaskSettingsExtensions::HandFocus(Task& t, glm::vec2 screenPos, engine::Node* target, bool autoClear,
                                       const std::optional<HandFocusSettings>& settings)
{
    if (RefuseHand(t, HandMode::Focus)) return;
    t.handMode = HandMode::Focus;
    // Remembered apart from the weak pointer, which reads as null once the node is destroyed.
    // Without it, a lost target would look like a screen position request and put the hand at the
    // unused screenPos.
    const bool onTarget = target != nullptr;
    engine::Weak<engine::Node> weakTarget(target);
    WhenStepStarts(t, [screenPos, onTarget, weakTarget, settings] {
        TaskManager* m = Manager();
        if (!m) return;
        if (!onTarget) m->ShowHotspotFocus(screenPos, settings);
        else if (engine::Node* n = weakTarget.get()) m->ShowHotspotFocus(n, settings);
    });
    if (autoClear) ClearTutorialUIOnceAtEnd(t);
}

// Marks the task as using a drag hand even before the step starts, so a later HandFocus on it is
// refused.
void TaskSettingsExtensions::HandDrag(Task& t, glm::vec2 from, glm::vec2 to, bool autoClear,
                                      const std::optional<HandDragSettings>& settings)
{
    if (RefuseHand(t, HandMode::Drag)) return;
    t.handMode = HandMode::Drag;
    WhenStepStarts(t, [from, to, settings] {
        if (TaskManager* m = Manager()) m->ShowHandDrag(from, to, settings);
    });
    if (autoClear) ClearTutorialUIOnceAtEnd(t);
}

void TaskSettingsExtensions::Holes(Task& t, std::optional<float> modalAlpha, bool autoClear,
                                   const std::vector<UIHolesParameters>& holes)
{
    WhenStepStarts(t, [modalAlpha, holes] {
        TaskManager* m = Manager();
        if (!m) return;
        // The modal comes first because creating the holes copies its colour to their rims; the
        // other way round they would take the previous tint until the next refresh.
        m->ShowModal(true, modalAlpha);
        m->CreateHighlightedHoles(holes);
    });
    if (!autoClear) return;
    // The holes belong to the tutorial UI: its first clear takes them, and
    // the modal they are cut into is hidden at every step end.
    ClearTutorialUIOnceAtEnd(t);
    HideModalAtEnd(t);
}

// Text and parameter are copied into the callback, so the caller's strings may go out of scope
// before the step starts.
void TaskSettingsExtensions::BottomText(Task& t, const std::string& text, bool autoClear,
                                        const std::optional<BottomTextParameter>& parameter)
{
    WhenStepStarts(t, [text, parameter] {
        if (TaskManager* m = Manager()) m->ShowBottomText(text, parameter);
    });
    if (autoClear) ClearTutorialUIOnceAtEnd(t);
}

} // namespace Nimbo::Tasking
