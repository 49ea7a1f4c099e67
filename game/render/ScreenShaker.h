#pragma once
// Shakes the live virtual camera through its Perlin noise: constant shakes
// hold an amplitude for a while, decaying ones ease it down to 0. A shake
// weaker than the noise running now is ignored.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Nimbo {

enum class ShakePreset { Light = 0, Subtle = 1, Hard = 2, Explosion = 3 };

class ScreenShaker final : public engine::Component {
public:
    // Authored
    engine::gfx::NoiseProfile m_noiseProfile;
    float m_masterGain = 1.f;
    engine::gfx::CameraBrain* m_brain = nullptr;

    void Shake(ShakePreset preset);
    void Shake(ShakePreset preset, float overrideGain);
    // Constant shake.
    void Shake(float gain, float duration, float frequency);
    // Decaying shake.
    void Shake(float gain, float duration, engine::tween::Ease ease, float frequency);
    void CancelShake();

    engine::gfx::CameraNoise* currentNoise() const { return m_currentNoise.get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct ShakeCamera {
        engine::Weak<engine::gfx::VirtualCamera> camera;
        engine::Weak<engine::gfx::CameraNoise> noise;
    };
    void OnCameraActivated(engine::gfx::VirtualCamera* camera);
    bool Accepts(float effectiveGain) const;
    engine::Routine ConstantShakeCR(float gain, float duration, float frequency);

    std::vector<ShakeCamera> m_shakeCameras;
    engine::Weak<engine::gfx::CameraNoise> m_currentNoise;
    engine::Weak<engine::gfx::VirtualCamera> m_currentCamera;
    engine::RoutineHandle m_shakeRoutine;
    engine::tween::TweenHandle m_shakeTween;
    engine::Subscription m_activated;
};

} // namespace Nimbo
