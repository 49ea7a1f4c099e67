#pragma once
// Step: a single-step task.

#include "game/tasks/Task.h"

namespace Nimbo::Tasking {

class Step : public Task {
public:
    // Completes on the first watched frame.
    Step();
    explicit Step(TaskPredicate completionPredicate);
    explicit Step(TaskableAction& taskableAction);
    explicit Step(ITaskableAction& taskableAction);
};

} // namespace Nimbo::Tasking
