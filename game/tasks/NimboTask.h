#pragma once
// NimboTask: the task library's front door (creating tasks, cancelling all).
//
//   auto seq = NimboTask::Sequence();
//   TaskSettingsExtensions::Step(seq, NimboTask::CreateTask(MergeTile::onMergeSuccess));
//   TaskSettingsExtensions::SetDescriptionID(seq, "MERGE STEP FTUE");
//   TaskExtensions::Start(seq);

#include <memory>

#include "game/tasks/Sequence.h"
#include "game/tasks/Step.h"
#include "game/tasks/TaskGroup.h"
#include "game/tasks/TaskableAction.h"

namespace Nimbo::Tasking {

class NimboTask {
public:
    static std::shared_ptr<Step> CreateTask(TaskPredicate _completionPredicate);
    static std::shared_ptr<Step> CreateTask(TaskableAction& _taskableAction);
    static std::shared_ptr<Step> CreateTask(ITaskableAction& _taskableAction);
    static std::shared_ptr<Tasking::Sequence> Sequence();
    static std::shared_ptr<TaskGroup> Group();
    static int CancelAll();
};

} // namespace Nimbo::Tasking
