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

} // namespace engine::platform
