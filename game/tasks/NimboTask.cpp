/*
 * Creates tasks as shared objects without starting them, and passes a cancel of everything on to
 * the manager.
 */
#include "game/tasks/NimboTask.h"

#include "game/tasks/TaskManager.h"

namespace Nimbo::Tasking {

std::shared_ptr<Step> NimboTask::CreateTask(TaskPredicate _completionPredicate)
{
    return std::make_shared<Step>(std::move(_completionPredicate));
}

// The step keeps the action's address and subscribes when it starts, so the action must outlive
// that use.
std::shared_ptr<Step> NimboTask::CreateTask(TaskableAction& _taskableAction)
{
    return std::make_shared<Step>(_taskableAction);
}

std::shared_ptr<Step> NimboTask::CreateTask(ITaskableAction& _taskableAction)
{
    return std::make_shared<Step>(_taskableAction);
}

std::shared_ptr<Tasking::Sequence> NimboTask::Sequence() { return std::make_shared<Tasking::Sequence>(); }

std::shared_ptr<TaskGroup> NimboTask::Group() { return std::make_shared<TaskGroup>(); }

// Returns 0 when there is no manager.
int NimboTask::CancelAll()
{
    TaskManager* manager = TaskManager::Instance();
    return manager ? manager->CancelAll() : 0;
}

} // namespace Nimbo::Tasking
