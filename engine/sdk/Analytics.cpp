#include "engine/sdk/Analytics.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>
#include <fstream>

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

class JsonLinesFile {
public:
    void Open(const std::filesystem::path& file)
    {
        m_file = file;
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    }
    void Close() { m_file.clear(); }
    bool isOpen() const { return !m_file.empty(); }

    void Append(const std::vector<std::string>& lines)
    {
        if (m_file.empty() || lines.empty()) return;
        std::ofstream out(m_file, std::ios::app | std::ios::binary);
        for (const auto& line : lines) out << line << '\n';
        if (!out) Log::Warning("Analytics: cannot write " + m_file.string());
    }

private:
    std::filesystem::path m_file;
};

JsonLinesFile g_engineFile;
JsonLinesFile g_publisherFile;
std::vector<std::string> g_publisherBuffer;

} // namespace

std::string FormatAnalyticsLine(std::string_view name, const AnalyticsProperties* properties)
{
    nlohmann::ordered_json line;
    line["name"] = std::string(name);
    if (properties) {
        nlohmann::ordered_json props = nlohmann::ordered_json::object();
        for (const auto& entry : *properties) {
            const auto& key = entry.first;
            std::visit([&](const auto& v) { props[key] = v; }, entry.second.value());
        }
        line["properties"] = std::move(props);
    }
    line["time"] = UtcStamp();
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
    if (!g_publisherFile.isOpen()) return;
    g_publisherBuffer.push_back(std::move(line));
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
