#pragma once
// Routines: the game's per-frame coroutines (names end in CR). A routine is a
// C++20 coroutine returning Routine, started by a component, which owns it:
//
//   Routine Planet::GrowCR() { co_await WaitForSeconds(0.5f); ... }
//   StartCoroutine(GrowCR());
//
// Starting runs it at once up to its first wait. Waits resume in the routine
// phase of a later frame (never the frame they were set in). Awaiting another
// Routine runs it as a child until it finishes. Destroying or deactivating the
// owner stops the routine (its frames are destroyed, locals run their destructors).
//
// GCC 12 destroys a temporary lambda twice when it is written inside a
// co_await and captures something with a destructor: name such a predicate
// first (auto ready = [w] {...}; co_await WaitUntil(ready);).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;
class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t task = 0;
        coro::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the block cache: a busy frame starts dozens of routines.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (m_handle) m_handle.destroy();
    }

    bool valid() const { return static_cast<bool>(m_handle); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    Handle m_handle;
};

// Identifies a started routine; stale handles (finished, stopped) are ignored.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

namespace detail {
enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, Frames, Until, While };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    int frames = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0.0, 0, {}}; }
// Game time: stretched by Time::timeScale, frozen at 0.
inline detail::WaitAwaiter WaitForSeconds(float s) { return {detail::WaitKind::GameTime, s, 0, {}}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(float s) { return {detail::WaitKind::RealTime, s, 0, {}}; }
inline detail::WaitAwaiter WaitFrames(int n) { return {detail::WaitKind::Frames, 0.0, n < 1 ? 1 : n, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> p) { return {detail::WaitKind::Until, 0.0, 0, std::move(p)}; }
inline detail::WaitAwaiter WaitWhile(std::function<bool()> p) { return {detail::WaitKind::While, 0.0, 0, std::move(p)}; }

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over; each at most once per call.
    void Tick();
    size_t runningCount() const { return m_running; }

private:
    friend struct Routine::FinalAwaiter;
    friend struct detail::WaitAwaiter;
    friend class Routine;

    struct Task {
        Component* owner = nullptr;
        Routine::Handle root;
        coro::coroutine_handle<> leaf;
        uint32_t generation = 0;
        detail::WaitKind kind = detail::WaitKind::None;
        int setFrame = 0;
        int frames = 0;
        double until = 0.0;
        std::function<bool()> predicate;
        bool finished = false;
        bool stopRequested = false;
        bool active = false;
        bool resuming = false;
    };

    void Release(uint32_t index);
    bool Ready(const Task& t) const;
    void Resume(uint32_t index);

    std::vector<Task> m_tasks;
    std::vector<uint32_t> m_free;
    size_t m_running = 0;
};

} // namespace engine
