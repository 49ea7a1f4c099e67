/*
 * Walks text one encoded character at a time. SequenceLength judges the bytes at one position, and
 * its 0 makes IsValidUtf8 stop and RepairUtf8 substitute.
 */
#include "engine/serialization/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

// Length of the well-formed sequence starting at p, or 0 when there is none.
std::size_t SequenceLength(const std::uint8_t* p, const std::uint8_t* end)
{
    const std::uint8_t b = *p;
    if (b < 0x80) return 1;
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    std::uint32_t minimum = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1; cp = b & 0x1F; minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2; cp = b & 0x0F; minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3; cp = b & 0x07; minimum = 0x10000;
    } else {
        return 0;
    }
    // The lead byte and its extra bytes must all fit before any of them is read.
    if (static_cast<std::size_t>(end - p) <= extra) return 0;
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The minimum refuses longer forms than needed: C0 80 decodes to 0, below 0x80. E2 82 AC
    // decodes to 0x20AC, above its minimum of 0x800, and passes.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const std::size_t n = SequenceLength(p, end);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

std::string RepairUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* p = begin;
    const auto* end = p + text.size();
    while (p < end) {
        const std::size_t n = SequenceLength(p, end);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Steps one byte, so a good character right after a broken one is kept: E2 82 41 gives
            // two U+FFFD and then "A".
            ++p;
            continue;
        }
        out.append(text.data() + (p - begin), n);
        p += n;
    }
    return out;
}

} // namespace engine
