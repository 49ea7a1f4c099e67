/*
 * Collects pointer and key events between frames and turns them into one fixed view per frame.
 * Event calls change only the pointer list and the pressed flags; BeginFrame then rebuilds the
 * touches and the held, down and up arrays that readers see. Both sides share one State taken from
 * ContextState.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/ContextState.h"
namespace engine::input {
namespace {
int KeyIndex(Key key) { return static_cast<int>(key); }
} // namespace

Input::State& Input::state()
{
    return ContextState::State<State>();
}

// Count is one past the last array slot, so it is ruled out before indexing.
bool Input::GetKey(Key key) { return key != Key::Count && state().held[KeyIndex(key)]; }
bool Input::GetKeyDown(Key key) { return key != Key::Count && state().down[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return key != Key::Count && state().up[KeyIndex(key)]; }

float Input::GetAxisRaw(Axis axis)
{
    const State& s = state();
    const Key plus = axis == Axis::Horizontal ? Key::Right : Key::Up;
    const Key minus = axis == Axis::Horizontal ? Key::Left : Key::Down;
    return (s.held[KeyIndex(plus)] ? 1.f : 0.f) - (s.held[KeyIndex(minus)] ? 1.f : 0.f);
}

Input::Pointer* Input::LivePointer(int64_t id)
{
    // Released pointers are skipped because they can linger until their end is reported, while the
    // same id may already be down again.
    for (auto it = state().pointers.rbegin(); it != state().pointers.rend(); ++it)
        if (it->id == id && !it->released) return &*it;
    return nullptr;
}

void Input::PointerDown(int64_t pointerId, glm::vec2 position)
{
    State& s = state();
    if (Pointer* live = LivePointer(pointerId)) {
        // A down without its up (a lost event): the old press ends here.
        live->released = true;
    }
    int finger = 0;
    // Released pointers keep their finger id until erased, so a new press cannot share it: with 0
    // and 2 taken, it gets 1.
    while (std::any_of(s.pointers.begin(), s.pointers.end(), [&](const Pointer& p) { return p.fingerId == finger; }))
        ++finger;
    Pointer p;
    p.id = pointerId;
    p.fingerId = finger;
    p.position = position;
    p.reported = position;
    s.pointers.push_back(p);
}

void Input::PointerMove(int64_t pointerId, glm::vec2 position)
{
    if (Pointer* p = LivePointer(pointerId)) p->position = position;
}

void Input::PointerUp(int64_t pointerId, glm::vec2 position)
{
    if (Pointer* p = LivePointer(pointerId)) {
        p->position = position;
        p->released = true;
    }
}

void Input::KeyDown(Key key)
{
    if (key == Key::Count) return;
    State& s = state();
    // Only a change from up to down counts, so repeated down events for a held key do not report
    // it as newly pressed.
    if (!s.pressed[KeyIndex(key)]) s.pressedSince[KeyIndex(key)] = true;
    s.pressed[KeyIndex(key)] = true;
}

void Input::KeyUp(Key key)
{
    if (key == Key::Count) return;
    State& s = state();
    if (s.pressed[KeyIndex(key)]) s.releasedSince[KeyIndex(key)] = true;
    s.pressed[KeyIndex(key)] = false;
}

void Input::BeginFrame()
{
    State& s = state();
    // Pointers reported as Ended last frame go now, which frees their finger ids.
    std::erase_if(s.pointers, [](const Pointer& p) { return p.ended; });
    s.touches.clear();
    for (Pointer& p : s.pointers) {
        Touch t;
        t.fingerId = p.fingerId;
        t.position = p.position;
        if (!p.reportedOnce) {
            // Began shows for one frame even when the release came with it.
            t.phase = TouchPhase::Began;
            p.reportedOnce = true;
        } else if (p.released) {
            t.phase = TouchPhase::Ended;
            t.deltaPosition = p.position - p.reported;
            p.ended = true;
        } else {
            t.deltaPosition = p.position - p.reported;
            t.phase = t.deltaPosition == glm::vec2(0.f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // The next delta starts here: a finger reported at x = 10 and now at 14 gives 4, however
        // many moves came between.
        p.reported = p.position;
        s.touches.push_back(t);
    }
    for (int k = 0; k < State::kKeys; ++k) {
        s.down[k] = s.pressedSince[k];
        s.up[k] = s.releasedSince[k];
        // A key tapped between two frames is no longer pressed, yet shows as held, down and up
        // together for one frame.
        s.held[k] = s.pressed[k] || s.pressedSince[k];
        s.pressedSince[k] = false;
        s.releasedSince[k] = false;
    }
}

bool Input::active()
{
    const State& s = state();
    // A released pointer still counts until the BeginFrame after its Ended touch erases it.
    if (!s.pointers.empty()) return true;
    for (int k = 0; k < State::kKeys; ++k)
        if (s.pressed[k] || s.pressedSince[k] || s.releasedSince[k]) return true;
    return false;
}

} // namespace engine::input
