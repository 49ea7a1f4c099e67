/*
 * Runs coroutines from a table of task slots. Start puts a routine's root frame in a slot and
 * resumes it at once; each wait writes its condition into that slot, and Tick later tests the
 * condition and resumes the leaf, the innermost suspended frame. Awaiting a child and finishing
 * one both return the next handle to run, so the leaf moves down and up the chain without going
 * through Tick. Release frees a slot and destroys the root, and the slot's generation makes older
 * handles to it stale.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/BlockCache.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) { return blocks::Take(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t) noexcept { blocks::Give(frame); }

void Routine::promise_type::unhandled_exception()
{
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Routine stopped by an exception: " + what);
    // Ends the whole task, not only this frame: FinalAwaiter sees the flag and leaves the parent
    // suspended, then Resume releases the slot.
    if (scheduler) scheduler->m_tasks[task].stopRequested = true;
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept
{
    auto& p = h.promise();
    if (!p.scheduler) return coro::noop_coroutine();
    auto& t = p.scheduler->m_tasks[p.task];
    if (p.continuation && !t.stopRequested) {
        // The parent becomes the leaf again before it runs, so the slot no longer points at the
        // finished child.
        t.leaf = p.continuation;
        return p.continuation;
    }
    // Either the root is done or a stop is pending. The frame cannot be destroyed from here, so
    // control goes back to Resume, which releases the task.
    t.finished = true;
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept
{
    auto& pp = parent.promise();
    auto& cp = m_handle.promise();
    // The child joins its parent's task instead of taking a slot, so one handle stops the whole
    // chain.
    cp.scheduler = pp.scheduler;
    cp.task = pp.task;
    cp.continuation = parent;
    if (pp.scheduler) {
        auto& t = pp.scheduler->m_tasks[pp.task];
        t.leaf = m_handle;
        t.kind = detail::WaitKind::None;
    }
    return m_handle;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h)
{
    auto& p = h.promise();
    if (!p.scheduler) return;
    auto& t = p.scheduler->m_tasks[p.task];
    t.leaf = h;
    t.kind = kind;
    // Tick skips a task until the frame count passes this value: a wait set in frame 10 resumes in
    // frame 11 at the earliest, even WaitForSeconds(0).
    t.setFrame = Time::frameCount();
    t.frames = frames;
    if (kind == WaitKind::GameTime) t.until = Time::timeAsDouble() + seconds;
    else if (kind == WaitKind::RealTime) t.until = Time::realtimeSinceStartupAsDouble() + seconds;
    t.predicate = std::move(predicate);
}

RoutineScheduler::~RoutineScheduler()
{
    for (uint32_t i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i].active) Release(i);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine)
{
    if (!routine.valid()) return {};
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_tasks.size());
        m_tasks.emplace_back();
        // Generation 0 marks an empty handle, so slots count from 1.
        m_tasks.back().generation = 1;
    }
    Task& t = m_tasks[index];
    t.owner = owner;
    t.root = std::exchange(routine.m_handle, {});
    t.leaf = t.root;
    t.kind = detail::WaitKind::None;
    t.finished = false;
    t.stopRequested = false;
    t.active = true;
    t.root.promise().scheduler = this;
    t.root.promise().task = index;
    if (owner) ++owner->m_routineCount;
    ++m_running;
    // Built before Resume: a routine that finishes in its first run is released there, which
    // raises the generation, and the caller then gets a handle that is already stale. The run may
    // also grow m_tasks, so t must not be used after it.
    RoutineHandle handle{index, t.generation};
    Resume(index);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const
{
    return h && h.index < m_tasks.size() && m_tasks[h.index].active &&
           m_tasks[h.index].generation == h.generation && !m_tasks[h.index].stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle h)
{
    if (!IsRunning(h)) return;
    Task& t = m_tasks[h.index];
    // A routine cannot free the frame it is running in: finish after it suspends.
    if (t.resuming) t.stopRequested = true;
    else Release(h.index);
}

void RoutineScheduler::StopAllOf(const Component* owner)
{
    if (!owner || owner->m_routineCount == 0) return;
    for (uint32_t i = 0; i < m_tasks.size(); ++i) {
        Task& t = m_tasks[i];
        if (!t.active || t.owner != owner || t.stopRequested) continue;
        if (t.resuming) t.stopRequested = true;
        else Release(i);
    }
}

void RoutineScheduler::Release(uint32_t index)
{
    Task& t = m_tasks[index];
    // The slot is emptied and put on the free list before the frame is destroyed, since a
    // destructor may start a routine that reuses this very slot.
    Routine::Handle root = std::exchange(t.root, {});
    Component* owner = t.owner;
    t.active = false;
    t.owner = nullptr;
    t.leaf = {};
    t.predicate = nullptr;
    t.kind = detail::WaitKind::None;
    if (++t.generation == 0) t.generation = 1;
    m_free.push_back(index);
    --m_running;
    if (owner) --owner->m_routineCount;
    if (root) root.destroy(); // may run destructors that touch the scheduler
}

bool RoutineScheduler::Ready(const Task& t) const
{
    using detail::WaitKind;
    switch (t.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return Time::timeAsDouble() >= t.until;
    case WaitKind::RealTime: return Time::realtimeSinceStartupAsDouble() >= t.until;
    case WaitKind::Frames: return t.frames <= 0;
    case WaitKind::Until: return t.predicate();
    case WaitKind::While: return !t.predicate();
    }
    return true;
}

void RoutineScheduler::Resume(uint32_t index)
{
    // While this is set, Stop and StopAllOf only request the stop, and a nested Tick passes the
    // task over.
    m_tasks[index].resuming = true;
    coro::coroutine_handle<> leaf = m_tasks[index].leaf;
    leaf.resume();
    Task& t = m_tasks[index]; // the vector may have grown
    t.resuming = false;
    if (t.active && (t.finished || t.stopRequested)) Release(index);
}

void RoutineScheduler::Tick()
{
    const int frame = Time::frameCount();
    // Slots appended during the loop lie beyond count and are left for the next call.
    const auto count = static_cast<uint32_t>(m_tasks.size());
    for (uint32_t i = 0; i < count; ++i) {
        Task& t = m_tasks[i];
        if (!t.active || t.stopRequested || t.resuming) continue;
        if (t.owner && !t.owner->IsAlive()) {
            Release(i);
            continue;
        }
        if (frame <= t.setFrame) continue;
        // With one Tick per frame, WaitFrames(3) set in frame 10 counts down in 11, 12 and 13 and
        // resumes in 13.
        if (t.kind == detail::WaitKind::Frames) --t.frames;
        if (!Ready(t)) continue;
        t.kind = detail::WaitKind::None;
        if (t.predicate) t.predicate = nullptr;
        Resume(i);
    }
}

} // namespace engine
