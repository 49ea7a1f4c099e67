/*
 * Tests an event whose listeners come and go during dispatch, the lifetime of subscriptions, and
 * the seeded random generator.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(CoreEvent, UnsubscribeAndSubscribeDuringDispatch)
{
    Event<int> ev;
    std::vector<int> calls;
    Subscription second;
    Subscription late;
    Subscription first = ev.Subscribe([&](int v) {
        calls.push_back(v);
        second.Unsubscribe(); // removed before it runs this time
        // Held in late because a subscription ends when its handle is destroyed. The new listener
        // misses the current value: Invoke(1) records just 1, and Invoke(2) then reaches it as
        // 102.
        late = ev.Subscribe([&](int w) { calls.push_back(100 + w); });
    });
    second = ev.Subscribe([&](int v) { calls.push_back(-v); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    first.Unsubscribe();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{102}));
    EXPECT_EQ(ev.listenerCount(), 1u);
}

TEST(CoreEvent, SubscriptionEndsWithItsOwnerAndOutlivesTheEvent)
{
    int hits = 0;
    Subscription outlives;
    {
        Event<> ev;
        {
            Subscription s = ev.Subscribe([&] { ++hits; });
            ev.Invoke();
        }
        ev.Invoke();
        outlives = ev.Subscribe([&] { ++hits; });
    }
    outlives.Unsubscribe(); // the event is gone: must be harmless
    EXPECT_EQ(hits, 1);
}

TEST(CoreRandom, RangesAndSeeding)
{
    Random::InitState(42);
    std::vector<int> first;
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        float f = Random::Range(-1.f, 1.f);
        // Unlike the integer range, which excludes its upper bound, a float range may return it.
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        if (i < 5) first.push_back(v);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    for (int v : first) {
        EXPECT_EQ(Random::Range(3, 7), v);
        // The result is dropped, but the draw must be repeated: the first loop drew a float after
        // each integer, and without it the sequence would fall out of step.
        Random::Range(-1.f, 1.f);
    }
}
