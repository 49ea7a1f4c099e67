/*
 * Gives tasks a chainable set of typed setters. Each public template hands back the pointer it
 * received, with its concrete type, so a chain on a sequence or group does not decay to a plain
 * Task. Simple settings are written straight into the task's fields through Set. Directives go
 * through Apply to private functions that take a Task&, so their logic is compiled once and not
 * for each task type. A null task passes through unchanged.
 */
#pragma once
// Builder operations on tasks. Each returns the task it was given, so calls
// nest into a chain. Directives (modal, highlights, hand, holes, caption,
// arrow) apply at once when the task's step is already live, otherwise when
// each step of the task starts; with _autoClear they are cleared when the
// step ends.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "game/tasks/Sequence.h"
#include "game/tasks/TaskGroup.h"
#include "game/tasks/TutorialSettings.h"
#include "game/tasks/UIHolesParameters.h"

namespace Nimbo::Tasking {

// Requires public derivation from Task, which the member pointers in Set and the cast in Apply
// depend on.
template <class T>
concept TaskType = std::derived_from<T, Task>;

// Has static functions only and no state of its own; what a call sets is stored on the task.
class TaskSettingsExtensions {
public:
    // Keeps stepCount in line with taskList: three calls with valid tasks on an empty sequence add
    // 3 to it. If either pointer is null, nothing is added and neither changes. A task passed
    // twice becomes two steps.
    template <TaskType T>
    static std::shared_ptr<Tasking::Sequence> Step(const std::shared_ptr<Tasking::Sequence>& _s, const std::shared_ptr<T>& _t)
    {
        if (_s && _t) {
            _s->taskList.push_back(_t);
            ++_s->stepCount;
        }
        return _s;
    }
    // Unlike Step, leaves stepCount alone, because the group counts its members itself as they
    // start during InitStep.
    template <TaskType T>
    static std::shared_ptr<TaskGroup> Add(const std::shared_ptr<TaskGroup>& _g, const std::shared_ptr<T>& _t)
    {
        if (_g && _t) _g->taskList.push_back(_t);
        return _g;
    }

    // User callbacks: each replaces the previous one.
    template <TaskType T> static std::shared_ptr<T> OnStart(const std::shared_ptr<T>& _t, TaskCallback _action) { return Set(_t, &Task::onStart, std::move(_action)); }
    // These setters write the user's callback fields, not the Internal events that the directives
    // subscribe to, so replacing a user callback does not remove an arrow's or a modal's cleanup.
    template <TaskType T> static std::shared_ptr<T> OnStepEnd(const std::shared_ptr<T>& _t, TaskCallback _action) { return Set(_t, &Task::onStepEnd, std::move(_action)); }
    template <TaskType T> static std::shared_ptr<T> OnComplete(const std::shared_ptr<T>& _t, TaskCallback _action) { return Set(_t, &Task::onComplete, std::move(_action)); }
    template <TaskType T> static std::shared_ptr<T> OnStepComplete(const std::shared_ptr<T>& _t, TaskCallback _action) { return Set(_t, &Task::onStepComplete, std::move(_action)); }
    template <TaskType T> static std::shared_ptr<T> OnCancel(const std::shared_ptr<T>& _t, TaskCallback _action) { return Set(_t, &Task::onCancel, std::move(_action)); }
    template <TaskType T> static std::shared_ptr<T> OnLoopComplete(const std::shared_ptr<T>& _t, TaskCallback _action) { return Set(_t, &Task::onLoopComplete, std::move(_action)); }
    template <TaskType T> static std::shared_ptr<T> OnAlreadyCompleted(const std::shared_ptr<T>& _t, TaskCallback _action) { return Set(_t, &Task::onAlreadyCompleted, std::move(_action)); }

    // The predicate takes effect through a separate flag, so both are set here together; a
    // predicate stored without the flag would be left marked as unused.
    template <TaskType T>
    static std::shared_ptr<T> SetCancel(const std::shared_ptr<T>& _t, TaskPredicate _cancelPredicate)
    {
        if (_t) {
            _t->m_cancelPredicate = std::move(_cancelPredicate);
            _t->useCancelPredicate = true;
        }
        return _t;
    }
    template <TaskType T> static std::shared_ptr<T> SetSkip(const std::shared_ptr<T>& _t, TaskPredicate _skipPredicate) { return Set(_t, &Task::skipPredicate, std::move(_skipPredicate)); }
    // The text is also a key: ContainsDescriptionID searches by it, and a milestone is saved under
    // it. Tasks that share one cannot be told apart there.
    template <TaskType T> static std::shared_ptr<T> SetDescriptionID(const std::shared_ptr<T>& _task, std::string _description) { return Set(_task, &Task::description, std::move(_description)); }
    template <TaskType T> static std::shared_ptr<T> SetLoop(const std::shared_ptr<T>& _seq, bool _isLooping) { return Set(_seq, &Task::isLooping, _isLooping); }
    // Shares realTimeDelay with SetNextStepDelay, so the later call decides for both. After
    // SetDelay(t, 2, true), a call of SetNextStepDelay(t, 1) leaves delay at 2 but sets
    // realTimeDelay back to false.
    template <TaskType T>
    static std::shared_ptr<T> SetDelay(const std::shared_ptr<T>& _t, float _delay, bool _realTime = false)
    {
        if (_t) {
            _t->delay = _delay;
            _t->realTimeDelay = _realTime;
        }
        return _t;
    }
    // Pass the same _realTime as in SetDelay when a task uses both delays, as there is one flag
    // for the two.
    template <TaskType T>
    static std::shared_ptr<T> SetNextStepDelay(const std::shared_ptr<T>& _t, float _delay, bool _realTime = false)
    {
        if (_t) {
            _t->nextStepDelay = _delay;
            _t->realTimeDelay = _realTime;
        }
        return _t;
    }

