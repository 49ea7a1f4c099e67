#pragma once
// Selectable: the base of controls the player presses. It owns the
// interactable flag (combined with the canvas groups above it) and tracks
// pointer down / up; with the colour-tint transition it tints its target
// graphic by state. Button adds the click; Slider a draggable value.

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/uikit/EventData.h"

namespace engine::ui {

class Graphic;
class RectTransform;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Pressed, Disabled };

    Transition transition = Transition::None;
    Graphic* targetGraphic = nullptr;
    glm::vec4 normalColor{1.f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return m_interactable; }
    void interactable(bool value);
    // The flag and every canvas group above allow interaction.
    bool IsInteractable() const;
    bool isPointerDown() const { return m_pointerDown; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void DoStateTransition(State state);
    State CurrentState() const;

private:
    bool m_interactable = true;
    bool m_pointerDown = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return m_value; }
    void value(float v);
    // Sets without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void normalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void Start() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float m_value = 0.f;
};

} // namespace engine::ui
