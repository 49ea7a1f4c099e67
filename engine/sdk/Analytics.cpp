/*
 * Turns events into JSON lines and appends them to two process-wide log files. Both paths format
 * through FormatAnalyticsLine and end in JsonLinesFile::Append; engine events go there directly,
 * while publisher events collect in a shared buffer until Flush. Each append opens the file anew,
 * rotates it if needed, checks the free space, repairs a torn last line, writes and closes, so no
 * descriptor is held between events. Problems go to WriteFailures and are not returned to the
 * caller.
 */
#include "engine/sdk/Analytics.h"

#include "engine/core/Clock.h"
#include "engine/core/WriteFailures.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace engine::sdk {
namespace {

std::string UtcStamp()
{
    std::time_t t = static_cast<std::time_t>(Clock::ToUnixSeconds(Clock::UtcNow()));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::optional<std::uint64_t> FileSystemFreeSpace(int fd)
{
    struct statvfs vfs {};
    if (::fstatvfs(fd, &vfs) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

FreeSpaceProbe g_freeSpace;

// Appends whole lines. The file is opened without blocking and without
// following a link, and only a regular file is written: a FIFO or a link in
// its place (as root, a link could point anywhere) is refused, not waited on.
class JsonLinesFile {
public:
    void Open(const std::filesystem::path& file)
    {
        // Only the path is remembered here. A folder that cannot be made raises no error now; it
        // shows when Append fails to open the file.
        m_file = file;
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    }
    void Close() { m_file.clear(); }
    bool isOpen() const { return !m_file.empty(); }

    void Append(const std::vector<std::string>& lines)
    {
        if (m_file.empty() || lines.empty()) return;
        // Joined into one text, the batch is treated as a unit by the rotation, the space check
        // and the failure report.
        std::string text;
        for (const auto& line : lines) text.append(line).push_back('\n');
        std::string error;
        if (AppendText(text, error)) WriteFailures::Succeeded(m_file);
        else WriteFailures::Failed(m_file, "Analytics: cannot write " + m_file.string() + ": " + error);
    }

private:
    int OpenRegular(struct stat& st, std::string& error) const
    {
        const int fd = ::open(m_file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = std::strerror(errno);
            return -1;
        }
        // The open descriptor is examined, not the path, so the file that was checked is the file
        // that gets written.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            error = "not a regular file";
            ::close(fd);
            return -1;
        }
        return fd;
    }

    bool AppendText(std::string text, std::string& error)
    {
        struct stat st {};
        int fd = OpenRegular(st, error);
        if (fd < 0) return false;
        // With a limit of 1048576 bytes, a file of 1048500 and a text of 100 would reach 1048600,
        // so it rotates first; a file of 1048476 ends exactly at the limit and stays. An empty
        // file never rotates, so a text larger than the limit is still written.
        if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) + text.size() > kRotateBytes) {
            ::close(fd);
            std::filesystem::path old = m_file;
            old += ".1";
            if (::rename(m_file.c_str(), old.c_str()) != 0) {
                error = "cannot rotate it to " + old.string() + ": " + std::strerror(errno);
                return false;
            }
            // Creates the new file and refreshes st, so the torn-line check below sees its size
            // and not that of the rotated one.
            fd = OpenRegular(st, error);
            if (fd < 0) return false;
        }
        const std::optional<std::uint64_t> free = g_freeSpace ? g_freeSpace(fd) : FileSystemFreeSpace(fd);
        if (free && *free < kReservedBytes + text.size()) {
            error = "the disk is nearly full; events are dropped to keep room for the save";
            ::close(fd);
            return false;
        }
        bool ok = true;
        // A last line cut short (a crash mid-write) must not swallow the next event.
        char last = '\n';
        if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') text.insert(0, 1, '\n');
        // A write may take fewer bytes than asked, so done advances by what was taken; an
        // interrupted call is simply repeated.
        for (std::size_t done = 0; ok && done < text.size();) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = n < 0 ? std::strerror(errno) : "nothing written";
                ok = false;
            } else {
                done += static_cast<std::size_t>(n);
            }
        }
        // Closing can report a write error that was held back until now. An error already found is
        // kept, being the first cause.
        if (::close(fd) != 0 && ok) {
            error = std::strerror(errno);
            ok = false;
        }
        return ok;
    }

    std::filesystem::path m_file;
};

JsonLinesFile g_engineFile;
JsonLinesFile g_publisherFile;
std::vector<std::string> g_publisherBuffer;

} // namespace

void SetFreeSpaceProbe(FreeSpaceProbe probe) { g_freeSpace = std::move(probe); }

std::string FormatAnalyticsLine(std::string_view name, const AnalyticsProperties* properties)
{
    nlohmann::ordered_json line;
    line["name"] = std::string(name);
    if (properties) {
        nlohmann::ordered_json props = nlohmann::ordered_json::object();
        for (const auto& entry : *properties) {
            const auto& key = entry.first;
            // A key given twice keeps its first place in the output and takes the last value.
            std::visit([&](const auto& v) { props[key] = v; }, entry.second.value());
        }
        line["properties"] = std::move(props);
    }
    line["time"] = UtcStamp();
    // Without indentation, and with line breaks in strings escaped, an event stays on one line.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void EngineAnalytics::Open(const std::filesystem::path& file) { g_engineFile.Open(file); }
void EngineAnalytics::Close() { g_engineFile.Close(); }

void EngineAnalytics::CustomEvent(std::string_view name)
{
    if (g_engineFile.isOpen()) g_engineFile.Append({FormatAnalyticsLine(name, nullptr)});
}

void EngineAnalytics::CustomEvent(std::string_view name, const AnalyticsProperties& properties)
{
    if (g_engineFile.isOpen()) g_engineFile.Append({FormatAnalyticsLine(name, &properties)});
}

void PublisherAnalytics::Open(const std::filesystem::path& file)
{
    // Buffered lines belong to the file open until now, so they are written before the path
    // changes.
    Flush();
    g_publisherFile.Open(file);
}

void PublisherAnalytics::Close()
{
    Flush();
    g_publisherFile.Close();
    g_publisherBuffer.clear();
}

namespace {
void Buffer(std::string line)
{
    // Lines reported while no file is open are not kept for a later Open.
    if (!g_publisherFile.isOpen()) return;
    g_publisherBuffer.push_back(std::move(line));
    // The 64th buffered line is written together with the 63 before it, inside the call that
    // reported it.
    if (g_publisherBuffer.size() >= PublisherAnalytics::kBufferLimit) PublisherAnalytics::Flush();
}
} // namespace

void PublisherAnalytics::ReportEvent(std::string_view name) { Buffer(FormatAnalyticsLine(name, nullptr)); }

void PublisherAnalytics::ReportEvent(std::string_view name, const AnalyticsProperties& properties)
{
    Buffer(FormatAnalyticsLine(name, &properties));
}

void PublisherAnalytics::Flush()
{
    g_publisherFile.Append(g_publisherBuffer);
    g_publisherBuffer.clear();
}

std::size_t PublisherAnalytics::BufferedCount() { return g_publisherBuffer.size(); }

} // namespace engine::sdk
