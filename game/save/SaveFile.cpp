/*
 * Wraps the JSON text of a SavedDatas in a binary stream and unwraps it again. Reading runs from a
 * size-bounded file read through DecodeSave to a record, turning failures into a status and a
 * reason. Writing builds all the bytes in memory before the atomic file write starts.
 */
#include "game/save/SaveFile.h"

#include "engine/platform/AtomicFile.h"
#include "engine/serialization/Nrbf.h"

namespace Nimbo {

std::vector<std::uint8_t> EncodeSave(SavedDatas& datas) { return engine::nrbf::WriteStringRoot(ToJson(datas)); }

SaveFileRead DecodeSave(std::span<const std::uint8_t> bytes)
{
    // The status starts as Damaged, so the early returns below set just the error.
    SaveFileRead read;
    auto root = engine::nrbf::ReadStringRoot(bytes);
    if (!root) {
        read.error = root.error();
        return read;
    }
    // Kept before the record is parsed, so the text is still available when it does not fit the
    // record.
    read.json = std::move(root).value();
    try {
        read.datas = SavedDatasFromJson(read.json);
    } catch (const SerializationError& e) {
        read.error = e.what();
        read.datas = SavedDatas{};
        return read;
    }
    read.status = SaveFileStatus::Ok;
    return read;
}

SaveFileRead ReadSaveFile(const std::filesystem::path& file)
{
    engine::FileReadResult bytes = engine::ReadFileBounded(file, kMaxSaveFileBytes);
    if (bytes.status == engine::FileReadStatus::Ok) return DecodeSave(bytes.bytes);
    SaveFileRead read;
    read.status =
        bytes.status == engine::FileReadStatus::Missing ? SaveFileStatus::Missing : SaveFileStatus::Unreadable;
    read.error = bytes.error;
    return read;
}

std::optional<std::vector<std::uint8_t>> EncodeSaveFile(SavedDatas& datas, std::string* error)
{
    const std::string json = ToJson(datas);
    if (json.size() > engine::nrbf::kMaxStringBytes) {
        if (error) *error = "the save text of " + std::to_string(json.size()) + " bytes exceeds the 16 MiB limit";
        return std::nullopt;
    }
    return engine::nrbf::WriteStringRoot(json);
}

bool WriteSaveFile(const std::filesystem::path& file, SavedDatas& datas, std::string* error)
{
    const auto bytes = EncodeSaveFile(datas, error);
    // When encoding is refused, the short circuit leaves the existing file untouched.
    return bytes && engine::WriteFileAtomically(file, *bytes, error);
}

} // namespace Nimbo
