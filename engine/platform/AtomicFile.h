#pragma once
// Whole-file writes that a crash cannot tear: the bytes go to a temporary file
// beside the target, are flushed and fsynced, then renamed over the target (and
// the directory is fsynced), so the target is always the old or the new file.
// Reads are bounded so a huge file is refused, not loaded.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Creates the parent directories. On failure the target is untouched, the
// temporary file removed and error (when given) says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
    std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

enum class FileReadStatus { Ok, Missing, Failed };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Failed;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// Reads the whole file, refusing one larger than maxBytes.
FileReadResult ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace engine
