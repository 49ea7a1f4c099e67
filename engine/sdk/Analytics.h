#pragma once
// Analytics: the two outside analytics services the game reports to, kept on
// this machine as JSON lines (name, properties in the order given, UTC time),
// one file per service. The engine's service writes each event at once; the
// publisher's SDK buffers events until it is asked to flush (or its buffer
// fills, or the process shuts it down), as the real one batches its uploads.
//
// The logs are bounded: a file that would pass kRotateBytes becomes
// "<name>.1" (replacing the older one) and a new file starts. They never take
// the room the save needs: a line that would leave less than kReservedBytes
// free on the disk is dropped, with one logged line until a write works again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::sdk {

// An int, a bool or a string. Enumeration values travel as their names.
class AnalyticsValue {
public:
    AnalyticsValue(int v) : m_value(static_cast<std::int64_t>(v)) {}
    AnalyticsValue(std::int64_t v) : m_value(v) {}
    AnalyticsValue(bool v) : m_value(v) {}
    AnalyticsValue(std::string v) : m_value(std::move(v)) {}
    AnalyticsValue(std::string_view v) : m_value(std::string(v)) {}
    AnalyticsValue(const char* v) : m_value(std::string(v)) {}

    const std::variant<std::int64_t, bool, std::string>& value() const { return m_value; }
    bool operator==(const AnalyticsValue&) const = default;

private:
    std::variant<std::int64_t, bool, std::string> m_value;
};

using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

inline constexpr std::uint64_t kRotateBytes = std::uint64_t{1} << 20;
// Many times what the save, its backup, their temporary copies and the
// settings files take together.
inline constexpr std::uint64_t kReservedBytes = std::uint64_t{256} << 10;

// Bytes free to an unprivileged writer on the file system of an open file,
// or nullopt when unknown (then nothing is held back). Tests give a small disk.
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(int fd)>;
// An empty probe goes back to asking the file system.
void SetFreeSpaceProbe(FreeSpaceProbe probe);

// One JSON object per line: {"name":..,"properties":{..},"time":"YYYY-MM-DDTHH:MM:SSZ"}.
std::string FormatAnalyticsLine(std::string_view name, const AnalyticsProperties* properties);

namespace EngineAnalytics {
// Where events go; until opened they are dropped.
void Open(const std::filesystem::path& file);
void Close();
void CustomEvent(std::string_view name);
void CustomEvent(std::string_view name, const AnalyticsProperties& properties);
} // namespace EngineAnalytics

namespace PublisherAnalytics {
inline constexpr std::size_t kBufferLimit = 64;
void Open(const std::filesystem::path& file);
// Flushes what is buffered, then stops writing.
void Close();
void ReportEvent(std::string_view name);
void ReportEvent(std::string_view name, const AnalyticsProperties& properties);
void Flush();
std::size_t BufferedCount();
} // namespace PublisherAnalytics

} // namespace engine::sdk
