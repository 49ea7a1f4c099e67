// libFuzzer target over the preference file's reader: whatever it keeps must
// write back to text that reads again to the same values, with nothing skipped.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto read = engine::PrefsFile::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto again = engine::PrefsFile::Read(engine::PrefsFile::Write(read.values));
    if (!again.unreadable.empty() || !again.skipped.empty() || again.values != read.values) __builtin_trap();
    return 0;
}
