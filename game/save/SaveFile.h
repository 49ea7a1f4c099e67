#pragma once
// The save file's envelope: SavedDatas as JSON text inside a binary stream
// whose root object is that one string.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/save/SavedDatas.h"

namespace Nimbo {

// Save files larger than this are refused unread.
inline constexpr std::size_t kMaxSaveFileBytes = (std::size_t{16} << 20) + 64;

// Unreadable: the file could not be opened or read (permission, I/O error,
// not a regular file, too large), so its content may well be intact.
// Damaged: it was read but does not decode.
enum class SaveFileStatus { Ok, Missing, Unreadable, Damaged };

struct SaveFileRead {
    SaveFileStatus status = SaveFileStatus::Damaged;
    SavedDatas datas;
    std::string json;  // the stored text, when the envelope read
    bool empty = false; // the record read has no members at all: "{}"
    bool link = false;  // Unreadable as a symbolic link, which is never followed
    std::string error; // why it is unreadable or damaged
};

std::vector<std::uint8_t> EncodeSave(SavedDatas& datas);
// Never throws: a damaged stream or text comes back as Damaged with the reason.
SaveFileRead DecodeSave(std::span<const std::uint8_t> bytes);

SaveFileRead ReadSaveFile(const std::filesystem::path& file);
// The bytes of the file, or nullopt with error set when the reader would
// refuse them, since such a file must not replace one it accepts.
std::optional<std::vector<std::uint8_t>> EncodeSaveFile(SavedDatas& datas, std::string* error);
bool WriteSaveFile(const std::filesystem::path& file, SavedDatas& datas, std::string* error);

} // namespace Nimbo
