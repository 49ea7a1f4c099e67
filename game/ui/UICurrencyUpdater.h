/*
 * Declares a counting label and a plain pair of labels. The counter keeps its endpoints apart from
 * the number on screen, so an interrupted count can go on from there.
 */
#pragma once
// UICurrencyUpdater: an integer that counts on a plain label (thousands
// separators, game time). UILabelledValue: a label and value pair.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace Nimbo::UI {

class UICurrencyUpdater : public engine::Component {
public:
    float animDuration = 1.f;
    // Runs when a count ends, if set; a refresh that finds nothing to count does not call it.
    std::function<void()> onAnimationEndEvent;
    int lastDisplayedValue = 0;
    int toDisplayValue = 0;
    // UpdateValue can move this ahead of the label, while currentDisplayed changes only when
    // SetAmount runs.
    int currentDisplayedValue = 0;
    int currentDisplayed = 0;
    bool m_animateOnEnable = true;

    void Awake() override;
    void OnEnable() override;
    void UpdateValue(int from, int to, bool animate = true);
    void TriggerUpdate(float duration);

private:
    void Refresh();
    void SetAmount(int amount);
    engine::Routine AnimateCR(int from, int difference, float duration);
    // Null until Awake finds a Text on the same node.
    engine::ui::Text* m_label = nullptr;
    engine::RoutineHandle m_sequence;
};

class UILabelledValue : public engine::Component {
public:
    engine::ui::Text* m_label = nullptr;
    engine::ui::Text* m_value = nullptr;
    void label(const std::string& text);
    void value(const std::string& text);
    void SetActive(bool isActive);
};

} // namespace Nimbo::UI
