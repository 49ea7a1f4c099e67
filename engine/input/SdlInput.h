#pragma once
// Feeds SDL's events to Input: the left mouse button and fingers become
// pointers, Escape and the Android back button the back key, the arrow keys
// the raw axes. Window coordinates are mapped to the screen's pixels with
// the origin at the bottom left.

union SDL_Event;

namespace engine::input {

// windowWidth / windowHeight: the window size in SDL's mouse coordinates.
// Returns whether the event was an input event it used.
bool FeedSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);

} // namespace engine::input
