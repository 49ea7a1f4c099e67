#include "game/tasks/TaskGroup.h"

#include "game/tasks/TaskExtensions.h"

namespace Nimbo::Tasking {

TaskGroup::TaskGroup() : Task([] { return false; })
{
    stepCount = 0;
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
    onLoopCompleteInternal += detach;
    onCancelInternal += detach;
}

void TaskGroup::InitStep()
{
    const unsigned epoch = m_stepEpoch;
    stepCount = 0;
    currentStepCount = 0;
    m_pendingStarts = 0;
    m_isStartingMembers = true;
    for (const auto& member : taskList) {
        if (!member) continue;
        member->onStartInternal += m_memberStarted;
        member->m_startAbandoned += m_memberAbandoned;
        member->onCompleteInternal += m_memberCompleted;
        member->onCancelInternal += m_cancelWhole;
        // A member already running is not started again; the group waits for its end.
        if (member->m_isRunning) {
            ++stepCount;
            continue;
        }
        ++m_pendingStarts;
        TaskExtensions::Start(member);
        if (epoch != m_stepEpoch) return; // a member's cancel ended the group
    }
    m_isStartingMembers = false;
    Task::InitStep();
    TryFinishRun();
}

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
