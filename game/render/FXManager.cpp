/*
 * Spawns one-shot effects from templates and starts their particles, and passes shakes to the
 * screen shaker. A missing shaker, instance, camera or spawned node makes the call do nothing.
 */
#include "game/render/FXManager.h"

#include "engine/core/InstancePool.h"
#include "engine/core/Node.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"

namespace Nimbo {

namespace {
engine::Node* SpawnAt(const engine::Template& tpl, const glm::vec3& position)
{
    engine::Node* fx = engine::Spawn(tpl, nullptr);
    if (!fx) return nullptr;
    // Set after spawning, and position only, so the rotation is left alone.
    fx->SetPosition(position);
    if (auto* ps = fx->GetComponent<engine::gfx::ParticleSystem>()) ps->Play(true);
    return fx;
}
} // namespace

void FXManager::ShakeScreen(ShakePreset shakePreset)
{
    if (m_screenShaker) m_screenShaker->Shake(shakePreset);
}

void FXManager::Shake(ShakePreset shakePreset)
{
    if (FXManager* fx = Instance()) fx->ShakeScreen(shakePreset);
}

void FXManager::SpawnSplash(const glm::vec3& position)
{
    // Only x and z come from the caller; the splash sits at m_waterLevel whatever the given
    // height.
    SpawnAt(m_splashEffect, glm::vec3(position.x, m_waterLevel, position.z));
}

void FXManager::SpawnSmoke(const glm::vec3& position) { SpawnAt(m_smokeFX, position); }

void FXManager::SpawnConffetiOnCameraPos()
{
    engine::gfx::Camera* cam = engine::gfx::Camera::main();
    if (!cam) return;
    // Parented to the camera's node so that the confetti follows the view.
    engine::Node* fx = engine::Spawn(m_confettiFX, cam->node());
    if (!fx) return;
    if (auto* ps = fx->GetComponent<engine::gfx::ParticleSystem>()) ps->Play(true);
}

} // namespace Nimbo
