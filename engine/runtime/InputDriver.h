#pragma once
// InputDriver: a finger for tests and bots. It feeds engine input between
// frames exactly as the platform feeds the mouse, so a tap reaches the UI
// through the event system (raycasts, blocking, click) and a press outside
// the UI reaches gameplay's touch queries. Gestures are queued and played one
// frame step at a time; world gestures convert their points through the
// main camera on the frame they are fed, so a moving camera is followed.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"

namespace engine::platform {

class InputDriver {
public:
    // The finger's pointer id in engine input; apart from the mouse's so a
    // player's mouse and the driver never end each other's presses.
    static constexpr int64_t kPointerId = -7;

    explicit InputDriver(Engine& engine);
    ~InputDriver();
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    // First live node with this name that is active in the hierarchy.
    static Node* FindActive(Engine& engine, std::string_view name);
    // Where a tap on the node lands (the centre of its rectangle), when the
    // topmost raycast target there is the node or one of its children.
    static std::optional<glm::vec2> TapPoint(Node* node);
    // Screen position of a world point through the main camera.
    static std::optional<glm::vec2> WorldToScreen(glm::vec3 world);
    static glm::vec2 ScreenSize();
    static bool IsOverUI(glm::vec2 screen);

    // Press on one frame, release on the next. False (nothing queued) when
    // the node cannot be tapped now.
    bool Tap(Node* node);
    void TapScreen(glm::vec2 screen);
    // Press at from, move there in moveFrames steps, hold one frame, release.
    void DragScreen(glm::vec2 from, glm::vec2 to, int moveFrames = 8);
    // The same between two world points seen through the main camera. False
    // when there is no camera or the press would land on the UI.
    bool DragWorld(glm::vec3 from, glm::vec3 to, int moveFrames = 8);

    // A gesture is queued or under way.
    bool busy() const { return !m_steps.empty() || m_pressed; }
    void Cancel();

private:
    enum class Kind { Down, Move, Up, Hold };
    struct Step {
        Kind kind;
        std::function<glm::vec2()> where;
    };
    void Feed();

    Engine& m_engine;
    Engine::HookId m_hook = 0;
    std::deque<Step> m_steps;
    bool m_pressed = false;
    glm::vec2 m_last{0.f};
};

} // namespace engine::platform