    // Saved progress
    template <TaskType T> static std::shared_ptr<T> SetCompletePermanent(const std::shared_ptr<T>& _task) { return Apply(_task, [](Task& t) { CompletePermanentOnEnd(t); }); }
    // When _task's step starts (or at once if _sequence is live), saves
    // _sequence's current step under its description.
    template <TaskType T, TaskType S>
    static std::shared_ptr<T> SetMilestone(const std::shared_ptr<T>& _task, const std::shared_ptr<S>& _sequence)
    {
        // Both pointers are needed: the sequence is dereferenced at once to see whether its step
        // is live.
        if (_task && _sequence) MilestoneOnStart(*_task, _sequence);
        return _task;
    }

    // Arrow
    template <TaskType T>
    static std::shared_ptr<T> SetArrow(const std::shared_ptr<T>& _task, engine::Node* _target, engine::Node* _source,
                                       bool _useTargetArrow = true, bool _useSourceArrow = true,
                                       const engine::Template* _overrideArrow = nullptr)
    {
        // Capturing by reference is fine here, because Apply runs the lambda before returning;
        // Arrow copies whatever has to last until the step starts.
        return Apply(_task, [&](Task& t) { Arrow(t, _target, _source, _useTargetArrow, _useSourceArrow, _overrideArrow); });
    }
    // Call the four adjusters after SetArrow. Before it, they log an error and leave the task as
    // it was.
    template <TaskType T> static std::shared_ptr<T> SetArrowTargetOffset(const std::shared_ptr<T>& _task, glm::vec3 _offset) { return Apply(_task, [&](Task& t) { ArrowTargetOffset(t, _offset); }); }
    // A single number, where the target offset is a vector.
    template <TaskType T> static std::shared_ptr<T> SetArrowSourceOffset(const std::shared_ptr<T>& _task, float _offset) { return Apply(_task, [&](Task& t) { ArrowSourceOffset(t, _offset); }); }
    template <TaskType T> static std::shared_ptr<T> SetArrowTargetScale(const std::shared_ptr<T>& _task, float _scale) { return Apply(_task, [&](Task& t) { ArrowTargetScale(t, _scale); }); }
    template <TaskType T> static std::shared_ptr<T> SetArrowSourceScale(const std::shared_ptr<T>& _task, float _scale) { return Apply(_task, [&](Task& t) { ArrowSourceScale(t, _scale); }); }

