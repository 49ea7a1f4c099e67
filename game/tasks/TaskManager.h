#pragma once
// TaskManager: the scene's one task manager. It keeps the running tasks in
// start order, runs every routine of the task library and forwards the
// tutorial directives to the overlay.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Core.h"
#include "game/common/Singleton.h"
#include "game/tasks/Task.h"
#include "game/tasks/TutorialSettings.h"
#include "game/tasks/UIHolesParameters.h"

namespace Nimbo::Tasking {

class ArrowInstance;
class TaskTutorialUI;

class TaskManager : public Singleton<TaskManager> {
public:
    // Authored
    engine::Template m_defaultArrow;
    TaskTutorialUI* m_taskTutorialUI = nullptr;
    bool m_debug = false;

    // Running tasks, in start order.
    std::vector<std::shared_ptr<Task>> totalTaskList;

    // Cancels every running task, last started first; returns how many were cancelled.
    int CancelAll();
    bool ContainsDescriptionID(const std::string& _description) const;

    ArrowInstance* CreateArrow(engine::Node* _target, engine::Node* _source, bool _useTargetArrow,
                               bool _useSourceArrow, const engine::Template* _overrideArrow);

    void ShowModal(bool _blockRaycast, std::optional<float> _alpha = std::nullopt,
                   std::optional<float> _duration = std::nullopt);
    void HideModal();
    void ClearAllUITutorial();
    void HighlightContent(const std::vector<engine::Node*>& _contentToHighlight);
    void ShowHotspotFocus(glm::vec2 _screenPos, const std::optional<HandFocusSettings>& _overrideSettings = HandFocusSettings::None);
    void ShowHotspotFocus(engine::Node* _target, const std::optional<HandFocusSettings>& _overrideSettings = HandFocusSettings::None);
    void ShowHandDrag(glm::vec2 _fromScreenPos, glm::vec2 _toScreenPos,
                      const std::optional<HandDragSettings>& _overrideSettings = HandDragSettings::None);
    void CreateHighlightedHoles(const std::vector<UIHolesParameters>& _holes);
    void ShowBottomText(const std::string& _text,
                        const std::optional<BottomTextParameter>& _overrideParameter = BottomTextParameter::None);
    void OnBorderComputed(glm::vec2 _size);

private:
    friend class Task;
    friend class TaskExtensions;

    void AddTask(const std::shared_ptr<Task>& task);
    void RemoveTask(const Task* task);

    std::vector<engine::Subscription> m_borderSubscriptions;
};

} // namespace Nimbo::Tasking
