/*
 * Turns pointer and submit events into a pressed or disabled tint, button clicks and slider
 * values. The base class keeps the pointer flag, and CurrentState derives the state from it and
 * from IsInteractable. A slider press or drag is projected onto the track, becomes a fraction in
 * normalizedValue and ends in Set, which limits it, moves the fill and handle anchors and raises
 * the event.
 */
#include "engine/uikit/Selectable.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/RectTransform.h"

namespace engine::ui {

void Selectable::interactable(bool value)
{
    if (value == m_interactable) return;
    m_interactable = value;
    DoStateTransition(CurrentState());
}

bool Selectable::IsInteractable() const { return m_interactable && GroupsAllowInteraction(node()); }

Selectable::State Selectable::CurrentState() const
{
    // Disabled wins over Pressed, so a control switched off while held shows as disabled.
    if (!IsInteractable()) return State::Disabled;
    return m_pointerDown ? State::Pressed : State::Normal;
}

void Selectable::DoStateTransition(State state)
{
    if (transition != Transition::ColorTint || !targetGraphic) return;
    targetGraphic->tint = state == State::Normal ? normalColor : state == State::Pressed ? pressedColor : disabledColor;
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable()) return;
    m_pointerDown = true;
    DoStateTransition(CurrentState());
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // Cleared without asking IsInteractable, so a control disabled during a press does not stay
    // pressed.
    m_pointerDown = false;
    DoStateTransition(CurrentState());
}

void Selectable::OnEnable() { DoStateTransition(CurrentState()); }

void Selectable::OnDisable()
{
    m_pointerDown = false;
    DoStateTransition(State::Normal);
}

void Button::OnPointerClick(PointerEventData&)
{
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit(BaseEventData&)
{
    if (IsInteractable()) onClick.Invoke();
}

void Slider::Start() { UpdateVisuals(); }

void Slider::value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const
{
    // Works for a reversed range too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. Equal
    // ends would divide by zero, hence the 0.
    return maxValue == minValue ? 0.f : std::clamp((m_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::normalizedValue(float v) { value(minValue + (maxValue - minValue) * std::clamp(v, 0.f, 1.f)); }

void Slider::Set(float v, bool notify)
{
    // std::clamp needs its lower bound first, and minValue may be the larger one.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == m_value) {
        // The visuals are refreshed even for an equal value, because the range or direction may
        // have changed since; no event is raised.
        UpdateVisuals();
        return;
    }
    m_value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

void Slider::UpdateVisuals()
{
    const float t = normalizedValue();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (fillRect) {
        glm::vec2 mn{0.f}, mx{1.f};
        // At t = 0.3 a reversed fill spans 0.7 to 1 and its handle sits at 0.7.
        if (reverse) mn[axis] = 1.f - t;
        else mx[axis] = t;
        fillRect->anchorMin(mn);
        fillRect->anchorMax(mx);
    }
    if (handleRect) {
        glm::vec2 mn{0.f}, mx{1.f};
        mn[axis] = mx[axis] = reverse ? 1.f - t : t;
        handleRect->anchorMin(mn);
        handleRect->anchorMax(mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e)
{
    // The fill's anchors are fractions of its parent, so the pointer is measured against that same
    // rectangle.
    RectTransform* area = fillRect && fillRect->node()->parent() ? fillRect->node()->parent()->GetComponent<RectTransform>()
                                                                 : node()->GetComponent<RectTransform>();
    if (!area) return;
    const auto c = area->GetWorldCorners();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const glm::vec2 from = c[0], to = axis == 0 ? c[3] : c[1];
    const glm::vec2 d = to - from;
    const float len2 = glm::dot(d, d);
    if (len2 <= 0.f) return;
    // Projecting onto the track's edge also works when the slider is rotated. With a track from x
    // 100 to 300 and the pointer at 150, 50 * 200 / 40000 gives 0.25.
    float t = std::clamp(glm::dot(e.position - from, d) / len2, 0.f, 1.f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.f - t;
    normalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e)
{
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

} // namespace engine::ui
