#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string Reason(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

bool Fail(std::string* error, std::string why)
{
    if (error) *error = std::move(why);
    return false;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void SyncDirectory(const std::filesystem::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error)
{
    const std::filesystem::path dir = path.parent_path();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) return Fail(error, "cannot create " + dir.string() + ": " + ec.message());

    std::filesystem::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, Reason(("cannot create " + temp.string()).c_str(), errno));

    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, Reason(("cannot write " + temp.string()).c_str(), err));
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, Reason(("cannot close " + temp.string()).c_str(), err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, Reason(("cannot replace " + path.string()).c_str(), err));
    }
    SyncDirectory(dir);
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error)
{
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

FileReadResult ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes)
{
    FileReadResult result;
    // Non-blocking so that a FIFO in the file's place cannot hang the reader.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        result.error = Reason("cannot open", errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = "not a regular file";
        ::close(fd);
        return result;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        result.error = "file of " + std::to_string(st.st_size) + " bytes is larger than the " +
            std::to_string(maxBytes) + " bytes allowed";
        ::close(fd);
        return result;
    }
    // Read in chunks up to the bound rather than trusting the size seen above.
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = Reason("cannot read", errno);
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            result.error = "file is larger than the " + std::to_string(maxBytes) + " bytes allowed";
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        result.bytes.insert(result.bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    result.status = FileReadStatus::Ok;
    return result;
}

} // namespace engine
