#pragma once
// Paths: the persistent data directory where saves, preferences, sound
// settings and logs live. Chosen once: --data-dir, else $XDG_DATA_HOME/shardfall,
// else ~/.local/share/shardfall.

#include <filesystem>
#include <string>

namespace engine::Paths {

// The command line's --data-dir.
void SetDataDir(std::filesystem::path dir);
// Back to the environment's choice.
void ResetDataDir();
std::filesystem::path DataDir();

// Creates dir if needed and proves it takes a file (a small probe written,
// flushed and removed). False with the reason when it cannot: read-only,
// full, not a directory, or under a parent that cannot be written.
bool CheckWritable(const std::filesystem::path& dir, std::string& error);

} // namespace engine::Paths
