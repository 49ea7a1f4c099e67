/*
 * Writes are queued in a path-keyed map and an order list that hold the same set of paths, both
 * guarded by m_mutex. Submit and Replace feed Queue, which starts a worker if none is running; Run
 * takes one job at a time, does the disk work with the mutex released and stores the outcome. Poll
 * later hands those outcomes to the callers' completions, and Wait is what joins the worker.
 */
#include "engine/core/AsyncFileWriter.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Threads.h"

namespace engine {

AsyncFileWriter::AsyncFileWriter(WriteFunction write) : m_write(std::move(write))
{
    if (!m_write)
        m_write = [](const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error) {
            return WriteFileAtomically(path, bytes, error);
        };
}

AsyncFileWriter::~AsyncFileWriter() { Wait(); }

void AsyncFileWriter::Submit(std::filesystem::path path, std::vector<std::uint8_t> bytes, Completion done)
{
    std::unique_lock lock(m_mutex);
    Queue(lock, std::move(path), Job{std::move(bytes), std::move(done)});
}

void AsyncFileWriter::Replace(std::filesystem::path path, std::vector<std::uint8_t> bytes, Completion done)
{
    {
        std::unique_lock lock(m_mutex);
        // Both containers must lose the path together: Run extracts a map entry for every path it
        // pops and would find none here.
        if (m_pending.erase(path) > 0) std::erase(m_order, path);
        // An older buffer being renamed into place now must not land after this one.
        m_written.wait(lock, [&] { return m_writing != path; });
    }
    // The mutex is free during the disk work, so the worker can carry on with other paths.
    std::string error;
    if (!ReplaceFileUnsynced(path, bytes, &error)) {
        if (done) done(false, error);
        return;
    }
    std::unique_lock lock(m_mutex);
    Queue(lock, std::move(path), Job{{}, std::move(done), true});
}

void AsyncFileWriter::Queue(std::unique_lock<std::mutex>& lock, std::filesystem::path path, Job job)
{
    if (auto it = m_pending.find(path); it != m_pending.end()) {
        // The path keeps its place in m_order; the older job's bytes and completion are destroyed
        // here.
        it->second = std::move(job);
        return;
    }
    m_order.push_back(path);
    m_pending.emplace(std::move(path), std::move(job));
    if (m_running) return;
    m_running = true;
    if constexpr (!kHasThreads) {
        // Without threads the write happens now; its completion still waits for Poll().
        lock.unlock();
        Run();
        return;
    }
    // A worker that has seen the queue empty holds no lock any more: joining it is immediate.
    if (m_worker.joinable()) m_worker.join();
    m_worker = std::thread([this] { Run(); });
}

void AsyncFileWriter::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_order.empty()) {
        std::filesystem::path path = std::move(m_order.front());
        m_order.pop_front();
        // Taken out before unlocking, so a Submit of this path during the write queues a fresh job
        // instead of changing this one.
        auto node = m_pending.extract(path);
        Job job = std::move(node.mapped());
        m_writing = path;
        lock.unlock();
        std::string error;
        const bool ok = job.syncOnly ? SyncFile(path, &error) : m_write(path, job.bytes, &error);
        lock.lock();
        m_writing.clear();
        m_written.notify_all();
        if (job.done) m_finished.push_back({std::move(job.done), ok, std::move(error)});
    }
    m_running = false;
    m_idle.notify_all();
}

void AsyncFileWriter::Wait()
{
    std::thread worker;
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_running; });
        worker = std::move(m_worker);
    }
    if (worker.joinable()) worker.join();
}

void AsyncFileWriter::Flush()
{
    Wait();
    Poll();
}

void AsyncFileWriter::Poll()
{
    // Swapped out under the lock and run without it, so a completion may call Submit or Poll
    // itself.
    std::vector<Finished> finished;
    {
        std::lock_guard lock(m_mutex);
        finished.swap(m_finished);
    }
    for (auto& f : finished) f.done(f.ok, f.error);
}

AsyncFileWriter& AsyncFileWriter::Shared()
{
    static AsyncFileWriter writer;
    return writer;
}

} // namespace engine
