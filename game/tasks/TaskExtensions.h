#pragma once
// Running tasks: start, cancel, complete, permanent completion and the saved
// milestone. Every routine involved runs on the TaskManager.

#include <concepts>
#include <memory>

#include "game/tasks/Task.h"

namespace Nimbo::Tasking {

class TaskExtensions {
public:
    template <class T>
        requires std::derived_from<T, Task>
    static std::shared_ptr<T> Start(const std::shared_ptr<T>& _t)
    {
        StartTask(_t);
        return _t;
    }
    // False when _t is not set.
    static bool Cancel(const std::shared_ptr<Task>& _t);
    // Completes the current step (the task itself after its last step).
    static void Complete(const std::shared_ptr<Task>& _t);
    static void CompletePermanent(const std::shared_ptr<Task>& _task);
    static void ClearMilestone(const std::shared_ptr<Task>& _task);

private:
    static void StartTask(const std::shared_ptr<Task>& t);
    static void StartStep(const std::shared_ptr<Task>& t);
    static void ReadMilestone(Task& t);
    static void Reset(Task& t);
    // A restored step index that leaves nothing to run.
    static bool IsPastEnd(const Task& t);
    static void AbandonStart(Task& t);
    static engine::Routine StartCR(std::shared_ptr<Task> t, unsigned cancelStamp);
    static engine::Routine NextStepCR(std::shared_ptr<Task> t, unsigned cancelStamp);
    static engine::Routine CompletionWatcherCR(std::shared_ptr<Task> t);
    static engine::Routine CancelWatcherCR(std::shared_ptr<Task> t);
};

} // namespace Nimbo::Tasking
