/*
 * Holds the calm setting and the times of recent flashes in one context state, which shakes and
 * flash effects both consult. A guarded effect asks for a flash each time it is enabled and scales
 * its start alphas by the answer.
 */
#include "game/render/MotionComfort.h"

#include <array>

#include "engine/core/ContextState.h"
#include "engine/core/Time.h"
#include "engine/gfx/ParticleSystem.h"

namespace Nimbo::MotionComfort {
namespace {
struct State {
    bool calm = false;
    // Real times of the last admitted flashes, oldest first.
    std::array<double, kFlashesPerSecond> admitted{-1e9, -1e9, -1e9};
};
State& S() { return engine::ContextState::State<State>(); }
} // namespace

void SetCalm(bool calm) { S().calm = calm; }

bool Calm() { return S().calm; }

float ShakeScale() { return S().calm ? kCalmShake : 1.f; }

bool AdmitFlash()
{
    State& s = S();
    if (s.calm) return false;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    auto& times = s.admitted;
    // The front is the third latest admitted flash: after flashes at 10.0, 10.3 and 10.6, one at
    // 10.9 is refused and one at 11.0 passes.
    if (now - times.front() < 1.0) return false;
    for (std::size_t i = 1; i < times.size(); ++i) times[i - 1] = times[i];
    times.back() = now;
    return true;
}

} // namespace Nimbo::MotionComfort

namespace Nimbo {

void FlashGuard::Guard(engine::gfx::ParticleSystem* system)
{
    // The authored alphas are kept so that repeated dimming never compounds.
    if (system) m_guarded.push_back({system, system->main.startColor.a, system->main.startColor2.a});
}

void FlashGuard::OnEnable()
{
    const float light = MotionComfort::AdmitFlash() ? 1.f : MotionComfort::kDimFlash;
    for (const Guarded& g : m_guarded) {
        g.system->main.startColor.a = g.alpha * light;
        g.system->main.startColor2.a = g.alpha2 * light;
    }
}

} // namespace Nimbo
