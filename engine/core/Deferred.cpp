#include "engine/core/Deferred.h"

#include <algorithm>
#include <deque>
#include <thread>

#include "engine/core/Threads.h"

namespace engine::detail {
namespace {

// Never destroyed and never joined: work runs only on what it captured, so a
// worker still busy at exit touches nothing that exit tears down, and a
// forked child (which has none of the threads) must not wait for them.
class Workers {
public:
    void Push(std::shared_ptr<DeferredJob> job, bool soon)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            (soon ? m_soon : m_queue).push_back(std::move(job));
            // One thread fewer than the cores, so the main thread keeps one.
            const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
            if (m_threads < std::min<size_t>(kMaxThreads, cores - 1)) {
                std::thread([this] { Loop(); }).detach();
                ++m_threads;
            }
        }
        m_wake.notify_one();
    }

private:
    static constexpr size_t kMaxThreads = 6;

    void Loop()
    {
        for (;;) {
            std::shared_ptr<DeferredJob> job;
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_wake.wait(lock, [this] { return !m_soon.empty() || !m_queue.empty(); });
                auto& from = m_soon.empty() ? m_queue : m_soon;
                job = std::move(from.front());
                from.pop_front();
            }
            job->TryRun();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<DeferredJob>> m_soon; // taken first, in their order
    std::deque<std::shared_ptr<DeferredJob>> m_queue;
    size_t m_threads = 0;
};

[[maybe_unused]] Workers& TheWorkers() // unused where the build has no threads
{
    static Workers* workers = new Workers;
    return *workers;
}

} // namespace

bool DeferredJob::TryRun()
{
    int expected = kQueued;
    if (!m_state.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel)) return false;
    Work();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_state.store(kDone, std::memory_order_release);
    }
    m_finished.notify_all();
    return true;
}

void DeferredJob::Finish()
{
    if (TryRun()) return;
    std::unique_lock<std::mutex> lock(m_lock);
    m_finished.wait(lock, [this] { return done(); });
}

void Enqueue(std::shared_ptr<DeferredJob> job, bool soon)
{
    if constexpr (!kHasThreads) job->TryRun();
    else TheWorkers().Push(std::move(job), soon);
}

} // namespace engine::detail
