/*
 * Starts member tasks together and counts how many start, give up or complete, to decide when the
 * group's run is over. InitStep hooks four callbacks into each member and starts it; the callbacks
 * move the shared counters, and TryFinishRun completes the group once nothing is pending. A
 * cancelled member cancels the whole group. Completing, looping or cancelling unhooks the members.
 */
#include "game/tasks/TaskGroup.h"

#include <algorithm>

#include "game/tasks/TaskExtensions.h"
#include "game/tasks/TaskManager.h"

namespace Nimbo::Tasking {

namespace {
bool IsListed(const Task& task)
{
    const TaskManager* manager = TaskManager::Instance();
    if (!manager) return false;
    return std::any_of(manager->totalTaskList.begin(), manager->totalTaskList.end(),
                       [&task](const std::shared_ptr<Task>& t) { return t.get() == &task; });
}
} // namespace

TaskGroup::TaskGroup() : Task([] { return false; })
{
    stepCount = 0;
    // Kept as fields so that DetachFromMembers removes the same callbacks that InitStep added.
    m_memberStarted = [this] {
        --m_pendingStarts;
        ++stepCount;
    };
    m_memberAbandoned = [this] {
        --m_pendingStarts;
        TryFinishRun();
    };
    m_memberCompleted = [this] {
        ++currentStepCount;
        TryFinishRun();
    };
    m_cancelWhole = [this] {
        if (auto self = weak_from_this().lock(); self && !isCanceled) TaskExtensions::Cancel(self);
    };
    TaskCallback detach = [this] { DetachFromMembers(); };
    onCompleteInternal += [this] { stepCount = 0; };
    onCompleteInternal += detach;
    // Without this, the next InitStep would hook each member a second time and count it twice.
    onLoopCompleteInternal += detach;
    onCancelInternal += detach;
}

void TaskGroup::InitStep()
{
    const unsigned epoch = m_stepEpoch;
    stepCount = 0;
    currentStepCount = 0;
    m_pendingStarts = 0;
    // Holds back TryFinishRun, since a member that completes inside Start could otherwise end the
    // group before later members start.
    m_isStartingMembers = true;
    for (const auto& member : taskList) {
        if (!member) continue;
        member->onStartInternal += m_memberStarted;
        member->m_startAbandoned += m_memberAbandoned;
        member->onCompleteInternal += m_memberCompleted;
        member->onCancelInternal += m_cancelWhole;
        // A member already running is not started again; the group waits for
        // its end. One still waiting its delay reports its start later.
        if (member->m_isRunning) {
            if (IsListed(*member)) ++stepCount;
            else ++m_pendingStarts;
            continue;
        }
        // Counted before Start because the member may report its start from inside that call,
        // which takes the count down again.
        ++m_pendingStarts;
        TaskExtensions::Start(member);
        if (epoch != m_stepEpoch) return; // a member's cancel ended the group
    }
    m_isStartingMembers = false;
    Task::InitStep();
    TryFinishRun();
}

// An empty group passes at once, as 0 < 0 is false. With three members and one still delayed, 2
// completed of 2 started keeps waiting because m_pendingStarts is 1.
void TaskGroup::TryFinishRun()
{
    if (m_isStartingMembers || m_pendingStarts > 0 || currentStepCount < stepCount) return;
    auto self = weak_from_this().lock();
    if (!self) return;
    // The whole parallel run is the group's one step.
    stepCount = 1;
    currentStepCount = 0;
    TaskExtensions::Complete(self);
}

void TaskGroup::DetachFromMembers()
{
    for (const auto& member : taskList) {
        if (!member) continue;
        member->onStartInternal -= m_memberStarted;
        member->m_startAbandoned -= m_memberAbandoned;
        member->onCompleteInternal -= m_memberCompleted;
        member->onCancelInternal -= m_cancelWhole;
    }
}

} // namespace Nimbo::Tasking
