/*
 * Checks the queue that brings SDK answers back to the main thread, directly and through the
 * social service built on it. Posted work runs when a frame pumps the queue, not during the call
 * that posts it.
 */
#include "SdkFixture.h"

#include "engine/sdk/Social.h"

using engine::sdk::MainThread::Post;
using engine::sdk::MainThread::PostAfter;

using SdkMainThread = SdkTest;

TEST_F(SdkMainThread, AnswerPostedWhilePumpingWaitsForTheNextPump)
{
    std::vector<int> order;
    Post([&] {
        order.push_back(1);
        // Posted while the queue is being pumped, so it waits a frame. Otherwise an answer that
        // keeps posting itself would never let the pump finish.
        Post([&] { order.push_back(3); });
    });
    Post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SdkMainThread, DelayedAnswerRunsOnceItsRealTimeHasPassed)
{
    int runs = 0;
    PostAfter(0.5, [&] { ++runs; });
    Frame(0.25);
    EXPECT_EQ(runs, 0);
    // 0.25 + 0.25 is exactly 0.5 in floating point, so this checks that a delay is due at its
    // limit, not only beyond it.
    Frame(0.25);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine::sdk::MainThread::PendingCount(), 0u);
}

TEST_F(SdkMainThread, SocialReportsItsStartOnTheNextFrameAndCountsActivations)
{
    bool started = false;
    engine::sdk::Social::Initialize([&] {
        started = true;
        // Activating from inside the start callback already counts.
        engine::sdk::Social::ActivateApp();
    });
    EXPECT_FALSE(started);
    EXPECT_FALSE(engine::sdk::Social::IsInitialized());
    Frame();
    EXPECT_TRUE(started);
    EXPECT_TRUE(engine::sdk::Social::IsInitialized());
    EXPECT_EQ(engine::sdk::Social::ActivationCount(), 1);
}

TEST_F(SdkMainThread, SocialReportOfAnEndedContextIsDropped)
{
    bool started = false;
    {
        // The queue belongs to the current context, so this report is lost when the scope closes,
        // before any frame could run it.
        const engine::ContextState earlier;
        engine::sdk::Social::Initialize([&] { started = true; });
        EXPECT_EQ(engine::sdk::MainThread::PendingCount(), 1u);
    }
    EXPECT_EQ(engine::sdk::MainThread::PendingCount(), 0u) << "the queue was the ended context's";
    Frame();
    EXPECT_FALSE(started);
    EXPECT_FALSE(engine::sdk::Social::IsInitialized());
}
