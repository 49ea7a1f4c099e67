// libFuzzer target over everything that reads a file from disk: the save
// envelope and its JSON (as the load does, then normalised and written back
// to text), the class-record shape of the settings files, and the strict JSON
// parser on the raw bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/serialization/Json.h"
#include "engine/serialization/Nrbf.h"
#include "game/save/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);

    Nimbo::SaveFileRead read = Nimbo::DecodeSave(bytes);
    if (read.status == Nimbo::SaveFileStatus::Ok) {
        // Whatever reads must write back to text that reads again.
        const auto again = Nimbo::DecodeSave(Nimbo::EncodeSave(read.datas));
        if (again.status != Nimbo::SaveFileStatus::Ok) __builtin_trap();
    }

    auto record = engine::nrbf::ReadClassRoot(bytes);
    if (record) {
        auto back = engine::nrbf::ReadClassRoot(engine::nrbf::WriteClassRoot(record.value()));
        if (!back) __builtin_trap();
    }

    std::string error;
    engine::ParseJsonStrict(std::string_view(reinterpret_cast<const char*>(data), size), error);

    // The JSON reader on its own, without the binary envelope in front of it.
    try {
        Nimbo::SavedDatas datas =
            Nimbo::SavedDatasFromJson(std::string_view(reinterpret_cast<const char*>(data), size));
        if (Nimbo::DecodeSave(Nimbo::EncodeSave(datas)).status != Nimbo::SaveFileStatus::Ok) __builtin_trap();
    } catch (const Nimbo::SerializationError&) {
    }
    return 0;
}
