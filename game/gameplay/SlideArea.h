/*
 * Holds the slide state that pointer events fill and Update publishes: touch position and count
 * straight from the events, delta once a frame.
 */
#pragma once
// A UI rectangle that turns pointer drags into a per-frame movement; the
// keyboard's arrows drive it as well.

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/uikit/EventData.h"
#include "engine/uikit/Graphic.h"

namespace Nimbo::InputControllers {

class SlideArea final : public engine::ui::Graphic,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IPointerUpHandler {
public:
    engine::Event<> onPointerDownAction;
    // Fires on drags with a sideways part only; a purely vertical one is silent.
    engine::Event<> onHorizontalSlideAction;
    bool horizontalOnly = false;
    // The latest drag in world units, waiting for Update to take it and set it to zero.
    glm::vec2 pointerDelta{0.f};
    glm::vec2 delta{0.f};
    glm::vec2 touchPosition{0.f};
    glm::vec2 touchPosRatio{0.f};

    // Compares the squared length, so the limit of 1e-10 is a movement of 0.00001 units.
    bool moved() const { return delta.x * delta.x + delta.y * delta.y >= 1e-10f; }
    // True while a pointer is down, even one held still.
    bool isMoving() const { return m_touchCount > 0; }
    int touchCount() const { return m_touchCount; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

protected:
    // Receives pointers without drawing anything.
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    bool UpdateTouchPosition(glm::vec2 screenPosition);
    int m_touchCount = 0;
};

} // namespace Nimbo::InputControllers
