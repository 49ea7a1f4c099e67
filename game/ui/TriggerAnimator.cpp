/*
 * Enters the state a trigger leads to, then advances its pose on every update until its duration
 * is used up. m_current indexes m_states, with -1 before any state is entered, and m_time holds
 * the scaled seconds spent there. A trigger with no matching transition and state changes nothing.
 */
#include "game/ui/TriggerAnimator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Nimbo::UI {

void TriggerAnimator::AddState(State state) { m_states.push_back(std::move(state)); }

void TriggerAnimator::AddTransition(std::string trigger, std::string toState) { m_transitions.emplace_back(std::move(trigger), std::move(toState)); }

void TriggerAnimator::SetTrigger(std::string_view trigger)
{
    for (const auto& [t, to] : m_transitions) {
        if (t != trigger) continue;
        for (size_t i = 0; i < m_states.size(); ++i)
            if (m_states[i].name == to) {
                m_current = static_cast<int>(i);
                m_time = 0.f;
                // Poses at once rather than on the next Update; a state without duration gets its
                // end pose here because Update skips it.
                if (m_states[i].pose) m_states[i].pose(m_states[i].duration > 0.f ? 0.f : 1.f);
                return;
            }
    }
}

const std::string& TriggerAnimator::currentState() const
{
    // Static, so the returned reference stays valid.
    static const std::string none;
    return m_current < 0 ? none : m_states[static_cast<size_t>(m_current)].name;
}

float TriggerAnimator::normalizedTime() const
{
    if (m_current < 0) return 0.f;
    const State& s = m_states[static_cast<size_t>(m_current)];
    // The cap makes the last pose exactly 1: 0.51 s of a 0.5 s state would give 1.02.
    return s.duration > 0.f ? std::min(1.f, m_time / s.duration) : 1.f;
}

void TriggerAnimator::Update()
{
    if (m_current < 0) return;
    const State& s = m_states[static_cast<size_t>(m_current)];
    if (s.duration <= 0.f || m_time >= s.duration) return;
    m_time += engine::Time::deltaTime() * speed;
    if (s.pose) s.pose(normalizedTime());
}

} // namespace Nimbo::UI
