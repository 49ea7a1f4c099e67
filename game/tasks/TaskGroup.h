#pragma once
// TaskGroup: member tasks run at the same time; the group completes once
// every member it saw start has completed (its own condition never holds).

#include <memory>
#include <vector>

#include "game/tasks/Task.h"

namespace Nimbo::Tasking {

class TaskGroup : public Task {
public:
    TaskGroup();

    std::vector<std::shared_ptr<Task>> taskList;

    void InitStep() override;

private:
    void TryFinishRun();
    void DetachFromMembers();

    TaskCallback m_memberStarted;
    TaskCallback m_memberAbandoned;
    TaskCallback m_memberCompleted;
    TaskCallback m_cancelWhole;
    // Members whose start is still pending (waiting their delay): the group
    // does not finish before they either start or give up.
    int m_pendingStarts = 0;
    bool m_isStartingMembers = false;
};

} // namespace Nimbo::Tasking
