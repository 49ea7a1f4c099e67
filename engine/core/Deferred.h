#pragma once
// Deferred: start-up work that depends on nothing else (cutting a mesh,
// synthesising a clip) handed to a few worker threads, so the main thread
// goes on booting. Whoever needs a result first and finds its work not yet
// started runs it on the spot: what is needed now never waits behind what is
// not. The work must be a pure function of what it captured (no engine state,
// no globals), so its result is the same on whichever thread it ran.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {

namespace detail {
class DeferredJob {
public:
    virtual ~DeferredJob() = default;
    // Runs the work if nobody has claimed it yet; true when this call ran it.
    bool TryRun();
    // Runs the work here if it is still queued, else waits until it is done.
    void Finish();
    bool done() const { return m_state.load(std::memory_order_acquire) == kDone; }

protected:
    virtual void Work() = 0;

private:
    static constexpr int kQueued = 0, kRunning = 1, kDone = 2;
    std::atomic<int> m_state{kQueued};
    std::mutex m_lock;
    std::condition_variable m_finished;
};

// Queues a job for the worker threads (started on first use); a job wanted
// soon goes ahead of every job not yet begun.
void Enqueue(std::shared_ptr<DeferredJob> job, bool soon = false);
} // namespace detail

template <class T> class Deferred {
public:
    Deferred() = default;
    // Queues `work` at once; an empty Deferred has no result.
    static Deferred Start(std::function<T()> work) { return Queue(std::move(work), false); }
    // The same, ahead of the work already queued: for what a frame or two
    // from now will ask for.
    static Deferred StartSoon(std::function<T()> work) { return Queue(std::move(work), true); }
    bool valid() const { return m_job != nullptr; }
    // Done, so Get() returns at once.
    bool ready() const { return m_job && m_job->done(); }
    // The result, made here if no worker has begun it yet.
    const T& Get() const
    {
        if (!m_job->done()) m_job->Finish();
        return *m_job->result;
    }

private:
    static Deferred Queue(std::function<T()> work, bool soon)
    {
        Deferred d;
        d.m_job = std::make_shared<Job>(std::move(work));
        detail::Enqueue(d.m_job, soon);
        return d;
    }
    struct Job final : detail::DeferredJob {
        explicit Job(std::function<T()> w) : work(std::move(w)) {}
        void Work() override
        {
            result.emplace(work());
            work = nullptr;
        }
        std::function<T()> work;
        std::optional<T> result;
    };
    std::shared_ptr<Job> m_job;
};

} // namespace engine
