/*
 * Checks that the block cache hands freed blocks out again by size class, and that its per-thread
 * store stays bounded even when blocks were taken on another thread.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/BlockCache.h"
#include "support/BuildSkips.h"

using namespace engine;

TEST(CoreBlockCache, GivenBlocksAreTakenAgainBySizeClassAndKeepTheirAlignment)
{
    SKIP_ON_WASM32("its allocator aligns blocks to 8 bytes, not the 16 this checks");
    // The sums below are relative to this count. They hold if neither size class has a cached
    // block yet, since a Take served from the cache would lower the count.
    const std::size_t cached = blocks::CachedCount();
    void* a = blocks::Take(100);
    void* b = blocks::Take(200);
    std::memset(a, 0xab, 100);
    std::memset(b, 0xcd, 200);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u);
    blocks::Give(a);
    blocks::Give(b);
    EXPECT_EQ(blocks::CachedCount(), cached + 2);
    EXPECT_EQ(blocks::Take(90), a) << "the same 128-byte class";
    // 200 and 256 bytes share a class, so b comes back. Both blocks are in use again and the count
    // returns to its start.
    EXPECT_EQ(blocks::Take(256), b);
    EXPECT_EQ(blocks::CachedCount(), cached);
    blocks::Give(a);
    blocks::Give(b);
    blocks::Give(nullptr);

    void* large = blocks::Take(1 << 20);
    std::memset(large, 0, 1 << 20);
    blocks::Give(large);
    EXPECT_EQ(blocks::CachedCount(), cached + 2) << "large blocks go straight back";
}

TEST(CoreBlockCache, EachThreadKeepsABoundedCacheAndBlocksMayCrossThreads)
{
    SKIP_WITHOUT_THREADS();
    std::vector<void*> made;
    for (int i = 0; i < 1000; ++i) made.push_back(blocks::Take(48));
    std::size_t keptThere = 0;
    std::thread other([&] {
        for (void* p : made) blocks::Give(p);
        // Read inside the thread, because the count is that of the calling thread.
        keptThere = blocks::CachedCount();
    });
    other.join();
    EXPECT_GT(keptThere, 0u);
    EXPECT_LT(keptThere, made.size()) << "a thread keeps a bounded number per class";
}
