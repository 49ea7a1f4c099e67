/*
 * Drives the noise of the current virtual camera for one shake at a time. Camera changes, reported
 * by the brain or found by polling, select the noise component to write to and carry a running
 * shake across. A request is scaled by the master gain and the comfort setting, compared with the
 * current amplitude, and then either replaces the running shake or is dropped. Constant shakes run
 * as a coroutine and decaying ones as a tween; both end at amplitude 0 and frequency 1.
 */
#include "game/render/ScreenShaker.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "game/render/MotionComfort.h"

namespace Nimbo {

using engine::gfx::CameraNoise;
using engine::gfx::VirtualCamera;

namespace {
struct Preset {
    float gain;
    float duration;
    bool decaying;
    engine::tween::Ease ease;
    float frequency;
};

Preset PresetOf(ShakePreset preset)
{
    using engine::tween::Ease;
    switch (preset) {
    case ShakePreset::Light: return {0.5f, 0.5f, true, Ease::InSine, 1.f};
    case ShakePreset::Subtle: return {1.f, 0.2f, false, Ease::Linear, 3.f};
    case ShakePreset::Hard: return {3.f, 0.5f, true, Ease::InOutSine, 3.f};
    case ShakePreset::Explosion: return {5.f, 2.f, true, Ease::OutSine, 0.05f};
    }
    // Reached only by a value outside the enum.
    return {1.f, 1.f, false, Ease::Linear, 1.f};
}
} // namespace

void ScreenShaker::Start()
{
    if (m_brain)
        m_activated = m_brain->cameraActivated.Subscribe(
            [this](VirtualCamera* incoming, VirtualCamera*) { OnCameraActivated(incoming); });
    // The camera may have become active before the subscription above, so it is picked up here.
    if (VirtualCamera* live = m_brain && m_brain->activeVirtualCamera() ? m_brain->activeVirtualCamera()
                                                                       : VirtualCamera::Live())
        OnCameraActivated(live);
}

// Without a brain (headless scenes) the live camera is looked up each frame.
void ScreenShaker::Update()
{
    if (m_brain) return;
    VirtualCamera* live = VirtualCamera::Live();
    if (live && live != m_currentCamera.get()) OnCameraActivated(live);
}

void ScreenShaker::OnDestroy()
{
    m_shakeTween.Kill();
    m_activated.Unsubscribe();
}

void ScreenShaker::OnCameraActivated(VirtualCamera* camera)
{
    if (!camera) return;
    // Cameras and noises are held weakly; pairs with a destroyed half are dropped before the
    // search.
    std::erase_if(m_shakeCameras, [](const ShakeCamera& s) { return !s.camera.get() || !s.noise.get(); });
    CameraNoise* noise = nullptr;
    for (const ShakeCamera& s : m_shakeCameras)
        if (s.camera.get() == camera) noise = s.noise.get();
    if (!noise) {
        noise = camera->GetComponent<CameraNoise>();
        if (!noise) {
            noise = camera->node()->AddComponent<CameraNoise>();
            noise->profile = m_noiseProfile;
            // A noise added here stays still until a shake raises its gain; one already on the
            // camera keeps its own settings.
            noise->amplitudeGain = 0.f;
        }
        m_shakeCameras.push_back({camera, noise});
    }
    // A shake under way moves to the new camera: left behind, the old noise
    // would never settle and would refuse every weaker shake after it.
    CameraNoise* previous = m_currentNoise.get();
    if (previous && previous != noise && (m_shakeTween.IsActive() || IsRunning(m_shakeRoutine))) {
        noise->amplitudeGain = previous->amplitudeGain;
        noise->frequencyGain = previous->frequencyGain;
        previous->amplitudeGain = 0.f;
        previous->frequencyGain = 1.f;
    }
    m_currentCamera.reset(camera);
    m_currentNoise.reset(noise);
}

bool ScreenShaker::Accepts(float effectiveGain) const
{
    const CameraNoise* noise = m_currentNoise.get();
    // An equal gain is accepted and restarts the shake. While a decaying shake is still at 3, a
    // gain of 1 is refused; once it has eased to 0.8, the same gain gets through. With no noise
    // there is nothing to compare, so the answer is yes.
    return !noise || effectiveGain >= noise->amplitudeGain;
}

void ScreenShaker::Shake(ShakePreset preset) { Shake(preset, PresetOf(preset).gain); }

void ScreenShaker::Shake(ShakePreset preset, float overrideGain)
{
    const Preset p = PresetOf(preset);
    // The ease argument selects the decaying overload; without it the call goes to the constant
    // one.
    if (p.decaying) Shake(overrideGain, p.duration, p.ease, p.frequency);
    else Shake(overrideGain, p.duration, p.frequency);
}

void ScreenShaker::Shake(float gain, float duration, float frequency)
{
    const float effective = m_masterGain * gain * MotionComfort::ShakeScale();
    if (!Accepts(effective)) return;
    // Must follow the Accepts test, since cancelling sets the amplitude to 0 and every shake would
    // then pass. It also stops the older routine or tween from writing over the new shake.
    CancelShake();
    m_shakeRoutine = StartCoroutine(ConstantShakeCR(effective, duration, frequency));
}

engine::Routine ScreenShaker::ConstantShakeCR(float gain, float duration, float frequency)
{
    if (CameraNoise* noise = m_currentNoise.get()) {
        noise->amplitudeGain = gain;
        noise->frequencyGain = frequency;
    }
    co_await engine::WaitForSeconds(duration);
    // Looked up again after the wait: the camera may have changed or been destroyed meanwhile, and
    // the shake must be ended on the noise that now carries it.
    if (CameraNoise* noise = m_currentNoise.get()) {
        noise->amplitudeGain = 0.f;
        noise->frequencyGain = 1.f;
    }
}

void ScreenShaker::Shake(float gain, float duration, engine::tween::Ease ease, float frequency)
{
    // With a master gain of 1, a gain of 3 stays 3, or becomes 0.6 under the calm setting.
    const float effective = m_masterGain * gain * MotionComfort::ShakeScale();
    if (!Accepts(effective)) return;
    CancelShake();
    if (CameraNoise* noise = m_currentNoise.get()) noise->frequencyGain = frequency;
    // The tween dies with the shaker (OnDestroy), so it may hold it plainly:
    // a bare pointer keeps both calls inside the tween, off the heap.
    m_shakeTween = engine::tween::Animate(effective, 0.f, duration,
                                          [this](float v) {
                                              // The noise is fetched on each step, so the tween
                                              // follows a camera change in the middle of a shake.
                                              if (CameraNoise* noise = m_currentNoise.get()) noise->amplitudeGain = v;
                                          })
                       .SetEase(ease)
                       .SetTarget(this)
                       .OnComplete([this] {
                           if (CameraNoise* noise = m_currentNoise.get()) noise->frequencyGain = 1.f;
                       });
}

void ScreenShaker::CancelShake()
{
    if (m_shakeRoutine) StopCoroutine(m_shakeRoutine);
    m_shakeRoutine = {};
    m_shakeTween.Kill();
    // Killing the tween or stopping the routine skips their own endings, so the noise is put back
    // to rest here.
    if (CameraNoise* noise = m_currentNoise.get()) {
        noise->amplitudeGain = 0.f;
        noise->frequencyGain = 1.f;
    }
}

} // namespace Nimbo
