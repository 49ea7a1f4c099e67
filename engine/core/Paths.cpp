#include "engine/core/Paths.h"

#include <cstdlib>

#include "engine/core/AsyncFileWriter.h"
#include "engine/core/AtomicFile.h"

namespace engine::Paths {
namespace {
std::optional<std::filesystem::path> g_dataDir;
} // namespace

std::optional<std::filesystem::path> EnvironmentDataDir(std::string* why)
{
    // XDG asks to ignore a relative value.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "shardfall";
    const char* home = std::getenv("HOME");
    if (home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "shardfall";
    if (why)
        *why = home && *home ? "HOME (" + std::string(home) + ") is not an absolute path"
                             : std::string("HOME is not set");
    return std::nullopt;
}

// Writes still pending belong to the old directory: they land before it changes.
void SetDataDir(std::filesystem::path dir)
{
    AsyncFileWriter::Shared().Flush();
    g_dataDir = std::move(dir);
}

void ResetDataDir()
{
    AsyncFileWriter::Shared().Flush();
    g_dataDir.reset();
}

std::filesystem::path DataDir()
{
    if (g_dataDir) return *g_dataDir;
    return EnvironmentDataDir().value_or(std::filesystem::current_path() / "shardfall-data");
}

bool CheckWritable(const std::filesystem::path& dir, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "not a directory";
        return false;
    }
    const std::filesystem::path probe = dir / ".write-check";
    // A probe needs no trip to the disk: an fsync here would only slow the start.
    constexpr std::string_view kProbe = "shardfall\n";
    if (!ReplaceFileUnsynced(probe, std::span(reinterpret_cast<const std::uint8_t*>(kProbe.data()), kProbe.size()), &error))
        return false;
    std::filesystem::remove(probe, ec);
    return true;
}

} // namespace engine::Paths
