/*
 * Holds the list of running tasks, cancels them together, creates arrows and passes tutorial
 * requests on to the overlay. Tasks are added and removed through private methods open to Task and
 * TaskExtensions, and the other list methods read the result. The overlay methods share one
 * pattern: they check that the overlay is alive and otherwise drop the request, so callers need no
 * check of their own.
 */
#include "game/tasks/TaskManager.h"

#include <algorithm>

#include "game/tasks/ArrowInstance.h"
#include "game/tasks/TaskExtensions.h"
#include "game/tasks/TaskTutorialUI.h"

namespace Nimbo::Tasking {

// Adding a listed task again changes nothing, so it keeps its first place in the start order that
// CancelAll relies on.
void TaskManager::AddTask(const std::shared_ptr<Task>& task)
{
    if (std::find(totalTaskList.begin(), totalTaskList.end(), task) == totalTaskList.end())
        totalTaskList.push_back(task);
}

// Does nothing if the task is not listed. The list holds shared ownership, so this may release the
// last reference to the task.
void TaskManager::RemoveTask(const Task* task)
{
    std::erase_if(totalTaskList, [task](const std::shared_ptr<Task>& t) { return t.get() == task; });
}

// An empty ID matches nothing; otherwise it would match tasks that were given no description.
// Completed tasks still in the list are ignored.
bool TaskManager::ContainsDescriptionID(const std::string& _description) const
{
    if (_description.empty()) return false;
    return std::any_of(totalTaskList.begin(), totalTaskList.end(), [&](const std::shared_ptr<Task>& t) {
        return t->description == _description && !t->isCompleted;
    });
}

int TaskManager::CancelAll()
{
    // Cancelling one task can cancel others (a member cancels its sequence),
    // so each is counted once, when it turns cancelled.
    const std::vector<std::shared_ptr<Task>> running = totalTaskList;
    // Walks a copy, because Cancel may change totalTaskList during the loop. If the list is
    // sequence then member, cancelling the member may take the sequence with it; the check skips
    // the sequence, and the count below still gives 2.
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (std::find(totalTaskList.begin(), totalTaskList.end(), *it) != totalTaskList.end())
            TaskExtensions::Cancel(*it);
    // A task counts only if it is cancelled and has also left the list.
    return static_cast<int>(std::count_if(running.begin(), running.end(), [this](const std::shared_ptr<Task>& t) {
        return t->isCanceled &&
               std::find(totalTaskList.begin(), totalTaskList.end(), t) == totalTaskList.end();
    }));
}

// Returns null when the chosen template is empty or cannot be instantiated. The override, if
// given, wins over m_defaultArrow.
ArrowInstance* TaskManager::CreateArrow(engine::Node* _target, engine::Node* _source, bool _useTargetArrow,
                                        bool _useSourceArrow, const engine::Template* _overrideArrow)
{
    const engine::Template& arrowTemplate = _overrideArrow ? *_overrideArrow : m_defaultArrow;
    if (!arrowTemplate) return nullptr;
    auto* arrow = engine::Instantiate<ArrowInstance>(arrowTemplate, node());
    if (!arrow) return nullptr;
    if (m_debug) {
        // Drops the ended subscriptions first, so the vector does not grow with each arrow created
        // in debug mode.
        std::erase_if(m_borderSubscriptions, [](const engine::Subscription& s) { return !s.active(); });
        m_borderSubscriptions.push_back(arrow->onBorderComputed.Subscribe([this](glm::vec2 size) { OnBorderComputed(size); }));
    }
    // Runs after the subscription above, so a border size reported during Init still reaches
    // OnBorderComputed.
    arrow->Init(_target, _source, _useTargetArrow, _useSourceArrow);
    return arrow;
}

// Empty optionals are passed on as they are; the overlay then fills in its own preferences.
void TaskManager::ShowModal(bool _blockRaycast, std::optional<float> _alpha, std::optional<float> _duration)
{
    if (engine::IsAlive(m_taskTutorialUI)) m_taskTutorialUI->ShowModal(_blockRaycast, _alpha, _duration);
}

void TaskManager::HideModal()
{
    if (engine::IsAlive(m_taskTutorialUI)) m_taskTutorialUI->HideModal();
}

void TaskManager::ClearAllUITutorial()
{
    if (engine::IsAlive(m_taskTutorialUI)) m_taskTutorialUI->Clear();
}

void TaskManager::HighlightContent(const std::vector<engine::Node*>& _contentToHighlight)
{
    if (engine::IsAlive(m_taskTutorialUI)) m_taskTutorialUI->HighlightContent(_contentToHighlight);
}

void TaskManager::ShowHotspotFocus(glm::vec2 _screenPos, const std::optional<HandFocusSettings>& _overrideSettings)
{
    if (engine::IsAlive(m_taskTutorialUI)) m_taskTutorialUI->ShowHotSpotFocus(_screenPos, _overrideSettings);
}

void TaskManager::ShowHotspotFocus(engine::Node* _target, const std::optional<HandFocusSettings>& _overrideSettings)
{
    if (engine::IsAlive(m_taskTutorialUI)) m_taskTutorialUI->ShowHotSpotFocus(_target, _overrideSettings);
}

void TaskManager::ShowHandDrag(glm::vec2 _fromScreenPos, glm::vec2 _toScreenPos,
                               const std::optional<HandDragSettings>& _overrideSettings)
{
    if (engine::IsAlive(m_taskTutorialUI)) m_taskTutorialUI->ShowHandDrag(_fromScreenPos, _toScreenPos, _overrideSettings);
}

void TaskManager::CreateHighlightedHoles(const std::vector<UIHolesParameters>& _holes)
{
    if (engine::IsAlive(m_taskTutorialUI)) m_taskTutorialUI->CreateHighlightedHoles(_holes);
}

void TaskManager::ShowBottomText(const std::string& _text, const std::optional<BottomTextParameter>& _overrideParameter)
{
    if (engine::IsAlive(m_taskTutorialUI)) m_taskTutorialUI->ShowBottomText(_text, _overrideParameter);
}

// Reached from the arrows that CreateArrow subscribed to while m_debug was set.
void TaskManager::OnBorderComputed(glm::vec2 _size)
{
    if (engine::IsAlive(m_taskTutorialUI)) m_taskTutorialUI->OnBorderComputed(_size);
}

} // namespace Nimbo::Tasking
