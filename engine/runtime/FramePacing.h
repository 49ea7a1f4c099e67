#pragma once
// FramePacing: how many frames per second the windowed loop puts on screen,
// from what moves, to spare a phone's battery. The simulation keeps its fixed
// 1/60 s step whatever the rate (WindowedFrame.h): a frame shown at 30 per
// second carries two steps, at 10 six.
//
// Key decisions:
// - 60 while the player is at the screen (a pointer down, a key held, and
//   half a second after the last input), for a moment the game asks for (a
//   planet bursting), while a tween with an end moves (UI slides, pops) and,
//   outside play, while a one-shot particle system lives (a purchase burst).
// - 30 while the game says play runs and nothing above holds: shots, their
//   hits and the money they knock off are play's steady motion, so their
//   particles do not raise the rate (a minute of it would be drawn at 60).
// - 10 otherwise: a static menu or popup. Endless tween loops (pulsing
//   buttons, shines, a rotating reward) and looping particles are idle
//   decoration and never raise the rate: drawn at 10 they still move.
// - Nothing while the application is in the background.
// - FrameRate::target() stays a cap; the rate never passes the step rate.
// The game's side is two calls: SetPlayRunning and Boost.

namespace engine {
class Engine;
}

#include "engine/core/ContextState.h"

namespace engine::platform {

// Why a rate was chosen; the run report counts presented frames by reason.
// Window: the first frame, or the window was shown, exposed or resized.
enum class PaceReason { Background, Input, Boost, Tweens, Particles, Play, Idle, Window, Count };

// What the loop sees after a frame's steps.
struct PacingSignals {
    bool background = false;     // paused: nothing is drawn
    bool touching = false;       // a pointer down, a key held, input waiting
    double sinceInput = 1e9;     // loop seconds since input was last seen
    int endingTweens = 0;        // tweens with an end moving now
    bool burstParticles = false; // a one-shot particle system alive
    bool boosted = false;        // the game asked for smooth motion
    bool playRunning = false;    // the game says play runs
};

struct PaceDecision {
    int rate = 0; // frames presented per second, 0 for none
    PaceReason reason = PaceReason::Idle;
    bool operator==(const PaceDecision&) const = default;
};

// Presented frames of the windowed run so far, by reason; and since the last
// input (an untouched stretch) with its loop seconds. A frame that came late
// carried more steps than its rate asks for: `asked` and `askedSinceInput`
// count the frames the rates asked for, what a renderer that keeps up would
// present.
struct PacingStats {
    long byReason[static_cast<int>(PaceReason::Count)] = {};
    double asked = 0.0;
    long sinceInput = 0;
    double askedSinceInput = 0.0;
    double secondsSinceInput = 0.0;
};

class FramePacing {
public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr int kFast = 60;
    static constexpr int kPlay = 30;
    static constexpr int kIdle = 10;
    // Input keeps the rate up this long, for the reaction a tap starts.
    static constexpr double kInputLinger = 0.5;

    // The rate for these signals under a cap (FrameRate::target(); <= 0 is none).
    static PaceDecision Decide(const PacingSignals& signals, int cap);
    // Fixed steps one presented frame carries at a rate (1 at 60, 2 at 30, 6 at 10).
    static int StepsPerFrame(int rate);
    // This frame's signals from the engine's own state and the game's calls;
    // now is the loop time (Time::unscaledTime), lastInput when input was last seen.
    static PacingSignals Gather(const Engine& engine, double now, double lastInput);

    // The game's side: play runs (30 when nothing else moves)...
    static void SetPlayRunning(bool running) { S().playRunning = running; }
    // ...and something fast happens for the next seconds of loop time (60).
    static void Boost(double seconds);

    static const PacingStats& stats() { return S().stats; }
    // A frame presented at a decision after carrying steps.
    static void Count(const PaceDecision& decision, int steps, double loopNow, double lastInput);
    // A fresh run: no play, no boost, no counts.
    static void Reset();

private:
    struct State {
        bool playRunning = false;
        double boostUntil = -1.0;
        PacingStats stats{};
        double countedInput = -1.0;
    };
    static State& S() { return ContextState::State<State>(); }
};

const char* PaceReasonName(PaceReason reason);

} // namespace engine::platform
