/*
 * Holds the paths whose latest reported write failed; only a path newly inserted is logged, and
 * Succeeded erases it again.
 */
#include "engine/core/WriteFailures.h"

#include <set>

#include "engine/core/Log.h"

namespace engine::WriteFailures {
namespace {
std::set<std::filesystem::path> g_failing;
} // namespace

void Failed(const std::filesystem::path& path, std::string_view message)
{
    if (g_failing.insert(path).second) Log::Error(message);
}

void Succeeded(const std::filesystem::path& path) { g_failing.erase(path); }

} // namespace engine::WriteFailures
