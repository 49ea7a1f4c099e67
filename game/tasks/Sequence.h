#pragma once
// Sequence: member tasks run one after another; it completes only through its
// members (its own condition never holds).

#include <memory>
#include <vector>

#include "game/tasks/Task.h"

namespace Nimbo::Tasking {

class Sequence : public Task {
public:
    Sequence();

    std::vector<std::shared_ptr<Task>> taskList;

    void InitStep() override;

private:
    void DetachFromMembers();

    TaskCallback m_completeOneStep;
    TaskCallback m_cancelWhole;
    TaskCallback m_memberAbandoned;
};

} // namespace Nimbo::Tasking
