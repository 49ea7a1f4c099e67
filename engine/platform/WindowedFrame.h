#pragma once
// WindowedFrame: what one pass of the windowed loop does with the game once
// the window's events are pumped, kept apart from SDL so it runs in tests.
// The frame that sees the pause steps once more, so the pause is delivered
// (and the game saves) at its end; after that a paused game is not stepped at
// all: no timer, boost, deferred save or level clock may run past the save.
// The frame that sees the resume steps again and delivers it.

#include "engine/core/Engine.h"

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

} // namespace engine::platform
