/*
 * Runs one fixed random series of operations on TargetIndex and on std::map, then compares sizes
 * and lookups.
 */
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/TargetIndex.h"

using engine::tween::TargetIndex;

// Random inserts, overwrites and erases against std::map: backward-shift
// deletion must never break a probe chain, across several growths.
TEST(TweenTargetIndex, MatchesAReferenceMapUnderChurn)
{
    // Only the element addresses serve as keys; the vector is never resized, so they stay valid.
    std::vector<int> objects(3000);
    std::map<const void*, std::uint32_t> reference;
    TargetIndex index;
    std::mt19937 rng(1234);
    for (int step = 0; step < 60000; ++step) {
        const void* key = &objects[rng() % objects.size()];
        // About a third of the steps erase, often a key that is absent, which must change nothing.
        if (rng() % 3 == 0) {
            index.Erase(key);
            reference.erase(key);
        } else {
            const auto head = static_cast<std::uint32_t>(step);
            index.Set(key, head);
            reference[key] = head;
        }
        // A full comparison covers 3000 keys, so it runs only at intervals.
        if (step % 997 == 0) {
            ASSERT_EQ(index.size(), reference.size());
            for (const int& o : objects) {
                const auto it = reference.find(&o);
                ASSERT_EQ(index.Find(&o), it == reference.end() ? TargetIndex::kNone : it->second);
            }
        }
    }
    index.Clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.Find(&objects[0]), TargetIndex::kNone);
    EXPECT_EQ(index.Find(nullptr), TargetIndex::kNone);
}
