#pragma once
// Whole-file writes that a crash cannot tear: the bytes go to a temporary file
// beside the target, are flushed and fsynced, then renamed over the target (and
// the directory is fsynced), so the target is always the old or the new file.
// Each write creates its own temporary file ("<name>.<pid>-<serial>.tmp",
// never one that exists), so two writers never share one.
// Reads are bounded so a huge file is refused, not loaded.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {

// Creates the parent directories. On failure the target is untouched, the
// temporary file removed and error (when given) says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
    std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);
// The same replacement without waiting for the disk: the new bytes are under
// the name when it returns, in the system's cache, so killing the process
// cannot lose them; SyncFile then makes them safe from a power loss. Until
// then a power loss may cost this write (ext4's replace-by-rename keeps the
// old or the new file).
bool ReplaceFileUnsynced(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
    std::string* error = nullptr);
// Flushes the file (whatever now has its name) and its directory to the disk.
bool SyncFile(const std::filesystem::path& path, std::string* error = nullptr);

enum class FileReadStatus { Ok, Missing, Failed };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Failed;
    std::vector<std::uint8_t> bytes;
    std::string error;
    bool link = false; // Failed because it is a symbolic link that was not followed
};

enum class Links { Follow, Refuse };

// Reads the whole file, refusing one larger than maxBytes, and with
// Links::Refuse one that is a symbolic link (Failed, "a symbolic link").
FileReadResult ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes, Links links = Links::Follow);

// Keeps a file that failed to read as evidence instead of deleting it: renames
// it to "<name>.damaged-<UTC, YYYYMMDDTHHMMSSZ>" beside itself (a serial is
// appended within one second), then removes all but the newest
// kKeptDamagedCopies such copies of that name. Returns the new path, or
// nullopt with error (when given) saying why nothing moved.
inline constexpr std::size_t kKeptDamagedCopies = 3;
std::optional<std::filesystem::path> MoveAside(
    const std::filesystem::path& path, UtcTime utcNow, std::string* error = nullptr);
// The same evidence for a file that stays in place: its bytes are written
// under the next "<name>.damaged-..." name, with the same pruning.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path,
    std::span<const std::uint8_t> bytes, UtcTime utcNow, std::string* error = nullptr);

// Removes, from dir alone (not below it), the temporary files that writes
// cut short left behind: regular files named "<name>.tmp" by an older build,
// or "<name>.<pid>-<serial>.tmp" by a writer no longer alive. A process still
// running keeps its own. Anything else by such a name (FIFO, link, directory)
// is moved aside with a warning. Returns how many files were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& dir, UtcTime utcNow);

} // namespace engine
