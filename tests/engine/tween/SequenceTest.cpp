/*
 * Tests sequences, which place tweens, pauses and callbacks on one timeline and play it as a unit.
 * The tests build a timeline, advance the manager's game or real time, and check both the animated
 * boxes and the order in which callbacks ran. They cover loops, yoyo, early completion, killing
 * and rejected calls. Frames are often larger than a single item, because items must start, end
 * and fire correctly even when one step crosses several of them.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"

using namespace engine::tween;
using tweentest::Box;

namespace {
class TweenSequence : public tweentest::TweenFixture {
protected:
    // Linear easing makes the expected value simply start plus elapsed share of the distance, so
    // timeline positions can be read off the boxes.
    TweenHandle Linear(Box<float>& box, float to, float duration)
    {
        return To(box.get(), box.set(), to, duration).SetEase(Ease::Linear);
    }
};
} // namespace

TEST_F(TweenSequence, AppendJoinInsertIntervalAndCallbackTiming)
{
    Box<float> a, b, c, d;
    std::vector<float> firedAt;
    float clock = 0.0f;
    // a [0, 1], b joins a [0, 0.5], c appended with a 0.25 delay [1.25, 2.25],
    // d inserted [0.5, 0.75], then 0.5 s of interval and a callback at 2.75.
    const Sequence seq = Sequence::Create()
                             .Append(Linear(a, 1, 1))
                             .Join(Linear(b, 1, 0.5f))
                             .Append(Linear(c, 1, 1).SetDelay(0.25f))
                             .Insert(0.5f, Linear(d, 1, 0.25f))
                             .AppendInterval(0.5f)
                             .AppendCallback([&] { firedAt.push_back(clock); });
    bool completed = false;
    seq.OnComplete([&] { completed = true; });
    // 1 s for a, 0.25 s delay and 1 s for c, then 0.5 s of pause; the joined b and inserted d lie
    // inside that span and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.75f);

    struct Step {
        float dt;
        float a, b, c, d;
    };
    // The steps land at 0.25, 0.625, 1.125, 1.75 and 2.5 s. At 0.625 d is (0.625 - 0.5) / 0.25 =
    // 0.5 through; at 1.125 c is still in its delay.
    const Step steps[] = {
        {0.25f, 0.25f, 0.5f, 0.0f, 0.0f}, {0.375f, 0.625f, 1.0f, 0.0f, 0.5f}, {0.5f, 1.0f, 1.0f, 0.0f, 1.0f},
        {0.625f, 1.0f, 1.0f, 0.5f, 1.0f}, {0.75f, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Step& s : steps) {
        // The clock moves before the update so that a callback records the time at the end of the
        // frame that fires it.
        clock += s.dt;
        Game(s.dt);
        EXPECT_NEAR(a.value, s.a, 1e-5f) << clock;
        EXPECT_NEAR(b.value, s.b, 1e-5f) << clock;
        EXPECT_NEAR(c.value, s.c, 1e-5f) << clock;
        EXPECT_NEAR(d.value, s.d, 1e-5f) << clock;
    }
    EXPECT_TRUE(firedAt.empty()); // 2.5 s so far
    EXPECT_FALSE(completed);
    clock += 0.25f;
    Game(0.25f);
    EXPECT_EQ(firedAt, std::vector<float>{2.75f});
    EXPECT_TRUE(completed);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, TweensOfOnePropertyChainFromWhereThePreviousEnded)
{
    Box<float> scale{1.0f};
    Sequence::Create().Append(Linear(scale, 2, 0.5f)).Append(Linear(scale, 0, 0.5f));
    Game(0.75f); // one frame across the seam
    // The second tween must start from the 2 that the first one left: halfway from 2 to 0 is 1.
    // Had it kept the 1 from creation time, this would read 0.5.
    EXPECT_NEAR(scale.value, 1.0f, 1e-5f);
    Game(0.25f);
    EXPECT_FLOAT_EQ(scale.value, 0.0f);
}

TEST_F(TweenSequence, CallbacksFireOnceInTimeOrderEvenInOneBigStep)
{
    std::vector<std::string> calls;
    Box<float> box;
    const Sequence seq = Sequence::Create()
                             .InsertCallback(0.0f, [&] { calls.push_back("start"); })
                             .Append(Linear(box, 1, 1).OnComplete([&] { calls.push_back("tween"); }))
                             .InsertCallback(0.5f, [&] { calls.push_back("half"); })
                             .AppendCallback([&] { calls.push_back("end"); });
    seq.SetDelay(0.5f);
    // The delay shifts the whole timeline, so the callback at 0 fires just as the delay runs out.
    Game(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    Game(5.0f);
    // Order follows position on the timeline, not the order of the calls: "half" was inserted
    // after the tween but sits before its end.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "half", "tween", "end"}));
}

TEST_F(TweenSequence, RestartLoopsRewindAndRefireCallbacks)
{
    Box<float> x, alpha{1.0f};
    int ticks = 0;
    int completes = 0;
    Sequence::Create()
        .Append(Linear(x, 1, 1))
        .Append(Linear(alpha, 0, 1))
        .AppendCallback([&] { ++ticks; })
        .SetLoops(3)
        .OnComplete([&] { ++completes; });
    // Stops exactly on the loop boundary, where the end callback must fire once and not again as
    // the next loop begins.
    Game(2.0f);
    EXPECT_EQ(ticks, 1);
    Game(0.5f); // loop 2: both rewound, the second back to its start
    EXPECT_NEAR(x.value, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(alpha.value, 1.0f);
    // Far more than the 3.5 s left, so the last two loops finish within one step and each still
    // fires its callback.
    Game(10.0f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(x.value, 1.0f);
    EXPECT_FLOAT_EQ(alpha.value, 0.0f);
}

TEST_F(TweenSequence, YoyoPlaysTheTimelineBackwards)
{
    Box<float> first, second;
    std::vector<std::string> calls;
    Sequence::Create()
        .Append(Linear(first, 1, 1))
        .InsertCallback(1.0f, [&] { calls.push_back("middle"); })
        .Append(Linear(second, 1, 1))
        .SetLoops(2, LoopType::Yoyo);
    Game(2.5f); // backward half a second: second at 0.5, first untouched
    EXPECT_NEAR(second.value, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(first.value, 1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"middle"});
    // Now at 3.5 s, which is 0.5 on the way back, so the callback at 1.0 has been passed a second
    // time.
    Game(1.0f);
    EXPECT_FLOAT_EQ(second.value, 0.0f);
    EXPECT_NEAR(first.value, 0.5f, 1e-5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "middle"}));
    Game(1.0f);
    EXPECT_FLOAT_EQ(first.value, 0.0f);
}

TEST_F(TweenSequence, EndlessLoopWithIntervalAndRealTime)
{
    Box<float> scale{1.0f};
    int pulses = 0;
    // A punch then a pause, forever: an idle button bounce.
    const Sequence seq = Sequence::Create()
                             .Append(Punch(scale.get(), scale.set(), 0.1f, 0.4f, 10, 0.6f))
                             .AppendInterval(2.0f)
                             .AppendCallback([&] { ++pulses; });
    seq.SetLoops(-1).SetUpdate(UpdateMode::RealTime);
    for (int i = 0; i < 250; ++i) {
        // Zero game time each frame shows that the sequence is driven by real time alone.
        Game(0.0f);
        Real(0.05f);
    }
    EXPECT_EQ(pulses, 5); // 12.5 s of 2.4 s loops
    // 12.5 s is 0.5 s into the sixth loop, past the 0.4 s punch and inside the pause.
    EXPECT_NEAR(scale.value, 1.0f, 1e-5f);
    seq.Kill(true); // completing an endless sequence stops at the end of its loop
    EXPECT_EQ(pulses, 6);
}

TEST_F(TweenSequence, HugeFrameOnAnEndlessYoyoSkipsLoopsButKeepsParity)
{
    Box<float> box;
    const Sequence seq = Sequence::Create().Append(Linear(box, 1, 0.01f));
    seq.SetLoops(-1, LoopType::Yoyo);
    Game(0.005f);
    Game(1000.0025f); // 100000 loops (an even count) later, 0.0025 s further on
    // The total is 1000.0075 s, or 100000.75 loops. An even loop runs forward and shows 0.75; with
    // the parity lost it would show 0.25. The tolerance allows for float rounding of the large
    // step.
    EXPECT_NEAR(box.value, 0.75f, 1e-2f);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(TweenSequence, KillingATargetInsideASequenceStopsOnlyThatTween)
{
    int node = 0;
    Box<float> kept, killed;
    bool killedNotified = false;
    const Sequence seq = Sequence::Create()
                             .Append(Linear(kept, 1, 1))
                             .Join(Linear(killed, 1, 1).SetTarget(&node).OnKill([&] { killedNotified = true; }));
    Game(0.25f);
    // Killing by target also reaches tweens held by a sequence.
    EXPECT_EQ(TweenManager::Get().Kill(&node), 1);
    EXPECT_TRUE(killedNotified);
    Game(0.5f);
    EXPECT_NEAR(kept.value, 0.75f, 1e-5f);
    // The killed tween stays at the value of its last update.
    EXPECT_NEAR(killed.value, 0.25f, 1e-5f);
    EXPECT_TRUE(seq.IsActive());

    // Killing the sequence kills what it holds.
    Box<float> inner;
    const TweenHandle child = Linear(inner, 1, 1);
    const Sequence other = Sequence::Create().Append(child);
    other.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenSequence, CompleteRunsTheRestOfTheTimeline)
{
    Box<float> a, b;
    int calls = 0;
    const Sequence seq = Sequence::Create()
                             .Append(Linear(a, 3, 1))
                             .AppendCallback([&] { ++calls; })
                             .Append(Linear(b, 4, 1));
    seq.SetLoops(2);
    Game(0.5f);
    // Called midway through the first of two loops, so the callback still has to run once for
    // each.
    seq.Complete();
    EXPECT_FLOAT_EQ(a.value, 3.0f);
    EXPECT_FLOAT_EQ(b.value, 4.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, MisuseIsLoggedAndIgnored)
{
    engine::LogCapture capture;
    Box<float> box;
    const TweenHandle started = Linear(box, 1, 1);
    // Lets the tween begin, since a tween that is already playing may not join a sequence.
    Game(0.1f);
    const Sequence seq = Sequence::Create();
    seq.Append(started);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "already plays"));
    seq.Append(Sequence::Create());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "nested"));
    const TweenHandle endless = Linear(box, 2, 1).SetLoops(-1);
    const Sequence other = Sequence::Create().Append(endless);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "endless"));
    // The endless tween counts as a single 1 s pass, as the timeline needs a finite length.
    EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
    Game(0.1f);
    other.Append(Linear(box, 0, 1));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "started"));
    // An append after the sequence has begun playing leaves its length unchanged.
    EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
}
