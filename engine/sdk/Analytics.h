#pragma once
// Analytics: the two outside analytics services the game reports to, kept on
// this machine as JSON lines (name, properties in the order given, UTC time),
// one file per service. The engine's service writes each event at once; the
// publisher's SDK buffers events until it is asked to flush (or its buffer
// fills, or the process shuts it down), as the real one batches its uploads.

#include <cstddef>
#include <cstdint>
#include <filesystem>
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
