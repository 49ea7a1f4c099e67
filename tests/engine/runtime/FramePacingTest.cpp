/*
 * Checks how the frame rate follows from what is going on in the game. Gather reads a live engine
 * into a PacingSignals, and Decide turns such signals and a cap into a rate with its reason. The
 * table tests call Decide and StepsPerFrame with values made by hand and need no engine. The
 * fixture tests create real tweens, particles and input, step the engine and look at the gathered
 * signals; play and boost reach them through static calls on FramePacing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/runtime/FramePacing.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

namespace {

using engine::platform::FramePacing;
using engine::platform::PaceDecision;
using engine::platform::PaceReason;
using engine::platform::PacingSignals;

// The baseline in which nothing happens. The last input is put ten seconds back, because a short
// time would by itself count as fresh input.
PacingSignals Quiet()
{
    PacingSignals s;
    s.sinceInput = 10.0;
    return s;
}

TEST(RuntimeFramePacing, RateFollowsWhatMoves)
{
    struct Case {
        const char* what;
        PacingSignals signals;
        int cap;
        PaceDecision expected;
    };
    // Each change is made to a new quiet copy, so a case differs from the idle one just by the
    // signals its lambda sets.
    auto with = [](auto change) {
        PacingSignals s = Quiet();
        change(s);
        return s;
    };
    // The cap works as an upper bound and leaves the reason alone: idle at 10 stays 10 under a cap
    // of 30 but drops to 5 under a cap of 5, and a cap of 0 sets no bound. The two tap cases fix
    // the edge of fresh input: 0.4 s still counts, 0.5 s no longer does.
    const Case cases[] = {
        {"a static menu", Quiet(), 60, {10, PaceReason::Idle}},
        {"play untouched", with([](PacingSignals& s) { s.playRunning = true; }), 60, {30, PaceReason::Play}},
        {"a finger down in play", with([](PacingSignals& s) { s.playRunning = true; s.touching = true; }), 60, {60, PaceReason::Input}},
        {"just after a tap", with([](PacingSignals& s) { s.sinceInput = 0.4; }), 60, {60, PaceReason::Input}},
        {"the tap's moment is over", with([](PacingSignals& s) { s.sinceInput = 0.5; }), 60, {10, PaceReason::Idle}},
        {"a menu tween", with([](PacingSignals& s) { s.endingTweens = 1; }), 60, {60, PaceReason::Tweens}},
        {"a tween in play", with([](PacingSignals& s) { s.endingTweens = 2; s.playRunning = true; }), 60, {60, PaceReason::Tweens}},
        {"a burst on a menu", with([](PacingSignals& s) { s.burstParticles = true; }), 60, {60, PaceReason::Particles}},
        {"hits in play stay at the play rate", with([](PacingSignals& s) { s.burstParticles = true; s.playRunning = true; }), 60, {30, PaceReason::Play}},
        {"the game asks for speed", with([](PacingSignals& s) { s.boosted = true; s.playRunning = true; }), 60, {60, PaceReason::Boost}},
        {"background beats everything", with([](PacingSignals& s) { s.background = true; s.touching = true; s.boosted = true; }), 60, {0, PaceReason::Background}},
        {"a cap of 30 holds input", with([](PacingSignals& s) { s.touching = true; }), 30, {30, PaceReason::Input}},
        {"a cap above the idle rate leaves it", Quiet(), 30, {10, PaceReason::Idle}},
        {"no cap", with([](PacingSignals& s) { s.touching = true; }), 0, {60, PaceReason::Input}},
        {"a cap below the idle rate", Quiet(), 5, {5, PaceReason::Idle}},
    };
    for (const Case& c : cases) EXPECT_EQ(FramePacing::Decide(c.signals, c.cap), c.expected) << c.what;
}

TEST(RuntimeFramePacing, StepsPerFrameKeepTheStepRate)
{
    // Steps are 60 divided by the rate, rounded up: 45 gives 1.33 and so 2, 7 gives 8.57 and so 9.
    // A rate of 0, as in the background, gives 0 steps.
    const std::pair<int, int> cases[] = {{60, 1}, {30, 2}, {10, 6}, {20, 3}, {45, 2}, {7, 9}, {1, 60}, {0, 0}};
    for (const auto& [rate, steps] : cases) EXPECT_EQ(FramePacing::StepsPerFrame(rate), steps) << rate << " per second";
}

class RuntimeFramePacingSignals : public testsupport::EngineFixture {
protected:
    PacingSignals Signals() { return FramePacing::Gather(engine, engine::Time::unscaledTimeAsDouble(), -10.0); }
    float value = 0.f;
};

TEST_F(RuntimeFramePacingSignals, EndlessLoopsAndStillTweensDoNotCountAsMotion)
{
    // A loop count of -1 never ends; counted as motion, it would keep a menu at the full rate for
    // good.
    engine::tween::To([this] { return value; }, [this](float v) { value = v; }, 1.f, 0.5f).SetLoops(-1, engine::tween::LoopType::Yoyo);
    Step(2);
    EXPECT_EQ(Signals().endingTweens, 0) << "a pulse that never ends is idle decoration";

    float shown = 1.f;
    // Start and end are both 1, so the tween is active for half a second without changing what is
    // seen.
    engine::tween::To([&shown] { return shown; }, [&shown](float v) { shown = v; }, 1.f, 0.5f);
    Step(2);
    EXPECT_EQ(Signals().endingTweens, 0) << "a fade to the alpha it has moves nothing";

    engine::tween::To([this] { return value; }, [this](float v) { value = v; }, 5.f, 0.5f).SetDelay(1.f);
    Step(2);
    EXPECT_EQ(Signals().endingTweens, 0) << "waiting out its delay";
    // With the two steps above, this passes the 1 s delay and leaves the tween a little way into
    // its 0.5 s run. The half second stepped next carries it past its end.
    StepSeconds(1.f);
    EXPECT_EQ(Signals().endingTweens, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(Signals().endingTweens, 0) << "done";
}

TEST_F(RuntimeFramePacingSignals, OneShotParticlesCountWhileAliveLoopingOnesNever)
{
    auto* glow = engine::Node::Create("glow")->AddComponent<engine::gfx::ParticleSystem>();
    glow->main.looping = true;
    glow->emission.rateOverTime = 50.f;
    Step(3);
    // Makes sure the glow has live particles; without them the check below would pass for the
    // wrong reason.
    ASSERT_GT(glow->particleCount(), 0);
    EXPECT_FALSE(Signals().burstParticles) << "a looping glow is idle decoration";

    auto* hit = engine::Node::Create("hit")->AddComponent<engine::gfx::ParticleSystem>();
    hit->main.looping = false;
    hit->main.duration = 0.1f;
    hit->main.startLifetime = 0.3f;
    hit->emission.rateOverTime = 0.f;
    // Ten particles at time 0 and a rate of zero mean that nothing is born after the burst. With a
    // lifetime of 0.3 s they are gone within the 0.5 s stepped below.
    hit->emission.bursts = {{0.f, 10}};
    Step();
    EXPECT_TRUE(Signals().burstParticles);
    StepSeconds(0.5f);
    // The looping glow is still in the scene, so the signal has to fall although other particles
    // live on.
    EXPECT_EQ(hit->particleCount(), 0);
    EXPECT_FALSE(Signals().burstParticles) << "its last particle died";
}

TEST_F(RuntimeFramePacingSignals, HeldPointersAndKeysAreInput)
{
    EXPECT_FALSE(Signals().touching);
    engine::input::Input::PointerDown(1, {10.f, 10.f});
    EXPECT_TRUE(Signals().touching) << "a press waiting for the next frame";
    Step();
    EXPECT_TRUE(Signals().touching);
    engine::input::Input::PointerUp(1, {10.f, 10.f});
    Step();
    EXPECT_TRUE(Signals().touching) << "the frame that shows the release";
    // The release was shown in the frame before, so one more frame is needed until the pointer
    // stops counting.
    Step();
    EXPECT_FALSE(Signals().touching);

    engine::input::Input::KeyDown(engine::input::Key::Back);
    Step();
    EXPECT_TRUE(Signals().touching);
    // Unlike a pointer, a released key has stopped counting after the very next frame.
    engine::input::Input::KeyUp(engine::input::Key::Back);
    Step();
    EXPECT_FALSE(Signals().touching);
}

TEST_F(RuntimeFramePacingSignals, TheGamesBoostLastsItsSecondsAndPlayUntilCleared)
{
    FramePacing::SetPlayRunning(true);
    FramePacing::Boost(0.5);
    // The end of the boost stays at the later of the two, 0.5 s from now: still on after 0.45 s,
    // off after 0.55 s.
    FramePacing::Boost(0.25);
    EXPECT_TRUE(Signals().playRunning);
    EXPECT_TRUE(Signals().boosted);
    StepSeconds(0.45f);
    EXPECT_TRUE(Signals().boosted) << "a shorter boost does not cut a longer one";
    StepSeconds(0.1f);
    EXPECT_FALSE(Signals().boosted);
    EXPECT_TRUE(Signals().playRunning);
    FramePacing::Boost(10.0);
    // Reset has to drop both the play flag and a boost with ten seconds left; neither would have
    // ended by itself here.
    FramePacing::Reset();
    EXPECT_FALSE(Signals().playRunning);
    EXPECT_FALSE(Signals().boosted);
}

} // namespace
