/*
 * Runs the life of a task as routines on the TaskManager. StartTask launches StartCR, which waits
 * out the delay, restores the milestone and enters the first step through StartStep. A watcher or
 * an event then calls Complete, which either schedules the next step through NextStepCR or
 * finishes the task. Two counters on the task guard these pauses: m_cancelStamp tells a waiting
 * routine that the task was cancelled, and m_stepEpoch tells code starting a step that it has
 * already ended.
 */
#include "game/tasks/TaskExtensions.h"

#include "engine/core/Log.h"
#include "game/tasks/Sequence.h"
#include "game/tasks/TaskGroup.h"
#include "game/tasks/TaskManager.h"

namespace Nimbo::Tasking {

namespace {

engine::detail::WaitAwaiter Wait(float seconds, bool realTime)
{
    return realTime ? engine::WaitForSecondsRealtime(seconds) : engine::WaitForSeconds(seconds);
}

void Run(const TaskCallback& callback)
{
    if (callback) callback();
}

// An unset condition never holds.
TaskPredicate OrNever(const TaskPredicate& predicate)
{
    return predicate ? predicate : TaskPredicate([] { return false; });
}
} // namespace

void TaskExtensions::StartTask(const std::shared_ptr<Task>& t)
{
    if (!t) return;
    // Already starting or running: a second start would abandon or restart the live task.
    if (t->m_isRunning) return;
    TaskManager* manager = TaskManager::Instance();
    if (!manager) {
        engine::Log::Error("A task was started without a TaskManager in the scene");
        AbandonStart(*t);
        return;
    }
    // Its routines cannot run on an inactive node.
    if (!manager->node()->activeInHierarchy()) {
        engine::Log::Error("A task was started while the TaskManager is inactive");
        AbandonStart(*t);
        return;
    }
    // Set before the routine runs, so a second start during the delay is turned away above.
    t->m_isRunning = true;
    manager->StartCoroutine(StartCR(t, t->m_cancelStamp));
}

engine::Routine TaskExtensions::StartCR(std::shared_ptr<Task> t, unsigned cancelStamp)
{
    if (t->delay > 0.f) co_await Wait(t->delay, t->realTimeDelay);

    TaskManager* manager = TaskManager::Instance();
    // Checked after the wait, because the manager, the cancel stamp and the set of running
    // descriptions can all change during it.
    if (!manager || t->m_cancelStamp != cancelStamp || manager->ContainsDescriptionID(t->description)) {
        AbandonStart(*t);
        co_return;
    }

    // A skipped task raises only the internal callbacks: an owning sequence still moves on, but
    // the user's onStart and onComplete do not run.
    if (t->skipPredicate && t->skipPredicate()) {
        t->isCompleted = true;
        t->m_isRunning = false;
        t->onStartInternal.Invoke();
        t->onCompleteInternal.Invoke();
        Reset(*t);
        co_return;
    }

    ReadMilestone(*t);
    if (IsPastEnd(*t)) {
        AbandonStart(*t);
        Run(t->onAlreadyCompleted);
        co_return;
    }

    manager->AddTask(t);
    t->isCompleted = false;
    t->isCanceled = false;
    t->onStartInternal.Invoke();
    Run(t->onStart);
    StartStep(t);
    // A group whose members all finish at once is already done here.
    if (t->useCancelPredicate && t->m_cancelPredicate && t->m_isRunning)
        t->m_cancelWatcher = manager->StartCoroutine(CancelWatcherCR(t));
}

// Raises neither completion nor cancel. A sequence listens to m_startAbandoned to pass over the
// member instead of waiting for it.
void TaskExtensions::AbandonStart(Task& t)
{
    t.m_isRunning = false;
    t.m_startAbandoned.Invoke();
}

void TaskExtensions::StartStep(const std::shared_ptr<Task>& t)
{
    // InitStep may start a member that finishes at once and calls Complete. If this step took
    // epoch 5, Complete makes it 6, and the mismatch below keeps a watcher from being started for
    // a step that is over.
    const unsigned epoch = ++t->m_stepEpoch;
    t->InitStep();
    if (epoch != t->m_stepEpoch) return; // the step already ended while starting
    TaskManager* manager = TaskManager::Instance();
    if (!manager) return;
    // An Action task needs no watcher: its event, subscribed through InitStep, calls Complete.
    if (t->type == Task::Type::Action) {
        t->isHandled = true;
        return;
    }
    manager->StopCoroutine(t->m_completionWatcher);
    t->m_completionWatcher = manager->StartCoroutine(CompletionWatcherCR(t));
}

engine::Routine TaskExtensions::CompletionWatcherCR(std::shared_ptr<Task> t)
{
    const TaskPredicate condition = OrNever(t->m_completionPredicate);
    // Waiting a frame keeps a condition that already holds from completing the step inside
    // StartStep.
    co_await engine::NextFrame();
    t->isHandled = true;
    if (!condition()) co_await engine::WaitUntil(condition);
    Complete(t);
}

// Started once per run in StartCR, so it watches across all steps until the task completes or is
// cancelled.
engine::Routine TaskExtensions::CancelWatcherCR(std::shared_ptr<Task> t)
{
    const TaskPredicate condition = OrNever(t->m_cancelPredicate);
    co_await engine::NextFrame();
    if (!condition()) co_await engine::WaitUntil(condition);
    Cancel(t);
}

void TaskExtensions::Complete(const std::shared_ptr<Task>& _t)
{
    if (!_t) return;
    Task& t = *_t;
    TaskManager* manager = TaskManager::Instance();
    ++t.m_stepEpoch;
    if (manager) manager->StopCoroutine(t.m_completionWatcher);
    t.m_completionWatcher = {};
    t.onStepEndInternal.Invoke();
    Run(t.onStepEnd);
    Run(t.onStepComplete);

    ++t.currentStepCount;
    // With stepCount 3, the third completion raises the count from 2 to 3 and ends the round; the
    // first two fall through to the next step.
    if (t.currentStepCount >= t.stepCount) {
        ++t.currentLoopCount;
        if (t.isLooping) {
            t.onLoopCompleteInternal.Invoke();
            Run(t.onLoopComplete);
            t.currentStepCount = 0;
            // A saved milestone replaces the zero just set, so a new loop may begin at a later
            // step.
            ReadMilestone(t);
            if (IsPastEnd(t)) return;
        }
    }

    if (t.currentStepCount < t.stepCount) {
        // The current stamp goes along, so a cancel during the pause keeps the next step from
        // starting.
        if (manager) manager->StartCoroutine(NextStepCR(_t, t.m_cancelStamp));
        return;
    }

    if (manager) manager->StopCoroutine(t.m_cancelWatcher);
    t.m_cancelWatcher = {};
    t.isCompleted = true;
    t.m_isRunning = false;
    t.onCompleteInternal.Invoke();
    Run(t.onComplete);
    // Cleared after the callbacks, which can therefore still read the final step and loop counts.
    t.isHandled = false;
    t.currentStepCount = 0;
    t.currentLoopCount = 0;
}

engine::Routine TaskExtensions::NextStepCR(std::shared_ptr<Task> t, unsigned cancelStamp)
{
    t->isHandled = false;
    co_await Wait(t->nextStepDelay, t->realTimeDelay);
    if (t->m_cancelStamp != cancelStamp) co_return;
    StartStep(t);
}

bool TaskExtensions::Cancel(const std::shared_ptr<Task>& _t)
{
    if (!_t) return false;

    // Members first: each member's cancel also cancels its owner (through the
    // owner's attachment), so the owner's own cancel runs once.
    auto cancelMembers = [&](const std::vector<std::shared_ptr<Task>>& members) {
        for (const auto& member : members)
            if (member && member->m_isRunning && !member->isCanceled) Cancel(member);
    };
    if (auto* sequence = dynamic_cast<Sequence*>(_t.get())) {
        cancelMembers(sequence->taskList);
        // A member's cancel has already cancelled this owner; going on would raise its cancel
        // callbacks twice.
        if (_t->isCanceled) return true;
    } else if (auto* group = dynamic_cast<TaskGroup*>(_t.get())) {
        group->stepCount = 0;
        cancelMembers(group->taskList);
        if (_t->isCanceled) return true;
    }

    Task& t = *_t;
    TaskManager* manager = TaskManager::Instance();
    // No handle is kept for StartCR or NextStepCR, so changing the stamp is what makes them give
    // up after their wait.
    ++t.m_cancelStamp;
    ++t.m_stepEpoch;
    if (manager) {
        if (t.type == Task::Type::Predicate) manager->StopCoroutine(t.m_completionWatcher);
        manager->StopCoroutine(t.m_cancelWatcher);
    }
    t.m_completionWatcher = {};
    t.m_cancelWatcher = {};
    t.isCanceled = true;
    t.m_isRunning = false;
    // The step end is reported on cancel too, but onStepComplete is not, which lets user code tell
    // the two apart.
    Run(t.onStepEnd);
    t.onStepEndInternal.Invoke();
    t.onCancelInternal.Invoke();
    Run(t.onCancel);
    Reset(t);
    // The wiring that removes a task from the manager hangs on onCompleteInternal, which a cancel
    // does not raise.
    if (manager) manager->RemoveTask(&t);
    return true;
}

// A task that is already completed is only recorded, and one without a description is completed
// but not recorded.
void TaskExtensions::CompletePermanent(const std::shared_ptr<Task>& _task)
{
    if (!_task) return;
    if (!_task->isCompleted) Complete(_task);
    if (!_task->description.empty() && Task::onTaskCompletedPermanent)
        Task::onTaskCompletedPermanent(_task->description);
}

void TaskExtensions::ClearMilestone(const std::shared_ptr<Task>& _task)
{
    if (_task && Task::onMilestoneClear) Task::onMilestoneClear(_task->description);
}

// Takes the saved value unchecked, so callers test IsPastEnd before using it. Without a hook the
// count stays as it was.
void TaskExtensions::ReadMilestone(Task& t)
{
    if (Task::onMilestoneRead) t.currentStepCount = Task::onMilestoneRead(t.description);
}

void TaskExtensions::Reset(Task& t)
{
    t.isHandled = false;
    t.currentStepCount = 0;
    t.currentLoopCount = 0;
}

bool TaskExtensions::IsPastEnd(const Task& t)
{
    if (t.currentStepCount < 0) return true;
    // A sequence has no member at its step count (a damaged save may hold it).
    if (dynamic_cast<const Sequence*>(&t)) return t.currentStepCount >= t.stepCount;
    // With stepCount 3, a restored 3 is past the end for a sequence, while other tasks still run
    // one step at 3 and are past the end from 4.
    return t.currentStepCount > t.stepCount;
}

} // namespace Nimbo::Tasking
