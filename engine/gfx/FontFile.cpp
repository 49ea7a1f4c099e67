/*
 * Reads the font at kFontPath under a 32 MiB cap (32 << 20 bytes); any status but Ok gives an
 * empty vector.
 */
#include "engine/gfx/FontFile.h"

#include "engine/core/AtomicFile.h"

namespace engine::gfx {

std::vector<unsigned char> LoadFontFile()
{
    constexpr std::size_t kMaxFontBytes = 32u << 20;
    FileReadResult r = ReadFileBounded(kFontPath, kMaxFontBytes);
    if (r.status != FileReadStatus::Ok) return {};
    return std::vector<unsigned char>(r.bytes.begin(), r.bytes.end());
}

} // namespace engine::gfx
