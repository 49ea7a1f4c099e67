#pragma once
// Callbacks of the task library. A TaskCallback carries an identity shared by
// its copies, so a multicast list can later remove exactly the callback it was
// given (lambdas cannot be compared).

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Nimbo::Tasking {

class TaskCallback {
public:
    TaskCallback() = default;
    // Implicit, so a lambda can be passed wherever a callback is expected.
    template <class F>
        requires(std::is_invocable_v<F&> && !std::is_same_v<std::remove_cvref_t<F>, TaskCallback>)
    TaskCallback(F&& f)
        : m_fn(std::make_shared<const std::function<void()>>(std::forward<F>(f)))
    {
    }

    void operator()() const
    {
        if (*this) (*m_fn)();
    }
    explicit operator bool() const { return m_fn && *m_fn; }
    bool operator==(const TaskCallback& other) const { return m_fn == other.m_fn; }

private:
    std::shared_ptr<const std::function<void()>> m_fn;
};

// Several callbacks run in the order they were added. A call runs the list as
// it was when the call began, so a callback may add or remove others safely.
class MulticastCallback {
public:
    void Add(const TaskCallback& callback)
    {
        if (callback) m_callbacks.push_back(callback);
    }
    // Removes the most recently added copy of callback, if any.
    void Remove(const TaskCallback& callback)
    {
        for (auto it = m_callbacks.rbegin(); it != m_callbacks.rend(); ++it) {
            if (*it == callback) {
                m_callbacks.erase(std::next(it).base());
                return;
            }
        }
    }
    void Invoke() const
    {
        if (m_callbacks.empty()) return;
        const std::vector<TaskCallback> snapshot = m_callbacks;
        for (const TaskCallback& callback : snapshot) callback();
    }
    MulticastCallback& operator+=(const TaskCallback& callback)
    {
        Add(callback);
        return *this;
    }
    MulticastCallback& operator-=(const TaskCallback& callback)
    {
        Remove(callback);
        return *this;
    }
    size_t size() const { return m_callbacks.size(); }

private:
    std::vector<TaskCallback> m_callbacks;
};

} // namespace Nimbo::Tasking
