/*
 * Replaces whole files through a temporary sibling and a rename, reads files up to a size limit,
 * and keeps numbered copies of damaged ones. MoveAside and CopyAside share KeepAside, which picks
 * the name and prunes old copies, and differ only in the callback that puts the file there.
 * CopyAside's callback goes back through WriteFileAtomically, so a copy is written with the same
 * care as a save. Errors travel as text through Fail and Reason, and errno is captured before any
 * cleanup call can change it.
 */
#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string Reason(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

// The constant false lets a caller report and leave in one statement; a null error just drops the
// text.
bool Fail(std::string* error, std::string why)
{
    if (error) *error = std::move(why);
    return false;
}

// write may accept fewer bytes than asked, so the loop advances by what was taken and retries
// after a signal. Zero bytes succeed without a call, and on false errno still belongs to the
// failed write.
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

// Makes a rename in dir durable, as far as the system allows: failures are ignored because the
// rename has already happened. A bare name such as "save.json" has an empty parent, which here
// means the current directory.
void SyncDirectory(const std::filesystem::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view kTemporarySuffix = ".tmp";

// Appends rather than replacing the extension, so "save.json" gives "save.json.tmp". Staying in
// the target's directory keeps the later rename within one file system.
std::filesystem::path TemporaryPath(const std::filesystem::path& path)
{
    std::filesystem::path temp = path;
    temp += kTemporarySuffix;
    return temp;
}

// Sortable and safe in a file name on every platform: 20261225T023000Z.
std::string UtcStamp(UtcTime t)
{
    using namespace std::chrono;
    const auto secs = floor<seconds>(t);
    // Flooring to the day splits the time into a date and a non-negative remainder, even for times
    // before 1970.
    const auto day = floor<days>(secs);
    const year_month_day ymd{day};
    const hh_mm_ss hms{secs - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(ymd.year()),
        static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
        static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return text;
}

// One existing copy, ordered by age. Stamps have fixed-width fields, so comparing them as text
// compares times; serials compare as numbers, so 10 comes after 2.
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
    // A directory that cannot be opened or read further ends the loop without an error, and the
    // copies found so far are returned.
    for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        DamagedCopy copy;
        copy.path = it->path();
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const std::size_t dash = rest.find('-');
        copy.stamp = std::string(rest.substr(0, dash));
        // "20261225T023000Z-2" splits into that stamp and serial 2; without a dash the whole rest
        // is the stamp and the serial stays 1.
        if (dash != std::string_view::npos) {
            const std::string_view serial = rest.substr(dash + 1);
            std::from_chars(serial.data(), serial.data() + serial.size(), copy.serial);
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error)
{
    const std::filesystem::path dir = path.parent_path();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) return Fail(error, "cannot create " + dir.string() + ": " + ec.message());

    const std::filesystem::path temp = TemporaryPath(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, Reason(("cannot create " + temp.string()).c_str(), errno));

    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file whose contents were never stored.
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        // Saved first, since close and unlink may overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, Reason(("cannot write " + temp.string()).c_str(), err));
    }
    // Some file systems report a write error only at close, so a failure here still abandons the
    // temporary file and leaves the target alone.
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
    // The status starts as Failed, so the early returns below only need to fill in the error; Ok
    // is set once the end of the file is reached.
    FileReadResult result;
    // Non-blocking so that a FIFO in the file's place cannot hang the reader.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        result.error = Reason("cannot open", errno);
        return result;
    }
    struct stat st {};
    // The check is made on the open descriptor, so it describes the very file that is read even if
    // the path is replaced meanwhile.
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
            // Drops the partial contents, so a failed result never carries half a file.
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        // Tested before the insert, so result.bytes never exceeds maxBytes even when the file
        // grows during the read; a file of exactly maxBytes passes.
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
    // The serial goes one past the highest in use for this second: with serials 1 and 2 present
    // the new copy ends in "-3", while the first of a second has no suffix.
    for (const auto& c : copies)
        if (c.stamp == stamp) kept.serial = std::max(kept.serial, c.serial + 1);
    kept.path = dir / (prefix + stamp + (kept.serial > 1 ? "-" + std::to_string(kept.serial) : std::string()));
    // Pruning comes after this, so a failed move or copy costs none of the older evidence.
    if (!place(kept.path)) return std::nullopt;

    // Oldest first; the copy just made stays even when a clock set back makes it look older.
    std::sort(copies.begin(), copies.end());
    const std::size_t total = copies.size() + 1;
    // copies was listed before the new file existed, hence the extra one in total. With three
    // older copies total is 4, so only index 0 is removed and three remain. Adding on the left
    // avoids an unsigned subtraction that would wrap when there are few copies.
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

// Call it while no write into dir is in progress: a temporary file in use looks the same as an
// abandoned one, and removing it makes that write's rename fail.
int RemoveStaleTemporaryFiles(const std::filesystem::path& dir)
{
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A file named just ".tmp" has no name before the suffix and is kept.
        if (name.size() <= kTemporarySuffix.size() || !name.ends_with(kTemporarySuffix)) continue;
        std::error_code statusError;
        // symlink_status does not follow links, so a link ending in ".tmp" is left in place even
        // if it points to a regular file.
        if (!std::filesystem::is_regular_file(it->symlink_status(statusError))) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

} // namespace engine
