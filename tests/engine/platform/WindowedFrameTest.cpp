/*
 * Steps StepWindowedFrame at 1/60 s on a fake clock and checks what an application pause stops. A
 * component counts its own updates, waits and delayed calls, and a table of readers turns those
 * counts and the engine's times into numbers a loop can compare. Both tests start after half a
 * second of frames, change the pause flag, run more frames and compare with the readings taken
 * before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/WindowedFrame.h"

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
        Invoke("Tick", 0.25f, [this] { Ticks(); });
    }
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

private:
    void Ticks()
    {
        ++invokes;
        // The call books its successor, so it repeats every quarter second for as long as delayed
        // calls are run.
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

class PlatformWindowedFrame : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override
    {
        engine::Clock::Set(&clock);
        ticker = engine::Node::Create("Game")->AddComponent<Ticker>();
        // Thirty frames are half a second, enough for the quarter-second waits and calls to get
        // going before a test looks for a standstill.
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
    engine::Engine engine{&clock};
    Ticker* ticker = nullptr;
};

struct Moving {
    const char* what;
    std::function<double(const Ticker&)> read;
};

// Counts and times are both read as double so that one loop can compare them, and the name tells
// which reading failed.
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

TEST_F(PlatformWindowedFrame, NothingRunsBetweenThePauseAndTheResume)
{
    engine.SetApplicationPaused(true);
    Frames(1); // the frame that sees the pause delivers it
    ASSERT_EQ(ticker->pauses, std::vector<bool>{true});

    // Read after the frame that delivers the pause, because that frame may still move the game;
    // the standstill is measured from here.
    std::vector<double> atPause;
    for (const Moving& m : kMoving) atPause.push_back(m.read(*ticker));
    Frames(600); // ten seconds in the background
    for (size_t i = 0; i < std::size(kMoving); ++i)
        EXPECT_EQ(kMoving[i].read(*ticker), atPause[i]) << kMoving[i].what << " went on while paused";
    EXPECT_EQ(ticker->pauses, std::vector<bool>{true});

    engine.SetApplicationPaused(false);
    Frames(1);
    EXPECT_EQ(ticker->pauses, (std::vector<bool>{true, false}));
    // Sixty frames are one second, four times the quarter-second waits, so even the slowest
    // reading has to rise.
    Frames(60);
    for (size_t i = 0; i < std::size(kMoving); ++i)
        EXPECT_GT(kMoving[i].read(*ticker), atPause[i]) << kMoving[i].what << " did not resume";
}

TEST_F(PlatformWindowedFrame, APauseUndoneBeforeTheNextFrameChangesNothing)
{
    const int updates = ticker->updates;
    engine.SetApplicationPaused(true);
    // No frame runs between the two calls, so the component must hear of neither, and the ten
    // frames that follow must give ten updates.
    engine.SetApplicationPaused(false);
    Frames(10);
    EXPECT_TRUE(ticker->pauses.empty());
    EXPECT_EQ(ticker->updates, updates + 10);
}
