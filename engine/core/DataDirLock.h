#pragma once
// DataDirLock: one game process per data directory. Two processes on one
// directory would each save over the other's progress, so the second is
// refused while the first runs. The lock is an flock on "<dir>/.lock", which
// the kernel drops when its holder ends, however it ends.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataDirLock {
public:
    enum class Outcome { Held, InUse, Unsupported };

    // Held: this process has the directory. InUse: another process holds it,
    // and error names it ("another shardfall process (pid N)"). Unsupported:
    // the lock itself could not be taken (a file system without locks);
    // error says why and the caller decides.
    static Outcome Acquire(const std::filesystem::path& dir, std::optional<DataDirLock>& lock, std::string& error);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&&) = delete;
    DataDirLock(const DataDirLock&) = delete;
    ~DataDirLock();

    static constexpr const char* kFileName = ".lock";

private:
    explicit DataDirLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace engine
