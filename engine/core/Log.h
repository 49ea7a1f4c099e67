#pragma once
// Log: levelled messages to stderr, plus captures that tests read back.
// Preconditions use ENGINE_ASSERT (a programming error aborts with a message);
// anything a player can cause logs and returns instead.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogRecord {
    LogLevel level;
    std::string message;
};

namespace Log {
void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }
// Messages below this level are not printed (captures still see them).
void SetMinimumLevel(LogLevel level);
LogLevel MinimumLevel();
} // namespace Log

// Collects every record written while alive (innermost capture wins).
// With echo off, captured records are not printed.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return m_records; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { m_records.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogRecord> m_records;
    LogCapture* m_previous;
    bool m_echo;
};

[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);

} // namespace engine

#define ENGINE_ASSERT(cond, msg) \
    do { if (!(cond)) ::engine::AssertFailed(#cond, (msg), __FILE__, __LINE__); } while (0)
