/*
 * Files are replaced by writing a uniquely named temporary beside the target and renaming it over,
 * with fsync either done on the spot or left to a later SyncFile. Reads check the opened
 * descriptor and stop at a byte limit. Damaged files are kept under time-stamped names by
 * KeepAside, which takes the actual move or copy as a callback and prunes old copies afterwards.
 * The start-up cleanup relies on the temporary naming scheme to find the writer's process, so
 * TemporaryPath and TemporaryOwner must change together.
 */
#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Reason(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

bool Fail(std::string* error, std::string why)
{
    if (error) *error = std::move(why);
    return false;
}

// write() may take fewer bytes than asked: if 4 of 10 go through, data moves on by 4 and the loop
// retries with 6. A signal before anything was written (EINTR) just repeats the call. An empty
// buffer succeeds without a call.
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

// A rename is recorded in the directory, not in the file, so it needs an fsync of its own to
// survive a power loss. This is best effort: errors are ignored. An empty dir, which parent_path
// gives for a bare file name, means the current directory.
void SyncDirectory(const std::filesystem::path& dir)
{
#ifdef __EMSCRIPTEN__
    // The browser's files are in memory until the page copies them to
    // IndexedDB; it does so now (and once more if a copy is under way).
    EM_ASM({ if (Module.persistFiles) Module.persistFiles(); });
#endif
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr int kTemporaryAttempts = 16;

// "<name>.<pid>-<serial>.tmp": no two writers, in this process or another,
// ever share a temporary file, and the start-up cleanup can tell whose it is.
std::filesystem::path TemporaryPath(const std::filesystem::path& path)
{
    static std::atomic<unsigned long> serial{0};
    std::filesystem::path temp = path;
    // With pid 812, the first write of "save.dat" gets "save.dat.812-1.tmp". The counter is atomic
    // because writers may run on several threads.
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1) + 1);
    temp += kTemporarySuffix;
    return temp;
}

// Only ever a regular file this call made: O_CREAT | O_EXCL refuses whatever
// already has the name (a FIFO that would block, a link that would send the
// bytes elsewhere, a directory), and the next name is tried instead.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temp, std::string* error)
{
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temp = TemporaryPath(path);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Only a taken name is worth another try; other errors, such as a missing permission,
        // would meet the next name too.
        if (errno != EEXIST) {
            Fail(error, Reason(("cannot create " + temp.string()).c_str(), errno));
            return -1;
        }
    }
    Fail(error, "cannot create a temporary file beside " + path.string() + ": every name tried is taken");
    return -1;
}

// The pid of the writer that named a temporary file, 0 for a name without one
// (an older build's "<name>.tmp").
pid_t TemporaryOwner(std::string_view name)
{
    // The caller must have checked the suffix. "save.dat.812-3.tmp" becomes "save.dat.812-3", the
    // part after the last dot is "812-3", and the result is 812.
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return 0;
    const std::string_view tag = name.substr(dot + 1);
    const std::size_t dash = tag.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == tag.size()) return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(tag.data(), tag.data() + dash, pid);
    // Both numbers must use up their whole field, so a name such as "notes.12a-3.tmp" counts as
    // having no owner.
    if (ec != std::errc{} || end != tag.data() + dash || pid <= 0) return 0;
    unsigned long serial = 0;
    const auto [serialEnd, serialEc] = std::from_chars(tag.data() + dash + 1, tag.data() + tag.size(), serial);
    if (serialEc != std::errc{} || serialEnd != tag.data() + tag.size()) return 0;
    return static_cast<pid_t>(pid);
}

