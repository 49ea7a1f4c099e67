#pragma once
// Puts the authored content of every subsystem into the two scenes. The game
// binary, the harness-driven end-to-end tests and the autoplay bot call it
// before booting, so they all play the same game.

namespace Nimbo::Content {

// Replaces any scene hooks registered before; calling it twice is harmless.
void RegisterGameContent();

} // namespace Nimbo::Content
