// libFuzzer target over the sound settings file: the binary class record and
// the settings taken from it; what reads must write back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/serialization/Nrbf.h"
#include "game/sound/SoundManagerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto record = engine::nrbf::ReadClassRoot(std::span<const std::uint8_t>(data, size));
    if (!record) return 0;
    std::string error;
    const auto settings = Nimbo::SoundManagerSettings::FromRecord(record.value(), error);
    if (!settings) return 0;
    const auto bytes = engine::nrbf::WriteClassRoot(settings->ToRecord());
    auto back = engine::nrbf::ReadClassRoot(bytes);
    if (!back) __builtin_trap();
    const auto again = Nimbo::SoundManagerSettings::FromRecord(back.value(), error);
    if (!again || engine::nrbf::WriteClassRoot(again->ToRecord()) != bytes) __builtin_trap();
    return 0;
}
