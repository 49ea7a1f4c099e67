#pragma once
// MotionComfort: how much the screen may shake and flash. The player's calm
// setting damps every shake and keeps big flashes dim; without it, big
// flashes are still held to three a second, so a burst or a chain of powers
// never strobes. Flashes are counted on real time: a doubled game speed must
// not double them.

#include <vector>

#include "engine/core/Component.h"

namespace engine::gfx {
class ParticleSystem;
}

namespace Nimbo::MotionComfort {

inline constexpr int kFlashesPerSecond = 3;
// What is left of a shake, and of a refused flash's light, when calm.
inline constexpr float kCalmShake = 0.2f;
inline constexpr float kDimFlash = 0.25f;

void SetCalm(bool calm);
bool Calm();
float ShakeScale();
// True when a big flash may show now; an admitted flash counts toward the limit.
bool AdmitFlash();

} // namespace Nimbo::MotionComfort

namespace Nimbo {

// On an effect whose light is a big flash: each time the effect is spawned it
// asks for a flash and, when refused, plays with its systems' light dimmed.
class FlashGuard final : public engine::Component {
public:
    void Guard(engine::gfx::ParticleSystem* system);

    void OnEnable() override;

private:
    struct Guarded {
        engine::gfx::ParticleSystem* system;
        float alpha, alpha2;
    };
    std::vector<Guarded> m_guarded;
};

} // namespace Nimbo
