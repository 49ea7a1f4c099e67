#include "game/tasks/Task.h"

#include "game/tasks/TaskExtensions.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskableAction.h"

namespace Nimbo::Tasking {

const char* HandModeName(HandMode mode)
{
    switch (mode) {
    case HandMode::None: return "None";
    case HandMode::Focus: return "Focus";
    case HandMode::Drag: return "Drag";
    }
    return "None";
}

Task::Task(TaskPredicate completionPredicate) : m_completionPredicate(std::move(completionPredicate))
{
    AttachManagerRemoval();
}

Task::Task(TaskableAction& taskableAction) : type(Type::Action)
{
    AttachManagerRemoval();
    TaskableAction* source = &taskableAction;
    onStepStartInternal += [this, source] { *source += CompleteFromEventCallback(); };
    onStepEndInternal += [this, source] { *source -= m_completeFromEvent; };
}

Task::Task(ITaskableAction& taskableAction) : type(Type::Action)
{
    AttachManagerRemoval();
    ITaskableAction* source = &taskableAction;
    // A button may be destroyed before the step ends; it is then not reached
    // through a dangling pointer, and the subscription lets go by itself.
    auto* object = dynamic_cast<engine::Object*>(source);
    engine::Weak<engine::Object> guard(object);
    auto alive = [object, guard] { return object == nullptr || guard.get() != nullptr; };
    onStepStartInternal += [this, source, alive] {
        if (!alive()) return;
        const TaskCallback complete = CompleteFromEventCallback();
        m_eventSubscription = source->Subscribe([complete] { complete(); });
    };
    onStepEndInternal += [this, source, alive] {
        if (alive()) source->Unsubscribe(m_eventSubscription);
        m_eventSubscription.Unsubscribe();
    };
}

Task::~Task() = default;

void Task::AttachManagerRemoval()
{
    m_removeFromManager = [this] {
        if (TaskManager* manager = TaskManager::Instance()) manager->RemoveTask(this);
    };
    onCompleteInternal += m_removeFromManager;
}

const TaskCallback& Task::CompleteFromEventCallback()
{
    // Made on first use, when the task is owned: an event that outlives the
    // task then holds a callback that does nothing.
    if (!m_completeFromEvent) {
        m_completeFromEvent = [weak = weak_from_this()] {
            if (auto self = weak.lock()) TaskExtensions::Complete(self);
        };
    }
    return m_completeFromEvent;
}

void Task::InitStep() { onStepStartInternal.Invoke(); }

} // namespace Nimbo::Tasking
