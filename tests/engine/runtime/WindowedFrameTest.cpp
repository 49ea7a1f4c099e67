/*
 * Checks the windowed loop on a fake clock, first one plain frame at a time and then through
 * FrameStepper, which decides when a frame is due and how many game steps it runs. The first part
 * compares a component's counters and the engine's times across a pause. In the second part Next
 * waits until the stepper's frame is due and runs it, and Frames collects the step counts of the
 * presented frames. Drawing less often must not change the game: each step is the same 1/60 s, so
 * a slower frame rate just puts more steps into a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/WindowedFrame.h"

namespace {

// Everything in a game that moves with the frames: updates, game and real
// routines, delayed calls.
class Ticker final : public engine::Component {
public:
    int updates = 0;
    int gameWaits = 0;
    int realWaits = 0;
    int invokes = 0;
    std::vector<bool> pauses;

    void Start() override
    {
        StartCoroutine(GameTimeCR());
        StartCoroutine(RealTimeCR());
        // Waits a quarter second like the two routines, so scaled waits, real-time waits and
        // delayed calls can be compared at the same pace.
        Invoke("Tick", 0.25f, [this] { Ticks(); });
    }
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

private:
    void Ticks()
    {
        ++invokes;
        Invoke("Tick", 0.25f, [this] { Ticks(); });
    }
    engine::Routine GameTimeCR()
    {
        for (;;) {
            co_await engine::WaitForSeconds(0.25f);
            ++gameWaits;
        }
    }
    engine::Routine RealTimeCR()
    {
        for (;;) {
            co_await engine::WaitForSecondsRealtime(0.25f);
            ++realWaits;
        }
    }
};

class RuntimeWindowedFrame : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override
    {
        engine::Clock::Set(&clock);
        ticker = engine::Node::Create("Game")->AddComponent<Ticker>();
        // Half a second of frames, so that Start has run and the quarter-second timers are under
        // way before a test reads them.
        Frames(30);
    }
    void TearDown() override { engine::Clock::Set(nullptr); }

    // One pass of the windowed loop after its events were pumped; real time
    // goes on whether or not the game steps.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.Advance(kDt);
            engine::platform::StepWindowedFrame(engine, kDt);
        }
    }

    engine::FakeClock clock;
    // Declared after the clock it points to, so it is destroyed before that clock.
    engine::Engine engine{&clock};
    Ticker* ticker = nullptr;
};

struct Moving {
    const char* what;
    std::function<double(const Ticker&)> read;
};

const Moving kMoving[] = {
    {"updates", [](const Ticker& t) { return t.updates; }},
    {"game-time waits", [](const Ticker& t) { return t.gameWaits; }},
    {"real-time waits", [](const Ticker& t) { return t.realWaits; }},
    {"delayed calls", [](const Ticker& t) { return t.invokes; }},
    {"game time", [](const Ticker&) { return engine::Time::time(); }},
    {"unscaled time", [](const Ticker&) { return engine::Time::unscaledTime(); }},
    {"frame count", [](const Ticker&) { return engine::Time::frameCount(); }},
};

} // namespace

TEST_F(RuntimeWindowedFrame, NothingRunsBetweenThePauseAndTheResume)
{
    engine.SetApplicationPaused(true);
    Frames(1); // the frame that sees the pause delivers it
    ASSERT_EQ(ticker->pauses, std::vector<bool>{true});

    // The delivery frame has already run, so whatever it moved is part of these readings and does
    // not count as movement during the pause.
    std::vector<double> atPause;
    for (const Moving& m : kMoving) atPause.push_back(m.read(*ticker));
    Frames(600); // ten seconds in the background
    for (size_t i = 0; i < std::size(kMoving); ++i)
        EXPECT_EQ(kMoving[i].read(*ticker), atPause[i]) << kMoving[i].what << " went on while paused";
    EXPECT_EQ(ticker->pauses, std::vector<bool>{true});

    engine.SetApplicationPaused(false);
    Frames(1);
    EXPECT_EQ(ticker->pauses, (std::vector<bool>{true, false}));
    // One second is needed because the quarter-second counters do not rise with a single frame.
    Frames(60);
    for (size_t i = 0; i < std::size(kMoving); ++i)
        EXPECT_GT(kMoving[i].read(*ticker), atPause[i]) << kMoving[i].what << " did not resume";
}

TEST_F(RuntimeWindowedFrame, APauseUndoneBeforeTheNextFrameChangesNothing)
{
    const int updates = ticker->updates;
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    Frames(10);
    // The stepped frames look at the state the flag is in by then, so a change that was taken back
    // leaves no trace.
    EXPECT_TRUE(ticker->pauses.empty());
    EXPECT_EQ(ticker->updates, updates + 10);
}

namespace {

using engine::platform::FramePacing;
using engine::platform::FrameStepper;

// What the game's clocks and everything moving with them show (real-time
// waits follow the wall clock, in either loop, so they are not compared).
struct Snapshot {
    double time, unscaledTime;
    int frames, updates, gameWaits, invokes;
    // The defaulted comparison takes the doubles without tolerance, so two runs are equal only if
    // their times were added up in the same way.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Ticker& t)
{
    return {engine::Time::timeAsDouble(), engine::Time::unscaledTimeAsDouble(), engine::Time::frameCount(), t.updates,
        t.gameWaits, t.invokes};
}

// The windowed loop on a fake clock: each pass waits until its frame is due
// (as the loop waits on the window's events), unless input wakes it sooner.
class RuntimeFrameStepper : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Clock::Set(&clock);
        // The engine and stepper are optional so that they can be built after the process clock is
        // set, and so that a test can end them early.
        engine.emplace(&clock);
        stepper.emplace(*engine, now);
        ticker = engine::Node::Create("Game")->AddComponent<Ticker>();
    }
    void TearDown() override
    {
        // The stepper was built on the engine, so it goes first, and the process clock is cleared
        // once neither is left.
        stepper.reset();
        engine.reset();
        engine::Clock::Set(nullptr);
    }

    FrameStepper::Pass Next()
    {
        // The time until due is negative when a frame is late; the bound of zero keeps the clock
        // from running backwards.
        Wait(std::max(0.0, stepper->SecondsUntilDue(now)));
        return stepper->Run(now);
    }
    void Wait(double seconds)
    {
        // The stepper is given this time and the engine reads the clock, so both must advance by
        // the same amount.
        now += seconds;
        clock.Advance(seconds);
    }
    // Steps of each frame presented within that many real seconds.
    std::vector<int> Frames(double seconds)
    {
        std::vector<int> steps;
        // The check comes before the wait, so a frame due after the end is left for the next call
        // and the time stays at the last frame run. The small margin admits a frame due exactly at
        // the end, such as the sixth of six 0.1 s frames in 0.6 s, despite rounding.
        for (const double end = now + seconds; now + stepper->SecondsUntilDue(now) <= end + 1e-9;) {
            const FrameStepper::Pass pass = Next();
            // Passes that present nothing are left out, so the size of the list is the number of
            // frames seen on screen.
            if (pass.present) steps.push_back(pass.steps);
        }
        return steps;
    }

    engine::FakeClock clock;
    std::optional<engine::Engine> engine;
    double now = 0.0;
    std::optional<FrameStepper> stepper;
    Ticker* ticker = nullptr;
};

using Steps = std::vector<int>;

} // namespace

TEST_F(RuntimeFrameStepper, EveryRateStepsTheGameAsTheHeadlessLoopDoes)
{
    EXPECT_EQ(Next().steps, 1) << "the first frame comes at once";
    EXPECT_EQ(Frames(0.6), Steps(6, 6)) << "a static menu: 10 frames a second";
    FramePacing::SetPlayRunning(true);
    Frames(0.1); // the frame decided before play began
    EXPECT_EQ(Frames(0.5), Steps(15, 2)) << "untouched play: 30 a second";
    // The frame already waiting was paced at 30 a second and uses up the first 1/30 s. The extra
    // time leaves a full 0.25 s of boost, which is 15 frames at 60.
    FramePacing::Boost(0.25 + 1.0 / 30.0);
    Frames(1.0 / 30.0);
    EXPECT_EQ(Frames(0.25), Steps(15, 1)) << "the game asks for 60";
    FramePacing::SetPlayRunning(false);
    // Lets the frames paced by the boost and by play run out, so that the loop is back at its idle
    // rate of 6 steps a frame.
    Frames(0.2);
    // At 60 steps a second 0.15 s makes 9 steps due, three more than the idle frame would have
    // had.
    Wait(0.15);
    EXPECT_EQ(Next().steps, 9) << "a late frame runs the steps real time made due";
    Frames(0.1);
    // A full second would make 60 steps due, but the frame runs its usual 6 and at most
    // kCatchUpSteps more; the rest of the stall is dropped.
    Wait(1.0);
    EXPECT_EQ(Next().steps, 6 + FrameStepper::kCatchUpSteps) << "a stall is not run as a burst";
    Frames(0.37);
    const Snapshot windowed = Take(*ticker);
    // Guards the comparison below against a run too short to show a drift.
    ASSERT_GT(windowed.frames, 100);

    // As many frames headless, in a fresh engine.
    stepper.reset();
    // The first engine has to end before the headless one is built, so that the new ticker and the
    // time readings belong to the new engine.
    engine.reset();
    engine::FakeClock headlessClock;
    engine::Clock::Set(&headlessClock);
    engine::Engine headless(&headlessClock);
    Ticker* t = engine::Node::Create("Game")->AddComponent<Ticker>();
    // The engine's frame count rises with each step, not with each presented frame, so this runs
    // the same number of steps as above.
    engine::platform::RunHeadless(headless, headlessClock, {.frames = windowed.frames, .seconds = {}});
    EXPECT_EQ(Take(*t), windowed) << "game time, game-time waits, delayed calls and updates match the headless loop's exactly";
}

TEST_F(RuntimeFrameStepper, OnlyTheLastStepOfAFrameIsDrawn)
{
    std::vector<bool> drawn;
    // The hook runs at the end of each step and notes whether that step was to be drawn.
    engine->AddHook(engine::Phase::EndOfFrame, [this, &drawn] { drawn.push_back(engine->systems()->rendering()); });
    FramePacing::SetPlayRunning(true);
    Next();
    // Drops the entry of the first frame, which has a single step and would shift the pairs.
    drawn.clear();
    Frames(0.1);
    // A tenth of a second of play at 30 a second is three frames of two steps, and in each pair
    // the second one is drawn.
    EXPECT_EQ(drawn, (std::vector<bool>{false, true, false, true, false, true}));
}

TEST_F(RuntimeFrameStepper, InputWakesTheLoopAtOnce)
{
    Next();
    Frames(0.3);
    ASSERT_NEAR(stepper->SecondsUntilDue(now), 0.1, 1e-9) << "idle: the next frame is a tenth of a second away";
    // One and a half steps of real time: enough for one whole step to be due, not for two.
    Wait(0.025);
    engine::input::Input::PointerDown(1, {20.f, 30.f});
    stepper->Wake();
    EXPECT_LE(stepper->SecondsUntilDue(now), 0.0) << "one step of the wait has passed: due now";
    const int updates = ticker->updates;
    const FrameStepper::Pass pass = Next();
    EXPECT_TRUE(pass.present);
    EXPECT_EQ(pass.steps, 1);
    EXPECT_EQ(ticker->updates, updates + 1);
    EXPECT_EQ(engine::input::Input::touchCount(), 1) << "the press is in the frame on screen";

    // The held finger keeps the full rate although nothing new arrives from it.
    EXPECT_EQ(Frames(0.5), Steps(30, 1)) << "held: 60 a second";
    engine::input::Input::PointerUp(1, {20.f, 30.f});
    stepper->Wake();
    const Steps after = Frames(1.0);
    // The slice below reads 30 entries, so a shorter list must stop the test here.
    ASSERT_GE(after.size(), 30u);
    EXPECT_EQ(Steps(after.begin(), after.begin() + 30), Steps(30, 1)) << "half a second more for what the tap started";
    EXPECT_EQ(after.back(), 6) << "then idle again";
}

TEST_F(RuntimeFrameStepper, TheBackgroundPresentsAndStepsNothing)
{
    Next();
    Frames(0.5);
    engine->SetApplicationPaused(true);
    // One more step is needed so that the component hears of the pause, but the result is not put
    // on screen.
    const FrameStepper::Pass delivery = Next();
    EXPECT_EQ(delivery.steps, 1) << "the frame that delivers the pause";
    EXPECT_FALSE(delivery.present);
    ASSERT_EQ(ticker->pauses, std::vector<bool>{true});

    const Snapshot atPause = Take(*ticker);
    for (int i = 0; i < 200; ++i) {
        // Longer than the tenth of a second between idle frames, so a paused game wakes the loop
        // less often than a static menu does.
        EXPECT_GT(stepper->SecondsUntilDue(now), 0.1) << "the loop sleeps on the window's events";
        const FrameStepper::Pass pass = Next();
        EXPECT_FALSE(pass.present);
        EXPECT_EQ(pass.steps, 0);
    }
    // Wake brings the next pass forward, but the pause still decides that it neither steps nor
    // presents.
    stepper->Wake();
    EXPECT_FALSE(Next().present) << "input in the background draws nothing";
    EXPECT_EQ(Take(*ticker), atPause);

    engine->SetApplicationPaused(false);
    // Two hundred waits have gone by on the clock, yet the first frame back runs one step and does
    // not catch up on them.
    const FrameStepper::Pass resumed = Next();
    EXPECT_TRUE(resumed.present);
    EXPECT_EQ(resumed.steps, 1) << "the time away is no game time";
    EXPECT_EQ(ticker->pauses, (std::vector<bool>{true, false}));
}
