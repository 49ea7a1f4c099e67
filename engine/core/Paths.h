#pragma once
// Paths: the persistent data directory where saves, preferences, sound
// settings and logs live. Chosen once: --data-dir, else $XDG_DATA_HOME/shardfall,
// else ~/.local/share/shardfall. Only absolute variables count: a relative one
// would follow whatever directory the game happens to start in.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::Paths {

// The command line's --data-dir.
void SetDataDir(std::filesystem::path dir);
// Back to the environment's choice.
void ResetDataDir();
std::filesystem::path DataDir();
// The environment's choice, or nullopt with the reason when neither
// XDG_DATA_HOME nor HOME is an absolute path. The game refuses to start then
// (unless given --data-dir); DataDir() falls back to the current directory.
std::optional<std::filesystem::path> EnvironmentDataDir(std::string* why = nullptr);

// Creates dir if needed and proves it takes a file (a small probe written,
// flushed and removed). False with the reason when it cannot: read-only,
// full, not a directory, or under a parent that cannot be written.
bool CheckWritable(const std::filesystem::path& dir, std::string& error);

} // namespace engine::Paths
