/*
 * The data directory is worked out afresh on each DataDir call: a directory given to SetDataDir
 * wins, otherwise the environment is read again.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <optional>

namespace engine::Paths {
namespace {
std::optional<std::filesystem::path> g_dataDir;

std::filesystem::path FromEnvironment()
{
    // XDG asks to ignore a relative value.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "shardfall";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "shardfall";
    // With neither variable usable, data goes under whatever working directory the process has at
    // the time of the call.
    return std::filesystem::current_path() / "shardfall-data";
}
} // namespace

void SetDataDir(std::filesystem::path dir) { g_dataDir = std::move(dir); }

void ResetDataDir() { g_dataDir.reset(); }

std::filesystem::path DataDir() { return g_dataDir ? *g_dataDir : FromEnvironment(); }

} // namespace engine::Paths
