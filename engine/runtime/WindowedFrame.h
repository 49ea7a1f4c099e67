#pragma once
// WindowedFrame: what one pass of the windowed loop does with the game once
// the window's events are pumped, kept apart from SDL and the clock so it
// runs in tests.
//
// The frame that sees the pause steps once more, so the pause is delivered
// (and the game saves) at its end; after that a paused game is not stepped at
// all: no timer, boost, deferred save or level clock may run past the save.
// The frame that sees the resume steps again and delivers it.
//
// FrameStepper counts real time into fixed 1/60 s steps, as the headless loop
// steps, and presents a frame once the steps its rate asks for are due (one
// at 60 per second, two at 30, six at 10; FramePacing decides the rate after
// each frame). Every step is a whole engine frame, input folded in; only the
// last one of a presented frame is drawn. Input wakes it: the next frame is
// then due after one step.

#include "engine/core/Engine.h"
#include "engine/runtime/FramePacing.h"

namespace engine::platform {

// Steps the engine unless it sits paused with nothing left to deliver.
// Returns whether the game was stepped.
bool StepWindowedFrame(Engine& engine, float dt);

// When the hidden window starts showing frames. Not while the game holds
// presentation (its boot), unless the boot has run for longer than any boot
// should: a window showing a stuck game beats no window at all. Then the
// first frame drawn is not shown either: it pays the driver's one-time costs
// (shader variants, first uploads) and would stand on screen that long, its
// animations jumping after it; the first frame seen is the one after it.
constexpr double kLongestHiddenBootSeconds = 5.0;
class WindowReveal {
public:
    // After a frame was stepped: whether it goes on screen.
    bool Show(Engine& engine, double secondsSinceWindowOpened);

private:
    bool m_drawnOnce = false;
    bool m_shown = false;
};

class FrameStepper {
public:
    static constexpr double kStep = 1.0 / FramePacing::kStepsPerSecond;
    // A stall (debugger, a window drag) past this many steps beyond a frame's
    // own is dropped instead of run as a burst.
    static constexpr int kCatchUpSteps = 6;

    // now: real seconds; the first frame is due at once.
    FrameStepper(Engine& engine, double now);

    // Input arrived: the rate goes to 60 at once, and stays there a moment.
    void Wake();
    // The window changed (shown, exposed, resized): the next frame is due
    // after one step, at the rate what moves asks for after it.
    void Redraw();
    // Real seconds until the next frame is due; <= 0 when it is.
    double SecondsUntilDue(double now) const;

    struct Pass {
        int steps = 0;
        bool present = false; // the last step drew a frame to put on screen
    };
    // Runs the steps that are due at real time now.
    Pass Run(double now);

    const PaceDecision& decision() const { return m_decision; }

private:
    bool Asleep() const { return m_engine.applicationPaused() && !m_engine.pauseDeliveryPending(); }

    Engine& m_engine;
    double m_last;
    double m_accumulated = kStep;
    double m_lastInput = -FramePacing::kInputLinger; // loop time input was last seen
    PaceDecision m_decision{FramePacing::kFast, PaceReason::Window};
};

} // namespace engine::platform