    // Tutorial overlay
    template <TaskType T>
    static std::shared_ptr<T> SetModal(const std::shared_ptr<T>& _task, bool _blockRaycast, bool _autoClear,
                                       std::optional<float> _alpha = std::nullopt, std::optional<float> _duration = std::nullopt)
    {
        // An empty _alpha or _duration falls back to the overlay's preferences, while a _duration
        // of 0 shows the modal with no fade.
        return Apply(_task, [&](Task& t) { Modal(t, _blockRaycast, _autoClear, _alpha, _duration); });
    }
    // Lets one task clean up what earlier ones left on screen with _autoClear off. The two flags
    // are independent.
    template <TaskType T>
    static std::shared_ptr<T> ClearUIOnEnd(const std::shared_ptr<T>& _task, bool _clearModal, bool _clearUITutorials)
    {
        return Apply(_task, [&](Task& t) { ClearOnEnd(t, _clearModal, _clearUITutorials); });
    }
    // Takes raw node pointers but keeps only weak ones, so a listed node may be destroyed before
    // the step starts.
    template <TaskType T>
    static std::shared_ptr<T> SetHighlightedUIContent(const std::shared_ptr<T>& _task, bool _autoClear,
                                                      const std::vector<engine::Node*>& _contentToHighlight)
    {
        return Apply(_task, [&](Task& t) { Highlight(t, _autoClear, _contentToHighlight); });
    }
    // The null target tells HandFocus to use the screen position.
    template <TaskType T>
    static std::shared_ptr<T> SetHandHotSpot(const std::shared_ptr<T>& _task, glm::vec2 _screenPos, bool _autoClear,
                                             const std::optional<HandFocusSettings>& _overrideSettings = HandFocusSettings::None)
    {
        return Apply(_task, [&](Task& t) { HandFocus(t, _screenPos, nullptr, _autoClear, _overrideSettings); });
    }
    // Follows a node instead of a fixed point. The empty position is only a filler, and if the
    // node is destroyed before the step starts, no hand is shown.
    template <TaskType T>
    static std::shared_ptr<T> SetHandHotSpot(const std::shared_ptr<T>& _task, engine::Node* _target, bool _autoClear,
                                             const std::optional<HandFocusSettings>& _overrideSettings = HandFocusSettings::None)
    {
        return Apply(_task, [&](Task& t) { HandFocus(t, {}, _target, _autoClear, _overrideSettings); });
    }
    // Refused if the task already has a focus hand, and the chain then carries on with the first
    // hand in place.
    template <TaskType T>
    static std::shared_ptr<T> SetHandDrag(const std::shared_ptr<T>& _task, glm::vec2 _fromScreenPos, glm::vec2 _toScreenPos,
                                          bool _autoClear,
                                          const std::optional<HandDragSettings>& _overrideSettings = HandDragSettings::None)
    {
        return Apply(_task, [&](Task& t) { HandDrag(t, _fromScreenPos, _toScreenPos, _autoClear, _overrideSettings); });
    }
    // Needs no SetModal beside it: the holes are cut into a modal that this directive shows
    // itself, with raycasts blocked.
    template <TaskType T>
    static std::shared_ptr<T> SetHighlightedHoles(const std::shared_ptr<T>& _task, std::optional<float> _overrideModalAlpha,
                                                  bool _autoClear, const std::vector<UIHolesParameters>& _holes)
    {
        return Apply(_task, [&](Task& t) { Holes(t, _overrideModalAlpha, _autoClear, _holes); });
    }
    // An empty parameter makes the overlay use BottomTextParameter::Default.
    template <TaskType T>
    static std::shared_ptr<T> SetBottomText(const std::shared_ptr<T>& _task, const std::string& _text, bool _autoClear,
                                            const std::optional<BottomTextParameter>& _overrideParameter = BottomTextParameter::None)
    {
        return Apply(_task, [&](Task& t) { BottomText(t, _text, _autoClear, _overrideParameter); });
    }

private:
    // The field is named by a pointer to a Task member, so one function serves all the simple
    // setters. Forwarding moves callbacks and strings that the setter has moved in, and copies
    // plain values.
    template <class T, class Field, class Value>
    static std::shared_ptr<T> Set(const std::shared_ptr<T>& task, Field Task::*field, Value&& value)
    {
        if (task) (*task).*field = std::forward<Value>(value);
        return task;
    }
    // Calls apply before it returns and does not store it, which is what allows the callers'
    // lambdas to capture by reference.
    template <class T, class F>
    static std::shared_ptr<T> Apply(const std::shared_ptr<T>& task, F&& apply)
    {
        if (task) apply(static_cast<Task&>(*task));
        return task;
    }

    // The functions from here on take a reference and do no null check on the task; Apply or the
    // caller has done it.
    static void CompletePermanentOnEnd(Task& t);
    // The sequence must not be null. It is taken as a plain Task, since only its description, step
    // and live state are read.
    static void MilestoneOnStart(Task& t, const std::shared_ptr<Task>& sequence);
    // A null overrideArrow selects the manager's default arrow. The nodes are kept weakly.
    static void Arrow(Task& t, engine::Node* target, engine::Node* source, bool useTargetArrow, bool useSourceArrow,
                      const engine::Template* overrideArrow);
    static void ArrowTargetOffset(Task& t, glm::vec3 offset);
    static void ArrowSourceOffset(Task& t, float offset);
    static void ArrowTargetScale(Task& t, float scale);
    static void ArrowSourceScale(Task& t, float scale);
    static void Modal(Task& t, bool blockRaycast, bool autoClear, std::optional<float> alpha, std::optional<float> duration);
    static void ClearOnEnd(Task& t, bool clearModal, bool clearUITutorials);
    static void Highlight(Task& t, bool autoClear, const std::vector<engine::Node*>& content);
    // Serves both SetHandHotSpot overloads; target decides which of the two positions is used.
    static void HandFocus(Task& t, glm::vec2 screenPos, engine::Node* target, bool autoClear,
                          const std::optional<HandFocusSettings>& settings);
    static void HandDrag(Task& t, glm::vec2 from, glm::vec2 to, bool autoClear, const std::optional<HandDragSettings>& settings);
    // Here autoClear removes the holes and also hides the modal, whereas in Highlight it leaves
    // the modal alone.
    static void Holes(Task& t, std::optional<float> modalAlpha, bool autoClear, const std::vector<UIHolesParameters>& holes);
    static void BottomText(Task& t, const std::string& text, bool autoClear, const std::optional<BottomTextParameter>& parameter);
};

} // namespace Nimbo::Tasking
