/*
 * Tests single tweens from creation to removal. A tween is built from a getter, a setter, an end
 * value and a duration, then set up through its handle; it moves only when the test advances the
 * manager's game or real time. Box supplies the accessors and holds the animated value, so it has
 * to outlive the updates that write to it. The later tests cover what happens around the tween:
 * callbacks, pausing, handles to finished tweens, lookup by target, and changes made while an
 * update is running.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "TweenFixture.h"
#include "engine/core/Log.h"

using namespace engine::tween;
using tweentest::Box;

namespace {
class TweenBasics : public tweentest::TweenFixture {};
} // namespace

TEST_F(TweenBasics, ToReachesEndAndCompletesOnce)
{
    Box<float> box;
    int completes = 0;
    const TweenHandle h = To(box.get(), box.set(), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Game(0.25f);
    EXPECT_FLOAT_EQ(box.value, 2.5f);
    EXPECT_TRUE(h.IsPlaying());
    Game(0.5f);
    EXPECT_FLOAT_EQ(box.value, 7.5f);
    EXPECT_EQ(completes, 0);
    // Reaches 1.25 s in total; the excess is dropped and the value stops exactly at the end.
    Game(0.5f);
    EXPECT_FLOAT_EQ(box.value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
    // Writes by hand to show that a completed tween no longer touches the value.
    box.value = 3.0f;
    Game(1.0f);
    EXPECT_FLOAT_EQ(box.value, 3.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenBasics, DefaultEaseIsOutQuad)
{
    Box<float> box;
    To(box.get(), box.set(), 1.0f, 1.0f);
    Game(0.5f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(box.value, 0.75f);
}

TEST_F(TweenBasics, StartValueIsReadWhenTheDelayEnds)
{
    Box<float> box;
    To(box.get(), box.set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Game(0.3f);
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    // Changed during the delay: the tween must start from 4, not from the 0 it was created with.
    box.value = 4.0f;
    Game(0.7f); // the delay ends 0.2 s in, then half the tween plays
    EXPECT_NEAR(box.value, 4.0f + 6.0f * 0.5f, 1e-5f);
}

TEST_F(TweenBasics, FromSetsAtOnceAndReturnsToTheValueItHad)
{
    Box<float> box{5.0f};
    From(box.get(), box.set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    // No update has run yet, so From itself wrote the start value.
    EXPECT_FLOAT_EQ(box.value, 1.0f);
    Game(0.5f);
    EXPECT_FLOAT_EQ(box.value, 3.0f);
    Game(0.5f);
    EXPECT_FLOAT_EQ(box.value, 5.0f);
}

TEST_F(TweenBasics, AnimateNeedsOnlyASetter)
{
    float blend = -1.0f;
    Animate(0.0f, 1.0f, 2.0f, [&](float v) { blend = v; }).SetEase(Ease::Linear).SetDelay(0.5f);
    Game(0.5f);
    // The delay has just ended with no time played, and the start value already replaces the -1.
    EXPECT_FLOAT_EQ(blend, 0.0f);
    Game(1.0f);
    EXPECT_FLOAT_EQ(blend, 0.5f);
}

TEST_F(TweenBasics, VectorsAndColoursInterpolatePerComponent)
{
    Box<glm::vec2> v2;
    Box<glm::vec3> v3{{1, 1, 1}};
    Box<glm::vec4> colour{{1, 0, 0, 1}};
    To(v2.get(), v2.set(), glm::vec2(2, -4), 1.0f).SetEase(Ease::Linear);
    To(v3.get(), v3.set(), glm::vec3(3, 5, -1), 1.0f).SetEase(Ease::Linear);
    To(colour.get(), colour.set(), glm::vec4(0, 0, 1, 0), 1.0f).SetEase(Ease::Linear);
    Game(0.5f);
    EXPECT_EQ(v2.value, glm::vec2(1, -2));
    EXPECT_EQ(v3.value, glm::vec3(2, 3, 0));
    EXPECT_EQ(colour.value, glm::vec4(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(TweenBasics, YoyoPlaysTheEasedCurveBackwardsOnOddLoops)
{
    Box<float> box;
    int completes = 0;
    To(box.get(), box.set(), 1.0f, 1.0f)
        .SetEase(Ease::OutQuad)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completes; });
    // Each dt counts from the sample before, so the checks fall at 0.25, 0.75, 1.25, 1.75, 1.99
    // and 2.01 s. At 1.25 the odd loop shows ease(0.75); the last one is past the end and back at
    // 0.
    struct Sample {
        float dt, expected;
    };
    // Odd loop at local time u shows ease(1 - u), not 1 - ease(u).
    const Sample samples[] = {{0.25f, Evaluate(Ease::OutQuad, 0.25f)}, {0.5f, Evaluate(Ease::OutQuad, 0.75f)},
                              {0.5f, Evaluate(Ease::OutQuad, 0.75f)},  {0.5f, Evaluate(Ease::OutQuad, 0.25f)},
                              {0.24f, Evaluate(Ease::OutQuad, 0.01f)}, {0.02f, 0.0f}};
    float time = 0.0f;
    for (const Sample& s : samples) {
        Game(s.dt);
        time += s.dt;
        EXPECT_NEAR(box.value, s.expected, 1e-5f) << "at " << time;
    }
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenBasics, IncrementalLoopsStackUp)
{
    Box<float> box;
    // Each loop starts where the previous one ended, so at 1.5 s the value is one whole loop plus
    // a half, and three loops end at 3.
    To(box.get(), box.set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Game(0.5f);
    EXPECT_NEAR(box.value, 0.5f, 1e-5f);
    Game(1.0f);
    EXPECT_NEAR(box.value, 1.5f, 1e-5f);
    Game(1.0f);
    EXPECT_NEAR(box.value, 2.5f, 1e-5f);
    Game(5.0f);
    EXPECT_FLOAT_EQ(box.value, 3.0f);
}

TEST_F(TweenBasics, EndlessRestartNeverCompletes)
{
    Box<float> box;
    bool completed = false;
    const TweenHandle h = To(box.get(), box.set(), 4.0f, 1.0f)
                              .SetEase(Ease::Linear)
                              .SetLoops(-1)
                              .OnComplete([&] { completed = true; });
    Game(2.25f);
    EXPECT_NEAR(box.value, 1.0f, 1e-4f);
    Game(1000.5f);
    // 1002.75 s in all leaves 0.75 of a loop, and 0.75 x 4 = 3. The wider tolerance allows for
    // rounding at large times.
    EXPECT_NEAR(box.value, 3.0f, 1e-3f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(h.IsActive());
}

TEST_F(TweenBasics, RealTimeTweensRunWhileGameTimeIsStopped)
{
    Box<float> game;
    Box<float> real;
    To(game.get(), game.set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    To(real.get(), real.set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateMode::RealTime);
    for (int frame = 0; frame < 5; ++frame) {
        Game(0.0f); // time scale 0
        Real(0.1f);
    }
    EXPECT_FLOAT_EQ(game.value, 0.0f);
    EXPECT_NEAR(real.value, 0.5f, 1e-5f);
    Game(0.5f);
    EXPECT_NEAR(game.value, 0.5f, 1e-5f);
    // Advancing game time must not move the real-time tween.
    EXPECT_NEAR(real.value, 0.5f, 1e-5f);
}

TEST_F(TweenBasics, QuaternionsSlerpAndRotateByKeepsWholeTurns)
{
    const glm::vec3 up(0, 1, 0);
    Box<glm::quat> q{glm::quat(1, 0, 0, 0)};
    To(q.get(), q.set(), glm::angleAxis(glm::radians(90.0f), up), 1.0f).SetEase(Ease::Linear);
    Game(0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(q.value)), 45.0f, 1e-3f);

    Box<glm::quat> turn{glm::quat(1, 0, 0, 0)};
    RotateBy(turn.get(), turn.set(), glm::vec3(0, 280, 0), 2.0f).SetEase(Ease::Linear);
    Game(1.0f);
    // Halfway is 140 degrees on the long way round, not the 40 of the short arc to -80.
    const glm::vec3 forward = turn.value * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, std::sin(glm::radians(140.0f)), 1e-4f);
    EXPECT_NEAR(forward.z, std::cos(glm::radians(140.0f)), 1e-4f);
    Game(1.0f);
    const glm::vec3 end = turn.value * glm::vec3(0, 0, 1);
    EXPECT_NEAR(end.x, std::sin(glm::radians(280.0f)), 1e-4f);
    EXPECT_NEAR(end.z, std::cos(glm::radians(280.0f)), 1e-4f);
}

TEST_F(TweenBasics, CurveEase)
{
    Box<float> box;
    // The middle key puts the curve at 1.2 at half time, so the value passes its end, 12 against
    // 10, before settling: curve output is not clamped to 1.
    const AnimationCurve overshoot{{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}};
    To(box.get(), box.set(), 10.0f, 1.0f).SetEase(overshoot);
    Game(0.5f);
    EXPECT_NEAR(box.value, 12.0f, 1e-4f);
    Game(0.5f);
    EXPECT_FLOAT_EQ(box.value, 10.0f);
}

TEST_F(TweenBasics, CallbackOrderAndKillWithComplete)
{
    Box<float> box;
    std::vector<std::string> calls;
    const TweenHandle h = To(box.get(), box.set(), 8.0f, 2.0f)
                              .OnUpdate([&] { calls.push_back("update"); })
                              .OnComplete([&] { calls.push_back("complete"); })
                              .OnKill([&] { calls.push_back("kill"); });
    Game(0.5f);
    h.Kill(true);
    EXPECT_FLOAT_EQ(box.value, 8.0f);
    // The first update comes from Game, the second from the jump to the end value. Complete then
    // runs before kill.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "complete", "kill"}));
    EXPECT_FALSE(h.IsActive());

    calls.clear();
    const TweenHandle plain = To(box.get(), box.set(), 0.0f, 2.0f).OnKill([&] { calls.push_back("kill"); });
    Game(0.5f);
    const float midway = box.value;
    plain.Kill();
    // A plain kill leaves the value where it was and does not report completion.
    EXPECT_FLOAT_EQ(box.value, midway);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenBasics, PausePlayAndRestart)
{
    Box<float> box;
    // Without this the tween would be removed on completion, and the handle could not restart it
    // below.
    const TweenHandle h = To(box.get(), box.set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Game(0.25f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    Game(0.5f);
    // Time that passes during a pause is lost, not made up later.
    EXPECT_FLOAT_EQ(box.value, 0.25f);
    h.Play();
    Game(1.0f);
    EXPECT_FLOAT_EQ(box.value, 1.0f);
    // Auto-kill off: completed but alive, and it can play again.
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Restart();
    // Restart writes the start value at once, without waiting for an update.
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    Game(0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
}

TEST_F(TweenBasics, ZeroDurationCompletesOnTheNextUpdate)
{
    Box<float> box;
    bool done = false;
    // An endless loop of zero length would never use up any time, so it completes once instead.
    // Even an update of 0 s is enough.
    To(box.get(), box.set(), 3.0f, 0.0f).SetLoops(-1).OnComplete([&] { done = true; });
    Game(0.0f);
    EXPECT_FLOAT_EQ(box.value, 3.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenBasics, StaleHandleIsDetected)
{
    Box<float> a;
    Box<float> b;
    const TweenHandle first = To(a.get(), a.set(), 1.0f, 1.0f);
    first.Kill(); // its slot is recycled at once
    const TweenHandle second = To(b.get(), b.set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // These calls go through the old handle and must do nothing. If they reached the tween that
    // now uses the slot, it would be dead, paused or eased by InBounce, and the checks below would
    // fail.
    first.Kill();
    first.SetEase(Ease::InBounce);
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());
    Game(0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_FALSE(TweenHandle{}.IsActive());
}

TEST_F(TweenBasics, KillAndPauseByTargetCount)
{
    // Only the addresses of these ints matter: a target is just a key for finding tweens.
    int owner = 0;
    int other = 0;
    Box<float> box;
    for (int i = 0; i < 3; ++i) To(box.get(), box.set(), 1.0f, 1.0f).SetTarget(&owner);
    const TweenHandle keep = To(box.get(), box.set(), 1.0f, 1.0f).SetTarget(&other);
    EXPECT_EQ(TweenManager::Get().Pause(&owner), 3);
    EXPECT_EQ(TweenManager::Get().Play(&owner), 3);
    EXPECT_TRUE(TweenManager::Get().IsTweening(&owner));
    EXPECT_EQ(TweenManager::Get().Kill(&owner), 3);
    EXPECT_FALSE(TweenManager::Get().IsTweening(&owner));
    // The first kill emptied the target's list, so a second one finds nothing.
    EXPECT_EQ(TweenManager::Get().Kill(&owner), 0);
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 1);

    // Retargeting moves a tween between lists.
    keep.SetTarget(&owner);
    EXPECT_FALSE(TweenManager::Get().IsTweening(&other));
    EXPECT_EQ(TweenManager::Get().Kill(&owner), 1);
}

TEST_F(TweenBasics, KillAndCreateFromCallbacksDuringUpdate)
{
    int target = 0;
    Box<float> a, b, c, d;
    TweenHandle created;
    bool fired = false;
    // Creation order matters here: b updates before the callback in a runs, and the targeted tween
    // on d comes after it.
    To(b.get(), b.set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&target);
    To(a.get(), a.set(), 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        // Without this guard the second update would kill again, find nothing and fail the count.
        if (fired) return;
        fired = true;
        // Kills a tween already updated this pass and one still to come, and starts a new one.
        EXPECT_EQ(TweenManager::Get().Kill(&target), 2);
        created = To(c.get(), c.set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    To(d.get(), d.set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&target);
    const TweenHandle after = To(d.get(), d.set(), 2.0f, 1.0f).SetEase(Ease::Linear);
    Game(0.25f);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    // Had its update before the kill, so it keeps this pass's value and then stays there.
    EXPECT_FLOAT_EQ(b.value, 0.25f);
    EXPECT_FLOAT_EQ(d.value, 0.5f); // only the untargeted tween wrote
    EXPECT_FLOAT_EQ(c.value, 0.0f); // created this pass: moves from the next one
    EXPECT_TRUE(created.IsActive());
    EXPECT_TRUE(after.IsActive());
    Game(0.25f);
    EXPECT_FLOAT_EQ(c.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
}

TEST_F(TweenBasics, KillingItselfOrEverythingFromCallbacks)
{
    Box<float> box;
    TweenHandle self;
    int updates = 0;
    // The lambda captures self by reference; it first runs during Game, when the assignment is
    // already done.
    self = To(box.get(), box.set(), 1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        self.OnUpdate([] {}); // replacing the running callback is safe
        self.Kill();
    });
    Box<float> other;
    // Completes in the second update and clears the manager from inside it, taking the 5 s tween
    // below along.
    To(other.get(), other.set(), 1.0f, 1.0f).OnComplete([] { TweenManager::Get().KillAll(); });
    To(other.get(), other.set(), 5.0f, 5.0f);
    Game(0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    Game(1.0f);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenBasics, MissingSetterIsRejected)
{
    engine::LogCapture capture;
    // A default definition has no setter, so Create logs an error and returns an inactive handle.
    TweenDef def;
    EXPECT_FALSE(TweenManager::Get().Create(std::move(def)).IsActive());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "setter"));
}
