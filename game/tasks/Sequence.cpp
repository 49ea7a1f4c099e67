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
    }
}

} // namespace Nimbo::Tasking
