#pragma once
// Puts the authored content of every subsystem into the two scenes. The game
// binary, the harness-driven end-to-end tests and the autoplay bot call it
// before booting, so they all play the same game.

namespace Nimbo::Content {

// Replaces any scene hooks registered before; calling it twice is harmless.
void RegisterGameContent();
// Starts the start-up work that depends on nothing (cutting the planets,
// synthesising the sounds) on the workers at once, so it runs while the
// window, the renderer and the scenes are made; the scenes take the results.
void StartIndependentWork();

} // namespace Nimbo::Content
