/*
 * Acquire opens or creates the lock file, insists on a regular file, takes a non-blocking
 * exclusive flock and only then writes its own pid. The descriptor moves into the caller's
 * optional, and closing it in the destructor gives the directory up. A refused caller reads the
 * file through Holder just to word its error.
 */
#include "engine/core/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// The holder writes its pid into the file, so the refusal can name it.
std::string Holder(int fd)
{
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    if (!pid.empty() && pid.back() == '\n') pid.pop_back();
    // "4127\n" gives "4127"; an empty file or any other text gives an empty string, and the error
    // then names no pid.
    return pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ? std::string() : pid;
}

} // namespace

DataDirLock::Outcome DataDirLock::Acquire(
    const std::filesystem::path& dir, std::optional<DataDirLock>& lock, std::string& error)
{
    // An flock belongs to the open file, so a lock still held through this optional would refuse
    // the new descriptor even within one process.
    lock.reset();
    const std::filesystem::path file = dir / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Outcome::Unsupported;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = file.string() + " is not a regular file";
        return Outcome::Unsupported;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        const std::string holder = err == EWOULDBLOCK ? Holder(fd) : std::string();
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error = "another shardfall process" + (holder.empty() ? std::string() : " (pid " + holder + ")");
            return Outcome::InUse;
        }
        error = "cannot lock " + file.string() + ": " + std::strerror(err);
        return Outcome::Unsupported;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first keeps the tail of a longer old pid from following a shorter one.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    lock.emplace(DataDirLock(fd));
    return Outcome::Held;
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

DataDirLock::~DataDirLock()
{
    if (m_fd >= 0) ::close(m_fd);
}

} // namespace engine
