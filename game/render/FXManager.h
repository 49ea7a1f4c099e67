#pragma once
// Gameplay feedback: screen shakes (forwarded to the screen shaker) and a few
// one-shot particle effects.

#include "engine/core/Template.h"
#include "game/render/ScreenShaker.h"
#include "game/common/Singleton.h"

namespace Nimbo {

class FXManager final : public Singleton<FXManager> {
public:
    // Authored
    engine::Template m_confettiFX;
    engine::Template m_smokeFX;
    engine::Template m_splashEffect;
    float m_waterLevel = -2.6f;
    ScreenShaker* m_screenShaker = nullptr;

    void ShakeScreen(ShakePreset shakePreset);
    // At the water level below the position, in the template's rotation.
    void SpawnSplash(const glm::vec3& position);
    void SpawnSmoke(const glm::vec3& position);
    void SpawnConffetiOnCameraPos();

    // Shakes through the instance when there is one.
    static void Shake(ShakePreset shakePreset);
};

} // namespace Nimbo
