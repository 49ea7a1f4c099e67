#pragma once
// TriggerAnimator: a small animation state machine driven by named
// triggers. Each state poses its nodes over its normalised time; a trigger
// moves to the state it names (from any state). Time advances in game time
// times the speed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Nimbo::UI {

class TriggerAnimator : public engine::Component {
public:
    struct State {
        std::string name;
        float duration = 0.f;
        std::function<void(float)> pose; // normalised time 0..1
    };
    float speed = 1.f;

    void AddState(State state);
    void AddTransition(std::string trigger, std::string toState);
    void SetTrigger(std::string_view trigger);
    const std::string& currentState() const;
    float normalizedTime() const;

    void Update() override;

private:
    std::vector<State> m_states;
    std::vector<std::pair<std::string, std::string>> m_transitions;
    int m_current = -1;
    float m_time = 0.f;
};

} // namespace Nimbo::UI
