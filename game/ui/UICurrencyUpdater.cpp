/*
 * Shows an integer amount in a text label and can count it up or down over several frames.
 * UpdateValue only records the two ends, so the count starts with a later TriggerUpdate or enable.
 * Both go through Refresh, which keeps one coroutine at a time. SetAmount writes the label and
 * sets both current-value fields together.
 */
#include "game/ui/UICurrencyUpdater.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/NumberCulture.h"
#include "engine/uikit/Text.h"
#include "game/session/Session.h"

namespace Nimbo::UI {

void UICurrencyUpdater::Awake() { m_label = GetComponent<engine::ui::Text>(); }

void UICurrencyUpdater::OnEnable()
{
    if (currentDisplayedValue != toDisplayValue && m_animateOnEnable) Refresh();
    else SetAmount(toDisplayValue);
}

void UICurrencyUpdater::UpdateValue(int from, int to, bool animate)
{
    lastDisplayedValue = from;
    toDisplayValue = to;
    if (!animate) currentDisplayedValue = to;
}

void UICurrencyUpdater::TriggerUpdate(float duration)
{
    animDuration = duration;
    Refresh();
}

void UICurrencyUpdater::SetAmount(int amount)
{
    const engine::NumberCulture& culture = Session::currentCulture();
    if (m_label) m_label->text(culture.FormatNumber(static_cast<double>(amount), 0));
    currentDisplayed = currentDisplayedValue = amount;
}

void UICurrencyUpdater::Refresh()
{
    if (!isActiveAndEnabled()) return;
    if (currentDisplayedValue == toDisplayValue) return;
    int from = lastDisplayedValue;
    // A count still under way goes on from the number on screen, not from the recorded start, so
    // the label doesn't jump back when the target changes.
    if (IsRunning(m_sequence)) {
        StopCoroutine(m_sequence);
        from = currentDisplayed;
    }
    const int difference = toDisplayValue - from;
    if (difference == 0) {
        SetAmount(toDisplayValue);
        return;
    }
    m_sequence = StartCoroutine(AnimateCR(from, difference, animDuration));
}

engine::Routine UICurrencyUpdater::AnimateCR(int from, int difference, float duration)
{
    if (!isActiveAndEnabled()) {
        SetAmount(toDisplayValue);
        if (onAnimationEndEvent) onAnimationEndEvent();
        co_return;
    }
    double value = from;
    SetAmount(from);
    // Units per second: 100 to 200 over 0.5 s gives 200, so a 0.1 s frame adds 20. Without a
    // duration the huge step ends the count on the first frame in which time moves.
    const double step = duration > 0.f ? static_cast<double>(difference) / duration : static_cast<double>(difference) * 1e9;
    for (;;) {
        co_await engine::NextFrame();
        value += step * engine::Time::deltaTime();
        const bool done = difference > 0 ? value >= toDisplayValue : value <= toDisplayValue;
        if (done) break;
        const int shown = static_cast<int>(std::trunc(value));
        if (shown != currentDisplayed) SetAmount(shown);
    }
    SetAmount(toDisplayValue);
    // Cleared before the callback, so a count that the callback starts keeps its own handle.
    m_sequence = {};
    if (onAnimationEndEvent) onAnimationEndEvent();
}

void UILabelledValue::label(const std::string& text)
{
    if (m_label) m_label->text(text);
}

void UILabelledValue::value(const std::string& text)
{
    if (m_value) m_value->text(text);
}

void UILabelledValue::SetActive(bool isActive) { node()->SetActive(isActive); }

} // namespace Nimbo::UI
