#pragma once
// Things a task can wait for. TaskableAction is an event object (the merge
// tile's success and failure events are of this type); ITaskableAction is
// implemented by objects that signal on their own terms (push buttons signal
// on click), handing out the engine's RAII subscriptions.

#include <functional>

#include "engine/core/Event.h"
#include "game/tasks/TaskCallback.h"

namespace Nimbo::Tasking {

class TaskableAction {
public:
    MulticastCallback action;

    void Invoke() const { action.Invoke(); }
    TaskableAction& operator+=(const TaskCallback& callback)
    {
        action.Add(callback);
        return *this;
    }
    TaskableAction& operator-=(const TaskCallback& callback)
    {
        action.Remove(callback);
        return *this;
    }
};

class ITaskableAction {
public:
    virtual ~ITaskableAction() = default;
    [[nodiscard]] virtual engine::Subscription Subscribe(std::function<void()> _callback) = 0;
    virtual void Unsubscribe(engine::Subscription& _subscription) = 0;
};

} // namespace Nimbo::Tasking
