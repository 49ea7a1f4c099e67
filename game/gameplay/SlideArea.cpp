/*
 * Collects pointer events into pointerDelta and turns it into delta once a frame. Update lets a
 * non-zero keyboard axis win; otherwise it moves the pending drag to delta and clears it, so a
 * pointer held still gives no movement on the next frame.
 */
#include "game/gameplay/SlideArea.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/platform/ScreenInfo.h"
#include "engine/uikit/Canvas.h"

namespace Nimbo::InputControllers {

using engine::input::Axis;
using engine::input::Input;

// A press cut off by disabling may never get its release, so counting starts afresh and isMoving
// cannot stay stuck.
void SlideArea::OnEnable() { m_touchCount = 0; }

void SlideArea::Start()
{
    pointerDelta = glm::vec2(0.f);
    delta = glm::vec2(0.f);
}

void SlideArea::OnPopulateMesh(engine::ui::VertexHelper& vh) { vh.Clear(); }

bool SlideArea::UpdateTouchPosition(glm::vec2 screenPosition)
{
    engine::ui::Canvas* c = canvas();
    if (!c) return false;
    const glm::vec3 local = node()->InverseTransformPoint(glm::vec3(screenPosition, 0.f));
    const float scale = c->rootCanvas() ? c->rootCanvas()->scaleFactor() : 1.f;
    touchPosition = glm::vec2(local) * scale;
    // Twice the offset over the screen size: 270 pixels right of the node's origin on a 1080 wide
    // screen gives 0.5.
    touchPosRatio = glm::vec2(2.f * touchPosition.x / static_cast<float>(engine::platform::Screen::width()),
                              2.f * touchPosition.y / static_cast<float>(engine::platform::Screen::height()));
    return true;
}

void SlideArea::OnPointerDown(engine::ui::PointerEventData& e)
{
    ++m_touchCount;
    if (!UpdateTouchPosition(e.position)) return;
    pointerDelta = glm::vec2(0.f);
    onPointerDownAction.Invoke();
}

void SlideArea::OnDrag(engine::ui::PointerEventData& e)
{
    const engine::gfx::Camera* cam = engine::gfx::Camera::main();
    const float size = cam ? cam->orthographicSize : 5.f;
    // Pixels become world units through the visible height, 2 x size: 192 pixels of 1920 at size 5
    // make 1 unit.
    pointerDelta = e.delta / static_cast<float>(engine::platform::Screen::height()) * 2.f * size;
    if (UpdateTouchPosition(e.position) && pointerDelta.x != 0.f) onHorizontalSlideAction.Invoke();
}

void SlideArea::OnPointerUp(engine::ui::PointerEventData&)
{
    if (m_touchCount > 0) --m_touchCount;
    pointerDelta = glm::vec2(0.f);
    touchPosRatio = glm::vec2(0.f);
    touchPosition = glm::vec2(0.f);
}

void SlideArea::Update()
{
    const float h = Input::GetAxisRaw(Axis::Horizontal);
    const float v = Input::GetAxisRaw(Axis::Vertical);
    if (h == 0.f && v == 0.f) {
        delta = pointerDelta == glm::vec2(0.f) ? glm::vec2(0.f)
                                               : glm::vec2(pointerDelta.x, horizontalOnly ? 0.f : pointerDelta.y);
        pointerDelta = glm::vec2(0.f);
    } else {
        // An axis at 1 moves 2 units a second, so 0.04 in a frame of 0.02 s.
        delta = 2.f * engine::Time::deltaTime() * glm::vec2(h, horizontalOnly ? 0.f : v);
    }
}

} // namespace Nimbo::InputControllers
