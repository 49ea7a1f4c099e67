#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "engine/core/Deferred.h"
#include "support/BuildSkips.h"

using engine::Deferred;

// Results are the work's, whichever thread ran it.
TEST(CoreDeferred, EveryResultIsItsWorks)
{
    std::vector<Deferred<long>> jobs;
    for (long i = 0; i < 40; ++i)
        jobs.push_back(Deferred<long>::Start([i] {
            long sum = 0;
            for (long k = 0; k <= i * 1000; ++k) sum += k;
            return sum;
        }));
    for (long i = 0; i < 40; ++i) {
        const long n = i * 1000;
        EXPECT_EQ(jobs[static_cast<size_t>(i)].Get(), n * (n + 1) / 2) << i;
        EXPECT_EQ(&jobs[static_cast<size_t>(i)].Get(), &jobs[static_cast<size_t>(i)].Get());
    }
    EXPECT_FALSE(Deferred<int>().valid());
}

// What is needed now never waits behind the queue: with every worker busy,
// the one who asks runs the work itself.
TEST(CoreDeferred, AskingForQueuedWorkRunsItOnTheSpot)
{
    SKIP_WITHOUT_THREADS();
    std::promise<void> gate;
    const std::shared_future<void> open = gate.get_future().share();
    std::vector<Deferred<int>> blockers;
    for (int i = 0; i < 16; ++i) blockers.push_back(Deferred<int>::Start([open] {
        open.wait();
        return 1;
    }));
    const auto needed = Deferred<std::thread::id>::Start([] { return std::this_thread::get_id(); });
    EXPECT_EQ(needed.Get(), std::this_thread::get_id());
    gate.set_value();
    for (const auto& b : blockers) EXPECT_EQ(b.Get(), 1);
}
