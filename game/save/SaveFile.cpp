/*
 * Turns the save record into file bytes and back, in two layers: the record becomes JSON text, and
 * the text becomes the root string of a binary stream. Reading reports its outcome in a status
 * with an error text, and the record holds stored data only when that status is Ok. Writing
 * encodes everything first and then replaces the file atomically.
 */
#include "game/save/SaveFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/serialization/Nrbf.h"

namespace Nimbo {
namespace {

bool IsEmptyObject(std::string_view json)
{
    const auto first = json.find_first_not_of(" \t\r\n");
    const auto last = json.find_last_not_of(" \t\r\n");
    // A lone "{" stops here, since its last character is not "}"; the length below therefore
    // cannot wrap. For "{ }" first is 0 and last is 2, leaving one blank to check.
    if (first == std::string_view::npos || json[first] != '{' || json[last] != '}') return false;
    return json.substr(first + 1, last - first - 1).find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

std::vector<std::uint8_t> EncodeSave(SavedDatas& datas) { return engine::nrbf::WriteStringRoot(ToJson(datas)); }

SaveFileRead DecodeSave(std::span<const std::uint8_t> bytes)
{
    // The status starts as Damaged, so the early returns below only need to fill in the error.
    SaveFileRead read;
    auto root = engine::nrbf::ReadStringRoot(bytes);
    if (!root) {
        read.error = root.error();
        return read;
    }
    read.json = std::move(root).value();
    try {
        read.datas = SavedDatasFromJson(read.json);
    } catch (const SerializationError& e) {
        read.error = e.what();
        read.datas = SavedDatas{};
        return read;
    }
    read.empty = IsEmptyObject(read.json);
    read.status = SaveFileStatus::Ok;
    return read;
}

SaveFileRead ReadSaveFile(const std::filesystem::path& file)
{
    // A link is not followed: the game's reads and writes stay in the data
    // directory, and a save that is a link is moved aside at the next save.
    engine::FileReadResult bytes = engine::ReadFileBounded(file, kMaxSaveFileBytes, engine::Links::Refuse);
    if (bytes.status == engine::FileReadStatus::Ok) return DecodeSave(bytes.bytes);
    SaveFileRead read;
    read.status =
        bytes.status == engine::FileReadStatus::Missing ? SaveFileStatus::Missing : SaveFileStatus::Unreadable;
    read.error = bytes.error;
    read.link = bytes.link;
    return read;
}

std::optional<std::vector<std::uint8_t>> EncodeSaveFile(SavedDatas& datas, std::string* error)
{
    const std::string json = ToJson(datas);
    // A text of exactly the limit still passes.
    if (json.size() > engine::nrbf::kMaxStringBytes) {
        if (error) *error = "the save text of " + std::to_string(json.size()) + " bytes exceeds the 16 MiB limit";
        return std::nullopt;
    }
    return engine::nrbf::WriteStringRoot(json);
}

bool WriteSaveFile(const std::filesystem::path& file, SavedDatas& datas, std::string* error)
{
    const auto bytes = EncodeSaveFile(datas, error);
    // When encoding fails the right side is not evaluated, so the existing file stays untouched.
    return bytes && engine::WriteFileAtomically(file, *bytes, error);
}

} // namespace Nimbo
