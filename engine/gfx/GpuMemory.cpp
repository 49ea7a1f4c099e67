/*
 * Keeps one ledger entry per live GL allocation, which the device adds, replaces or removes
 * through TrackGpuMemory. The totals are summed from it at each call, so they cost a walk over the
 * entries.
 */
#include "engine/gfx/GpuMemory.h"

#include <algorithm>

#include "engine/gfx/GpuResource.h"

namespace engine::gfx {

namespace {
struct Entry {
    // Held as a pointer, not copied: the text must outlive the entry.
    const char* kind;
    detail::GpuKind object;
    uint32_t name;
    long long bytes;
};
std::vector<Entry>& ledger()
{
    static auto* entries = new std::vector<Entry>;
    return *entries;
}
} // namespace

namespace detail {
void TrackGpuMemory(const char* kind, GpuKind object, uint32_t name, long long bytes)
{
    auto& l = ledger();
    // GL numbers each object type separately, so texture 3 and buffer 3 can coexist; the key needs
    // both type and name.
    auto it = std::find_if(l.begin(), l.end(), [&](const Entry& e) { return e.object == object && e.name == name; });
    if (bytes <= 0) {
        if (it != l.end()) l.erase(it);
        return;
    }
    if (it == l.end()) l.push_back({kind, object, name, bytes});
    else *it = {kind, object, name, bytes};
}
void ForgetAllGpuMemory() { ledger().clear(); }
} // namespace detail

std::vector<GpuMemoryKind> GpuMemory::ByKind()
{
    std::vector<GpuMemoryKind> out;
    for (const Entry& e : ledger()) {
        // Buffers ignore their own label; other entries need a non-null one to build this string.
        const std::string kind = e.object == detail::GpuKind::Buffer ? "buffers" : e.kind;
        auto it = std::find_if(out.begin(), out.end(), [&](const GpuMemoryKind& k) { return k.kind == kind; });
        if (it == out.end()) it = out.insert(out.end(), {kind, 0, 0});
        it->bytes += e.bytes;
        ++it->objects;
    }
    std::sort(out.begin(), out.end(), [](const GpuMemoryKind& a, const GpuMemoryKind& b) { return a.bytes > b.bytes; });
    return out;
}

long long GpuMemory::TextureAndTargetBytes()
{
    long long sum = 0;
    for (const Entry& e : ledger())
        if (e.object != detail::GpuKind::Buffer) sum += e.bytes;
    return sum;
}

long long GpuMemory::BufferBytes()
{
    long long sum = 0;
    for (const Entry& e : ledger())
        if (e.object == detail::GpuKind::Buffer) sum += e.bytes;
    return sum;
}

} // namespace engine::gfx
