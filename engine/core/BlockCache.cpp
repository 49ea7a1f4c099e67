/*
 * Hands out small blocks by 64-byte size class from per-thread free lists, with malloc behind
 * them. Take pops a block of the class or makes one through Fresh, which writes the class into a
 * header in front; Give reads that header to find the list. A block joins the cache of the thread
 * that gives it back, so the lists need no lock.
 */
#include "engine/core/BlockCache.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace engine::blocks {
namespace {
constexpr std::size_t kHeader = 16; // keeps the block 16-byte aligned
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64; // up to 4 KiB; larger blocks go straight to the allocator
constexpr std::size_t kKeptPerClass = 256;
constexpr std::uint32_t kLarge = 0xffffffffu;

struct Header {
    std::uint32_t sizeClass;
};

// Lives inside the freed block itself, past the header, so the size class survives for the next
// Give.
struct FreeBlock {
    FreeBlock* next;
};

struct Cache {
    FreeBlock* heads[kClasses] = {};
    std::size_t counts[kClasses] = {};
    ~Cache();
};

// Set once the thread's cache is gone (thread exit): late blocks are freed.
thread_local bool t_gone = false;

Cache::~Cache()
{
    t_gone = true;
    for (std::size_t c = 0; c < kClasses; ++c)
        while (FreeBlock* b = heads[c]) {
            heads[c] = b->next;
            std::free(reinterpret_cast<char*>(b) - kHeader);
        }
}

Cache& Local()
{
    thread_local Cache cache;
    return cache;
}

void* Fresh(std::size_t bytes, std::uint32_t sizeClass)
{
    void* raw = std::malloc(kHeader + bytes);
    if (!raw) throw std::bad_alloc();
    static_cast<Header*>(raw)->sizeClass = sizeClass;
    return static_cast<char*>(raw) + kHeader;
}
} // namespace

void* Take(std::size_t size)
{
    // 64 bytes gives class 0, 65 gives class 1 (a 128-byte block), 4096 gives 63, and 4097 gives
    // 64, which is past the cached classes.
    const std::size_t c = size == 0 ? 0 : (size - 1) / kGranule;
    if (c >= kClasses || t_gone) return Fresh(size, kLarge);
    Cache& cache = Local();
    if (FreeBlock* b = cache.heads[c]) {
        cache.heads[c] = b->next;
        --cache.counts[c];
        return b;
    }
    return Fresh((c + 1) * kGranule, static_cast<std::uint32_t>(c));
}

void Give(void* block) noexcept
{
    if (!block) return;
    char* raw = static_cast<char*>(block) - kHeader;
    const std::uint32_t c = reinterpret_cast<Header*>(raw)->sizeClass;
    // After t_gone is set, Local() must not be touched: its cache is already destroyed.
    if (c == kLarge || t_gone) {
        std::free(raw);
        return;
    }
    Cache& cache = Local();
    if (cache.counts[c] >= kKeptPerClass) {
        std::free(raw);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = cache.heads[c];
    cache.heads[c] = b;
    ++cache.counts[c];
}

std::size_t CachedCount()
{
    if (t_gone) return 0;
    std::size_t n = 0;
    for (std::size_t count : Local().counts) n += count;
    return n;
}

} // namespace engine::blocks
