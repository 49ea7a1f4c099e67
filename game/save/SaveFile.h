#pragma once
// The save file's envelope: SavedDatas as JSON text inside a binary stream
// whose root object is that one string.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/save/SavedDatas.h"

namespace Nimbo {

// Save files larger than this are refused unread.
inline constexpr std::size_t kMaxSaveFileBytes = (std::size_t{16} << 20) + 64;

enum class SaveFileStatus { Ok, Missing, Damaged };

struct SaveFileRead {
    SaveFileStatus status = SaveFileStatus::Damaged;
    SavedDatas datas;
    std::string json;  // the stored text, when the envelope read
    std::string error; // why it is damaged
};

std::vector<std::uint8_t> EncodeSave(SavedDatas& datas);
// Never throws: a damaged stream or text comes back as Damaged with the reason.
SaveFileRead DecodeSave(std::span<const std::uint8_t> bytes);

SaveFileRead ReadSaveFile(const std::filesystem::path& file);
bool WriteSaveFile(const std::filesystem::path& file, SavedDatas& datas, std::string* error);

} // namespace Nimbo
