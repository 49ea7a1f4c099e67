/*
 * Queues pointer input and replays it in order once per frame, turning each entry into handler
 * calls on the nodes under the pointer. The state kept per pointer id links a press to the later
 * moves and release: the press picks the press and drag targets, moves may turn it into a drag,
 * and the release decides whether it was a click. Raycasts go through the items collected by the
 * UI system, so layout is updated before queued input is handled.
 */
#include "engine/uikit/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/UiSystem.h"

namespace engine::ui {

void EventSystem::PointerDown(int id, glm::vec2 p) { m_queue.push_back({Kind::Down, id, p}); }
void EventSystem::PointerMove(int id, glm::vec2 p) { m_queue.push_back({Kind::Move, id, p}); }
void EventSystem::PointerUp(int id, glm::vec2 p) { m_queue.push_back({Kind::Up, id, p}); }

void EventSystem::Reset()
{
    m_queue.clear();
    m_pointers.clear();
}

bool EventSystem::isPressed(int id) const
{
    auto it = m_pointers.find(id);
    return it != m_pointers.end() && it->second.pressed;
}

bool EventSystem::Tap(Node* node)
{
    if (!node || !node->IsAlive() || !node->activeInHierarchy()) return false;
    // The centre is computed from the world corners, so pending layout has to be applied before
    // they are read.
    UiSystem::Get().UpdateLayout();
    auto* rt = node->GetComponent<RectTransform>();
    if (!rt) return false;
    const auto c = rt->GetWorldCorners();
    const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
    Graphic* top = RaycastTop(centre);
    // A hit on a descendant counts too, such as a label covering its button. The press and release
    // are only queued here; handlers run in the next Process.
    if (!top || !(top->node() == node || top->node()->IsChildOf(node))) return false;
    PointerDown(0, centre);
    PointerUp(0, centre);
    return true;
}

void EventSystem::Drag(glm::vec2 from, glm::vec2 to, int steps, int id)
{
    PointerDown(id, from);
    // Going from x = 0 to 100 in 5 steps queues moves at 20, 40, 60, 80 and 100. With steps of 0
    // no move is queued, and HandleUp makes up for it with a move of its own.
    for (int i = 1; i <= steps; ++i) PointerMove(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    PointerUp(id, to);
}

bool EventSystem::Submit(Node* node)
{
    BaseEventData e;
    return Execute<ISubmitHandler>(GetEventHandler<ISubmitHandler>(node), [&](ISubmitHandler& h) { h.OnSubmit(e); });
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 position)
{
    std::vector<Graphic*> hits;
    const auto& items = UiSystem::Get().CollectItems();
    // Walked from the back so that the item collected last comes first in the result; RaycastTop
    // relies on this by taking the front.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->receivesEvents || !it->blocksRaycasts || !it->graphic->raycastTarget) continue;
        if (it->clipped && !it->clip.Contains(position)) continue;
        if (it->holes && it->holes->Contains(position)) continue;
        if (it->graphic->Raycast(position)) hits.push_back(it->graphic);
    }
    return hits;
}

Graphic* EventSystem::RaycastTop(glm::vec2 position)
{
    const auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUI(glm::vec2 position) { return RaycastTop(position) != nullptr; }

bool EventSystem::IsPointerOverGameObject(int id) const
{
    // The release frame keeps a lifted pointer counted for the rest of that frame, so game code
    // running after Process still sees that the UI took the touch.
    for (const auto& [pid, p] : m_pointers)
        if ((id < 0 || pid == id) && p.overUI && (p.pressed || p.releaseFrame == Time::frameCount())) return true;
    return false;
}

void EventSystem::Process()
{
    for (const input::Touch& t : input::Input::touches()) {
        switch (t.phase) {
        case input::TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
        case input::TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
        case input::TouchPhase::Ended: PointerUp(t.fingerId, t.position); break;
        case input::TouchPhase::Stationary: break;
        }
    }
    if (m_queue.empty()) return;
    UiSystem::Get().UpdateLayout();
    while (!m_queue.empty()) {
        // The entry is copied and removed before its handlers run, so input that a handler queues
        // is processed later in this same loop.
        const Input in = m_queue.front();
        m_queue.pop_front();
        Pointer& p = m_pointers[in.id];
        p.data.pointerId = in.id;
        switch (in.kind) {
        case Kind::Down: HandleDown(p, in.position); break;
        case Kind::Move: HandleMove(p, in.position); break;
        case Kind::Up: HandleUp(p, in.position); break;
        }
    }
}

void EventSystem::HandleDown(Pointer& p, glm::vec2 pos)
{
    // A second press without a release first ends the earlier one at its last position, so its
    // handlers get their pointer-up and end-drag before the state is replaced.
    if (p.pressed) HandleUp(p, p.data.position);
    PointerEventData& e = p.data;
    const int id = e.pointerId;
    e = PointerEventData{};
    e.pointerId = id;
    e.position = e.pressPosition = pos;
    Graphic* hit = RaycastTop(pos);
    p.overUI = hit != nullptr;
    p.pressed = true;
    Node* hitNode = hit ? hit->node() : nullptr;
    e.pointerCurrentRaycast.reset(hitNode);
    e.rawPointerPress.reset(hitNode);
    e.eligibleForClick = true;
    Node* press = GetEventHandler<IPointerDownHandler>(hitNode);
    if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    else press = GetEventHandler<IPointerClickHandler>(hitNode);
    e.pointerPress.reset(press);
    Node* drag = GetEventHandler<IDragHandler>(hitNode);
    e.pointerDrag.reset(drag);
    if (drag) Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::HandleMove(Pointer& p, glm::vec2 pos)
{
    PointerEventData& e = p.data;
    e.delta = pos - e.position;
    e.position = pos;
    if (!p.pressed) {
        p.overUI = RaycastTop(pos) != nullptr;
        return;
    }
    Graphic* hit = RaycastTop(pos);
    e.pointerCurrentRaycast.reset(hit ? hit->node() : nullptr);
    Node* drag = e.pointerDrag.get();
    if (!drag) return;
    // Distance is measured from the press position, not from the previous move, so slow drags add
    // up: with a threshold of 10, three moves of 4 pixels in one direction start the drag on the
    // third, at 12.
    if (!e.dragging && glm::length(pos - e.pressPosition) >= dragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        Node* press = e.pointerPress.get();
        // A separate press target, such as a button inside a scrolling list, gets its pointer-up
        // now and is forgotten, so the release does not send a second one. If the same node
        // handles both, it keeps the press until the release.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress.reset();
        }
        e.eligibleForClick = false;
    }
    // The drag target is fetched again because the handlers above may have destroyed it; Execute
    // accepts null.
    if (e.dragging) Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::HandleUp(Pointer& p, glm::vec2 pos)
{
    PointerEventData& e = p.data;
    if (!p.pressed) return;
    // A release at a new position counts as a move first. A press at (0, 0) released at (50, 0)
    // with no move between them therefore still begins a drag rather than clicking.
    if (pos != e.position) HandleMove(p, pos);
    p.pressed = false;
    Graphic* hit = RaycastTop(pos);
    Node* hitNode = hit ? hit->node() : nullptr;
    e.pointerCurrentRaycast.reset(hitNode);
    Node* press = e.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    Node* click = GetEventHandler<IPointerClickHandler>(hitNode);
    // A click needs the release to resolve to the same node as the press, and no drag to have
    // started since. It follows the pointer-up, and end-drag comes last.
    if (press && e.eligibleForClick && click == press) {
        ++e.clickCount;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging && e.pointerDrag) Execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pointerPress.reset();
    e.pointerDrag.reset();
    p.overUI = hitNode != nullptr;
    p.releaseFrame = Time::frameCount();
}

} // namespace engine::ui
