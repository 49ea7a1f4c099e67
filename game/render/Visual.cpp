/*
 * Gives an object its visual effects by setting shader properties through its InstancedRenderer.
 * SetUp gathers the mesh renderers and links the two components; without an InstancedRenderer the
 * colour, outline, highlight and hit calls do nothing. Visibility works on the mesh renderers
 * directly.
 */
#include "game/render/Visual.h"

#include "engine/core/Engine.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Node.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/render/InstancedRenderer.h"
#include "game/render/ShadingSettingsInfo.h"

namespace Nimbo {

namespace {
std::string Name(std::string_view v) { return std::string(v); }
} // namespace

// The list holds weak references, so renderers destroyed since SetUp are skipped.
std::vector<engine::gfx::MeshRenderer*> Visual::renderers() const
{
    std::vector<engine::gfx::MeshRenderer*> out;
    for (const auto& w : m_renderers)
        if (auto* r = w.get()) out.push_back(r);
    return out;
}

void Visual::SetVisible(bool visible)
{
    for (auto* r : renderers()) r->SetEnabled(visible);
}

void Visual::PlayDestroyEffect()
{
    if (!m_destroyEffect) return;
    engine::Node* fx = engine::Spawn(*m_destroyEffect, nullptr, node()->position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    if (auto* ps = fx ? fx->GetComponent<engine::gfx::ParticleSystem>() : nullptr) ps->Play();
}

void Visual::SetOutlineColor(glm::vec4 color)
{
    if (instancedRenderer) instancedRenderer->SetColor(Name(ShadingSettingsInfo::OutlineColorProperty), color);
}

void Visual::SetOutlineWidth(float width)
{
    if (instancedRenderer) instancedRenderer->SetFloat(Name(ShadingSettingsInfo::OutlineWidthProperty), width);
}

void Visual::SetColor(glm::vec4 color)
{
    if (instancedRenderer) instancedRenderer->SetColor(Name(ShadingSettingsInfo::ColorProperty), color);
}

void Visual::PlayHighlightEffect()
{
    if (!instancedRenderer) return;
    // Stops every tween targeting the component, so an earlier highlight cannot keep writing the
    // same value.
    engine::tween::TweenManager::Get().Kill(instancedRenderer);
    const std::string value = Name(ShadingSettingsInfo::HighlightValueProperty);
    // Must precede DOFloat, which starts from the stored value: it falls from 1 to 0 in one
    // second, passing 0.5 halfway.
    instancedRenderer->SetFloat(value, 1.f);
    instancedRenderer->DOFloat(0.f, value, 1.f).SetEase(engine::tween::Ease::InOutSine);
}

void Visual::PlayHitEffect(int frameCount)
{
    if (instancedRenderer) StartCoroutine(HitEffectCR(frameCount));
}

engine::Routine Visual::HitEffectCR(int frameCount)
{
    const std::string power = Name(ShadingSettingsInfo::HighlightPowerProperty);
    const std::string value = Name(ShadingSettingsInfo::HighlightValueProperty);
    const float remembered = instancedRenderer->GetFloat(power);
    instancedRenderer->SetFloat(power, 0.f);
    instancedRenderer->SetFloat(value, 1.f);
    co_await engine::WaitFrames(frameCount);
    // Tested again because the member may have changed while the coroutine waited.
    if (!instancedRenderer) co_return;
    instancedRenderer->SetFloat(power, remembered);
    instancedRenderer->SetFloat(value, 0.f);
}

void Visual::SetUp()
{
    // Cleared first so that a repeated SetUp does not list a renderer twice.
    m_renderers.clear();
    for (auto* r : node()->GetComponentsInChildren<engine::gfx::MeshRenderer>(true)) m_renderers.emplace_back(r);
    m_center = node();
    if (!instancedRenderer) instancedRenderer = GetComponent<InstancedRenderer>();
    if (instancedRenderer) {
        // Copies the list, so it must be filled by now, and later changes to it need another
        // SetUp.
        instancedRenderer->attachedRenderer = m_renderers;
        instancedRenderer->attachedVisual = this;
    }
}

} // namespace Nimbo
