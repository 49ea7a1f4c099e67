/*
 * Sends each message to the innermost capture, if there is one, and to stderr if its level and
 * that capture's echo setting allow it. The current capture and the minimum level are globals
 * shared by all callers, and captures form a stack linked through their previous pointers.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Info;

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view message)
{
    bool print = level >= g_minimum;
    if (g_capture) {
        g_capture->m_records.push_back({level, std::string(message)});
        print = print && g_capture->m_echo;
    }
    // The length is passed as a precision because a string_view need not end in a null character.
    if (print)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }
LogLevel Log::MinimumLevel() { return g_minimum; }

// The destructor puts back the capture saved here, so nested captures must end in reverse order,
// as scoped objects do.
LogCapture::LogCapture(bool echo) : m_previous(g_capture), m_echo(echo) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = m_previous; }

bool LogCapture::Contains(std::string_view text) const
{
    for (const auto& r : m_records)
        if (r.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    for (const auto& r : m_records)
        if (r.level == level && r.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const
{
    int n = 0;
    for (const auto& r : m_records) n += r.level == level;
    return n;
}

// Writes to stderr directly, so neither the minimum level nor a silent capture can hide the reason
// for the abort.
void AssertFailed(const char* condition, std::string_view message, const char* file, int line)
{
    std::fprintf(stderr, "assertion failed: %s (%.*s) at %s:%d\n", condition,
        static_cast<int>(message.size()), message.data(), file, line);
    std::abort();
}

} // namespace engine
