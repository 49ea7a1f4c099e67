#pragma once
// Paths: the persistent data directory where saves, preferences, sound
// settings and logs live. Chosen once: --data-dir, else $XDG_DATA_HOME/shardfall,
// else ~/.local/share/shardfall.

#include <filesystem>

namespace engine::Paths {

// The command line's --data-dir.
void SetDataDir(std::filesystem::path dir);
// Back to the environment's choice.
void ResetDataDir();
std::filesystem::path DataDir();

} // namespace engine::Paths
