#pragma once
// EventSystem: turns pointer input into UI events. Each pointer (0 = the
// mouse or the first finger) is raycast against the canvases, topmost first;
// press, release, click and drag are delivered as the handler interfaces
// describe. Positions are UI world space (screen pixels, origin bottom-left,
// y up). Each frame it takes the touches of engine input, after anything
// queued directly (tests and the harness queue taps and drags the same way).

#include <deque>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/uikit/EventData.h"

namespace engine::ui {

class Graphic;

class EventSystem {
public:
    // Pixels a pressed pointer must move before a drag starts.
    float dragThreshold = 10.f;

    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);

    // Press and release at the centre of the node's rectangle. False when
    // something else (or nothing) is hit there: the node cannot be tapped.
    bool Tap(Node* node);
    // Press at from, move in steps, release at to.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5, int pointerId = 0);
    // Delivers a submit to the node's submit handler at once.
    bool Submit(Node* node);

    // Runs this frame's touches and the queued input. The UI system calls it
    // once per frame.
    void Process();
    bool hasQueuedInput() const { return !m_queue.empty(); }

    // Whether the pointer, pressed now or released this frame, is over a
    // raycast target. -1 asks about any pointer.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Raycasts now.
    bool IsPointerOverUI(glm::vec2 position);
    // The topmost graphic hit at a position, or null.
    Graphic* RaycastTop(glm::vec2 position);
    // Every hit graphic, topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 position);

    bool isPressed(int pointerId) const;
    void Reset();

private:
    enum class Kind { Down, Move, Up };
    struct Input {
        Kind kind;
        int id;
        glm::vec2 position;
    };
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        bool overUI = false;
        int releaseFrame = -1;
    };
    void HandleDown(Pointer& p, glm::vec2 pos);
    void HandleMove(Pointer& p, glm::vec2 pos);
    void HandleUp(Pointer& p, glm::vec2 pos);

    std::deque<Input> m_queue;
    std::map<int, Pointer> m_pointers;
};

} // namespace engine::ui
