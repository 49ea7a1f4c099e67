#pragma once
// AsyncFileWriter: whole-file atomic writes on a background thread, so a save
// never waits for the disk on the main thread. Each path has one pending slot:
// a newer buffer replaces an older one not yet started, and writes to one path
// land in the order they were submitted, so an older buffer never lands after
// a newer one. The worker runs only while there is something to write and is
// joined by Flush(), so a process without pending writes has no extra thread
// (which keeps fork() safe). Completions run on the thread calling Poll() or
// Flush(), never on the worker.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AsyncFileWriter {
public:
    using WriteFunction =
        std::function<bool(const std::filesystem::path&, std::span<const std::uint8_t>, std::string* error)>;
    // Told whether the write landed and, when not, why. A buffer replaced
    // before it was written is never told.
    using Completion = std::function<void(bool ok, const std::string& error)>;

    // write defaults to WriteFileAtomically; tests give a slow or failing one.
    explicit AsyncFileWriter(WriteFunction write = {});
    // Waits for the pending writes; their completions are not run.
    ~AsyncFileWriter();
    AsyncFileWriter(const AsyncFileWriter&) = delete;
    AsyncFileWriter& operator=(const AsyncFileWriter&) = delete;

    void Submit(std::filesystem::path path, std::vector<std::uint8_t> bytes, Completion done = {});
    // Replaces the file on the calling thread, visible at once and safe from
    // a kill (ReplaceFileUnsynced), and fsyncs it on the worker: for what a
    // pause must leave under its name before it returns. A pending write of
    // the path is older and dropped; one being written is waited for. done is
    // told when the file is on the disk, or at once when it could not be replaced.
    void Replace(std::filesystem::path path, std::vector<std::uint8_t> bytes, Completion done = {});
    // Waits until every submitted write has landed or failed, stops the
    // worker, then runs the completions.
    void Flush();
    // Runs the completions of the writes finished so far.
    void Poll();

    // The writer the game's files go through.
    static AsyncFileWriter& Shared();

private:
    struct Job {
        std::vector<std::uint8_t> bytes;
        Completion done;
        bool syncOnly = false; // replaced already, only the fsync is left
    };
    struct Finished {
        Completion done;
        bool ok = false;
        std::string error;
    };
    void Run();
    void Wait();
    void Queue(std::unique_lock<std::mutex>& lock, std::filesystem::path path, Job job); // lock holds m_mutex

    WriteFunction m_write;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::map<std::filesystem::path, Job> m_pending;
    std::deque<std::filesystem::path> m_order;
    std::vector<Finished> m_finished;
    std::filesystem::path m_writing; // the path the worker is writing, empty between jobs
    std::condition_variable m_written;
    bool m_running = false;
    std::thread m_worker;
};

} // namespace engine