// Signal 0 delivers nothing and only tests whether the process exists. EPERM means it exists but
// belongs to another user, so it counts as alive.
bool IsAlive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// Sortable and safe in a file name on every platform: 20261225T023000Z.
std::string UtcStamp(UtcTime t)
{
    using namespace std::chrono;
    // floor rather than truncation keeps times before 1970 on the right day: one second before the
    // epoch is 23:59:59 of the previous day, not a negative time.
    const auto secs = floor<seconds>(t);
    const auto day = floor<days>(secs);
    const year_month_day ymd{day};
    const hh_mm_ss hms{secs - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(ymd.year()),
        static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
        static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return text;
}

// Stamps have fixed-width fields, so comparing them as text is chronological for four-digit years.
// The serial is compared as a number, since as text "10" would sort before "2".
struct DamagedCopy {
    std::string stamp;
    unsigned long serial = 1;
    std::filesystem::path path;

    bool operator<(const DamagedCopy& o) const { return stamp != o.stamp ? stamp < o.stamp : serial < o.serial; }
};

// The copies MoveAside made of one file name: "<prefix><stamp>[-<serial>]".
std::vector<DamagedCopy> DamagedCopies(const std::filesystem::path& dir, const std::string& prefix)
{
    std::vector<DamagedCopy> copies;
    std::error_code ec;
    // A directory that cannot be opened yields an empty list, and an error on the way ends the
    // scan with what was found so far.
    for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        DamagedCopy copy;
        copy.path = it->path();
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const std::size_t dash = rest.find('-');
        // Without a dash, substr(0, npos) takes the whole rest and the serial stays 1;
        // "20261225T023000Z-2" gives serial 2.
        copy.stamp = std::string(rest.substr(0, dash));
        if (dash != std::string_view::npos) {
            const std::string_view serial = rest.substr(dash + 1);
            std::from_chars(serial.data(), serial.data() + serial.size(), copy.serial);
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace

namespace {

// The steps must keep this order: data written, synced if asked, closed, and only then renamed.
// Renaming earlier could put a partial file under the real name. The temporary sits in the
// target's own directory because rename cannot cross file systems.
bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool sync, std::string* error)
{
    const std::filesystem::path dir = path.parent_path();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) return Fail(error, "cannot create " + dir.string() + ": " + ec.message());

    std::filesystem::path temp;
    const int fd = CreateTemporary(path, temp, error);
    if (fd < 0) return false;

    if (!WriteAll(fd, bytes.data(), bytes.size()) || (sync && ::fsync(fd) != 0)) {
        // Saved first, because close and unlink may overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, Reason(("cannot write " + temp.string()).c_str(), err));
    }
    // Some file systems report a failed write only at close, so the target is not replaced until
    // close has succeeded.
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
    if (sync) SyncDirectory(dir);
    return true;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error)
{
    return Replace(path, bytes, true, error);
}

bool ReplaceFileUnsynced(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error)
{
    return Replace(path, bytes, false, error);
}

bool SyncFile(const std::filesystem::path& path, std::string* error)
{
    // fsync acts on the file rather than on one descriptor's writes, so a fresh read-only
    // descriptor is enough.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail(error, Reason(("cannot open " + path.string()).c_str(), errno));
    const bool synced = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!synced) return Fail(error, Reason(("cannot sync " + path.string()).c_str(), err));
    SyncDirectory(path.parent_path());
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error)
{
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

FileReadResult ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes, Links links)
{
    FileReadResult result;
    // Non-blocking so that a FIFO in the file's place cannot hang the reader.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int err = errno;
        result.status = err == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        // O_NOFOLLOW makes open fail with ELOOP on a link. When links are followed, the same code
        // means too many links in a chain and is reported as an ordinary failure.
        result.link = err == ELOOP && links == Links::Refuse;
        result.error = result.link ? "a symbolic link, not followed" : Reason("cannot open", err);
        return result;
    }
    struct stat st {};
    // Checked on the open descriptor, not the path, so the file examined is the one read below
    // even if the name is replaced meanwhile.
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
        // Exactly maxBytes is still accepted. The bytes are cleared on refusal, so a failed result
        // never carries part of a file.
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

namespace {

// Names the next damaged copy of path, lets place() put it there, then prunes
// the oldest copies beyond kKeptDamagedCopies.
template <class Place>
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, UtcTime utcNow, Place&& place)
{
    const std::filesystem::path dir = path.parent_path();
    const std::string prefix = path.filename().string() + ".damaged-";
    const std::string stamp = UtcStamp(utcNow);
    std::vector<DamagedCopy> copies = DamagedCopies(dir, prefix);

    DamagedCopy kept{stamp, 1, {}};
    // If this second already has copies with serials 1 and 2, the new one gets 3 and its name ends
    // in "-3"; serial 1 is left out of the name.
    for (const auto& c : copies)
        if (c.stamp == stamp) kept.serial = std::max(kept.serial, c.serial + 1);
    kept.path = dir / (prefix + stamp + (kept.serial > 1 ? "-" + std::to_string(kept.serial) : std::string()));
    // Returning before the pruning means a failed move or copy costs no older evidence.
    if (!place(kept.path)) return std::nullopt;

    // Oldest first; the copy just made stays even when a clock set back makes it look older.
    std::sort(copies.begin(), copies.end());
    const std::size_t total = copies.size() + 1;
    // With four older copies total is 5, so indexes 0 and 1 go, leaving two old ones and the new.
    // Adding on the left avoids an unsigned wrap-around when total is below the limit.
    for (std::size_t i = 0; i + kKeptDamagedCopies < total; ++i) {
        std::error_code ec;
        std::filesystem::remove(copies[i].path, ec);
    }
    return kept.path;
}

} // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, UtcTime utcNow, std::string* error)
{
    return KeepAside(path, utcNow, [&](const std::filesystem::path& target) {
        if (::rename(path.c_str(), target.c_str()) != 0)
            return Fail(error, Reason(("cannot move " + path.string() + " to " + target.string()).c_str(), errno));
        // The rename has already happened, so a failed directory sync does not turn it into a
        // failure.
        SyncDirectory(path.parent_path());
        return true;
    });
}

std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path,
    std::span<const std::uint8_t> bytes, UtcTime utcNow, std::string* error)
{
    return KeepAside(path, utcNow, [&](const std::filesystem::path& target) {
        return WriteFileAtomically(target, bytes, error);
    });
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& dir, UtcTime utcNow)
{
    int removed = 0;
    // Moved only after the scan, because MoveAside renames and deletes entries in the very
    // directory being iterated.
    std::vector<std::filesystem::path> strangers;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= kTemporarySuffix.size() || !name.ends_with(kTemporarySuffix)) continue;
        // A live writer, maybe another process on this directory, is still using it.
        if (const pid_t owner = TemporaryOwner(name); owner != 0 && IsAlive(owner)) continue;
        std::error_code statusError;
        // symlink_status looks at the link itself; following it would let a link to a regular file
        // pass as one.
        const auto status = it->symlink_status(statusError);
        if (statusError) continue;
        if (!std::filesystem::is_regular_file(status)) {
            strangers.push_back(it->path());
            continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    // Not ours to delete, and in the way of nothing now, but worth a look.
    for (const auto& path : strangers) {
        std::string error;
        // The new name ends in the stamp rather than ".tmp", so the next cleanup does not pick it
        // up again.
        if (const auto aside = MoveAside(path, utcNow, &error))
            Log::Warning(path.string() + " is not a regular file; moved to " + aside->string());
        else
            Log::Warning(path.string() + " is not a regular file and stays: " + error);
    }
    return removed;
}

} // namespace engine
