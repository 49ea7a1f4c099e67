#pragma once
// Input: the touches, keys and axes of the current frame. The platform layer
// (or a test) feeds pointer and key events as they arrive; the start of each
// engine frame folds them into a stable per-frame view, so every reader sees
// the same touches for the whole frame. The state ends with its engine.
//
// Key decisions:
// - The mouse is a pointer like a finger: pressed it becomes a touch, which is
//   touch 0 when nothing else is down. Finger ids are the smallest free ones.
// - A press and release between two frames still show: the touch begins in one
//   frame and ends in the next, so a quick tap is never lost.
// - Positions are screen pixels with the origin at the bottom left (y up).

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Left, Right, Up, Down, Back, Count };
enum class Axis { Horizontal, Vertical };

class Input {
public:
    static constexpr int64_t kMousePointer = std::numeric_limits<int64_t>::min();

    // This frame's view.
    static int touchCount() { return static_cast<int>(state().touches.size()); }
    static const Touch& GetTouch(int index) { return state().touches[static_cast<size_t>(index)]; }
    static const std::vector<Touch>& touches() { return state().touches; }
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Escape or the Android back button went down this frame.
    static bool backKeyDown() { return GetKeyDown(Key::Back); }
    // -1, 0 or 1 from the arrow keys.
    static float GetAxisRaw(Axis axis);

    // Feeding: pointer ids are the platform's (kMousePointer for the mouse).
    static void PointerDown(int64_t pointerId, glm::vec2 position);
    static void PointerMove(int64_t pointerId, glm::vec2 position);
    static void PointerUp(int64_t pointerId, glm::vec2 position);
    static void KeyDown(Key key);
    static void KeyUp(Key key);

    // Folds the events since the last call into this frame's view.
    static void BeginFrame();
    // A pointer is down, a key held, or an event waits for the next frame:
    // the player is at the screen (the frame pacing reads it).
    static bool active();

private:
    struct Pointer {
        int64_t id = 0;
        int fingerId = 0;
        glm::vec2 position{0.f};
        glm::vec2 reported{0.f};
        bool reportedOnce = false;
        bool released = false;
        bool ended = false;
    };
    struct State {
        std::vector<Pointer> pointers; // in the order they went down
        std::vector<Touch> touches;
        static constexpr int kKeys = static_cast<int>(Key::Count);
        bool pressed[kKeys] = {};       // as the events say, now
        bool pressedSince[kKeys] = {};  // went down since the last frame
        bool releasedSince[kKeys] = {}; // went up since the last frame
        bool held[kKeys] = {};          // this frame's view
        bool down[kKeys] = {};
        bool up[kKeys] = {};
    };
    static State& state();
    static Pointer* LivePointer(int64_t id);
};

} // namespace engine::input
