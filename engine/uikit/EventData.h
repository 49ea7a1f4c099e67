#pragma once
// Pointer events and the handler interfaces a component implements to
// receive them. An event goes to the first node, from the hit one upwards,
// that has an active, enabled component handling it; every such component of
// that node receives it.

#include <glm/vec2.hpp>

#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine::ui {

struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;
    glm::vec2 position{0.f};      // UI world space (screen pixels, y up)
    glm::vec2 pressPosition{0.f};
    glm::vec2 delta{0.f};
    Weak<Node> pointerCurrentRaycast; // the topmost hit under the pointer now
    Weak<Node> rawPointerPress;       // what was hit on press
    Weak<Node> pointerPress;          // the press handler that received the press
    Weak<Node> pointerDrag;           // the drag handler
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct ISubmitHandler { virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData& e) = 0; };

// The first node from start upwards with a live handler of type H.
template <class H>
Node* GetEventHandler(Node* start)
{
    for (Node* n = start; n; n = n->parent()) {
        if (!n->IsAlive() || !n->activeInHierarchy()) continue;
        for (const auto& c : n->components())
            if (c->IsAlive() && c->isActiveAndEnabled() && ComponentCast<H>(c.get())) return n;
    }
    return nullptr;
}

// Runs f on every live handler of type H on the node; false when there was none.
template <class H, class F>
bool Execute(Node* node, F&& f)
{
    if (!node || !node->IsAlive()) return false;
    bool any = false;
    const size_t count = node->components().size();
    for (size_t i = 0; i < count && i < node->components().size(); ++i) {
        Component* c = node->components()[i].get();
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (auto* h = ComponentCast<H>(c)) {
            f(*h);
            any = true;
        }
    }
    return any;
}

} // namespace engine::ui
