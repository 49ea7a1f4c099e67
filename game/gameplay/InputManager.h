#pragma once
// Touch queries that gameplay polls every frame, over the first two touches
// of engine input. A touch that begins on the UI belongs to the UI until it
// ends and never shows here.

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace Nimbo::InputControllers {

class SlideArea;

class InputManager final : public engine::Component {
public:
    SlideArea* m_slideArea = nullptr;
    float m_sensitivity = 1.f;

    static InputManager* singleton();

    static bool touchDown();
    static bool isTouching();
    static bool touchUp();
    static glm::vec3 touchPosition();
    static int touchId();
    static bool twoTouchDown();
    static bool istwoTouching();
    static bool twoTouchUp();
    static std::pair<glm::vec2, glm::vec2> twoTouchPosition();
    static glm::vec2 moveDelta();

    void Awake() override;
    void OnDestroy() override;

private:
    // Once per frame, right after input: the touches gameplay sees, and the
    // fingers the UI holds until they end.
    void SplitTouches();
    // Touch i of this frame's gameplay touches; none without a manager.
    static const engine::input::Touch* TouchAt(std::size_t i);

    std::vector<engine::input::Touch> m_touches;
    std::vector<int> m_uiFingers;
    std::uint32_t m_splitStep = 0;
};

} // namespace Nimbo::InputControllers
