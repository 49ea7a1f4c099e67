/*
 * Hands its condition or event to Task and fixes the step count at one, so a single completion
 * ends it unless it loops.
 */
#include "game/tasks/Step.h"

namespace Nimbo::Tasking {

Step::Step() : Task([] { return true; }) { stepCount = 1; }
Step::Step(TaskPredicate completionPredicate) : Task(std::move(completionPredicate)) { stepCount = 1; }
Step::Step(TaskableAction& taskableAction) : Task(taskableAction) { stepCount = 1; }
Step::Step(ITaskableAction& taskableAction) : Task(taskableAction) { stepCount = 1; }

} // namespace Nimbo::Tasking
