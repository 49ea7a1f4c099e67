#pragma once
// Where the counted allocations come from: while a recorder is on, each
// allocation of the thread keeps its call stack; Print() groups them by stack
// and writes the commonest with the binary's offsets (feed them to addr2line).
// Include after AllocationCounter.h; a bench turns it on when
// ALLOCATION_SITES is set in the environment.

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "support/AllocationCounter.h"

namespace benchsupport {

class AllocationSites {
public:
    static constexpr int kDepth = 14;
    static constexpr int kMaxStacks = 200000;
    static constexpr int kGrouped = 7; // frames a site is told apart by

    static bool Wanted() { return std::getenv("ALLOCATION_SITES") != nullptr; }
    static void Start() { t_observer = &Record; }
    static void Stop() { t_observer = nullptr; }
    // Forgets what was recorded since mark (a frame that turned out not to count).
    static int Mark() { return s_count; }
    static void DropSince(int mark) { s_count = mark < s_count ? mark : s_count; }

    static void Print(int top = 30)
    {
        Stop();
        std::map<std::vector<void*>, int> counts;
        for (int i = 0; i < s_count; ++i)
            counts[std::vector<void*>(s_stacks[i].frames + 2, s_stacks[i].frames + std::min(s_stacks[i].depth, 2 + kGrouped))]++;
        std::vector<std::pair<int, std::vector<void*>>> sorted;
        for (auto& [stack, n] : counts) sorted.emplace_back(n, stack);
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::fprintf(stderr, "%d allocations recorded, %zu distinct stacks\n", s_count, sorted.size());
        for (int i = 0; i < top && i < static_cast<int>(sorted.size()); ++i) {
            std::fprintf(stderr, "--- %d allocations\n", sorted[static_cast<size_t>(i)].first);
            auto& stack = sorted[static_cast<size_t>(i)].second;
            backtrace_symbols_fd(stack.data(), static_cast<int>(stack.size()), 2);
        }
    }

private:
    struct Stack {
        void* frames[kDepth];
        int depth;
    };
    static void Record()
    {
        if (s_inside || s_count >= kMaxStacks) return;
        s_inside = true;
        Stack& s = s_stacks[s_count];
        s.depth = backtrace(s.frames, kDepth);
        if (s.depth > 2) ++s_count;
        s_inside = false;
    }
    static inline bool s_inside = false;
    static inline int s_count = 0;
    static inline Stack s_stacks[kMaxStacks];
};

} // namespace benchsupport
