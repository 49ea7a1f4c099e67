#include "game/tasks/Sequence.h"

#include "game/tasks/TaskExtensions.h"

namespace Nimbo::Tasking {

Sequence::Sequence() : Task([] { return false; })
{
    stepCount = 0;
    m_completeOneStep = [this] {
        if (auto self = weak_from_this().lock()) TaskExtensions::Complete(self);
    };
    m_cancelWhole = [this] {
        if (auto self = weak_from_this().lock(); self && !isCanceled) TaskExtensions::Cancel(self);
    };
    // A member that gives up starting (done for good, a duplicate
    // description) is passed over, as a group counts it out.
    m_memberAbandoned = [this] {
        if (auto self = weak_from_this().lock(); self && m_isRunning && !isCanceled) TaskExtensions::Complete(self);
    };
    TaskCallback detach = [this] { DetachFromMembers(); };
    onCompleteInternal += detach;
    onLoopCompleteInternal += detach;
    onCancelInternal += detach;
}

void Sequence::InitStep()
{
    const unsigned epoch = m_stepEpoch;
    const auto index = static_cast<size_t>(currentStepCount);
    const std::shared_ptr<Task> member = index < taskList.size() ? taskList[index] : nullptr;
    if (member) {
        member->onCompleteInternal += m_completeOneStep;
        member->onCancelInternal += m_cancelWhole;
        member->m_startAbandoned += m_memberAbandoned;
        // The pause after a member is the member's own.
        nextStepDelay = member->nextStepDelay;
        realTimeDelay = member->realTimeDelay;
        TaskExtensions::Start(member);
    }
    if (epoch != m_stepEpoch) return; // the member finished at once (skipped)
    Task::InitStep();
}

void Sequence::DetachFromMembers()
{
    for (const auto& member : taskList) {
        if (!member) continue;
        member->onCompleteInternal -= m_completeOneStep;
        member->onCancelInternal -= m_cancelWhole;
        member->m_startAbandoned -= m_memberAbandoned;
    }
}

} // namespace Nimbo::Tasking
