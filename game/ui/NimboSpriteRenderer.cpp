/*
 * Applies colour adjustments to sprites through each renderer's property block. An update follows
 * one path: Prepare finds the renderer and reads its current block, SetFloat changes entries the
 * shared material declares, and Write hands the block back. The public fields hold the settled
 * values, which Awake pushes once and the setters keep current. BlendHue animates the block with a
 * tween, and NimboSpriteGroup copies its own values into a cached list of renderers.
 */
#include "game/ui/NimboSpriteRenderer.h"

#include "engine/core/Node.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace Nimbo {

void NimboSpriteRenderer::Awake() { UpdatePropertyBlock(hueShift, saturation, value, grayscale, color); }

// The tween's callbacks capture this, so the blend must not outlive the component.
void NimboSpriteRenderer::OnDestroy() { m_blendTween.Kill(); }

bool NimboSpriteRenderer::Prepare()
{
    if (!renderer) renderer = GetComponent<engine::gfx::MeshRenderer>();
    if (!renderer) return false;
    // Starting from the renderer's current block keeps entries set elsewhere, because Write hands
    // back the whole block.
    renderer->GetPropertyBlock(m_propertyBlock);
    return true;
}

// Uses renderer unchecked, so call it only after Prepare returned true; a name the material lacks
// is skipped.
void NimboSpriteRenderer::SetFloat(const char* name, float v)
{
    if (renderer->sharedMaterial && renderer->sharedMaterial->HasProperty(name)) m_propertyBlock.SetFloat(name, v);
}

void NimboSpriteRenderer::Write() { renderer->SetPropertyBlock(m_propertyBlock); }

void NimboSpriteRenderer::UpdatePropertyBlock(float hue, float sat, float val, float g_amount, glm::vec4 tint)
{
    if (!Prepare()) return;
    SetFloat("_HueShift", hue);
    SetFloat("_Saturation", sat);
    SetFloat("_Value", val);
    SetFloat("_GrayscaleAmount", g_amount);
    if (renderer->sharedMaterial && renderer->sharedMaterial->HasProperty("_Tint")) m_propertyBlock.SetColor("_Tint", tint);
    Write();
}

void NimboSpriteRenderer::SetHSV(float hue, float sat, float val)
{
    // Stored before Prepare, so the values are kept even while there is no renderer.
    hueShift = hue;
    saturation = sat;
    value = val;
    if (!Prepare()) return;
    SetFloat("_HueShift", hue);
    SetFloat("_Saturation", sat);
    SetFloat("_Value", val);
    Write();
}

void NimboSpriteRenderer::SetHueShift(float hue)
{
    hueShift = hue;
    if (!Prepare()) return;
    SetFloat("_HueShift", hue);
    Write();
}

void NimboSpriteRenderer::SetSaturation(float sat)
{
    saturation = sat;
    if (!Prepare()) return;
    SetFloat("_Saturation", sat);
    Write();
}

void NimboSpriteRenderer::SetValue(float val)
{
    value = val;
    if (!Prepare()) return;
    SetFloat("_Value", val);
    Write();
}

void NimboSpriteRenderer::SetGrayScale(float amount)
{
    grayscale = amount;
    if (!Prepare()) return;
    SetFloat("_GrayscaleAmount", amount);
    Write();
}

void NimboSpriteRenderer::BlendHue(float to, float duration, engine::tween::Ease ease)
{
    if (m_blendTween.IsActive()) m_blendTween.Pause();
    if (!Prepare()) return;
    SetFloat("_HueDestination", to);
    Write();
    m_blendTween = engine::tween::Animate(0.f, 1.f, duration, [this](float blend) {
                       if (!Prepare()) return;
                       SetFloat("_HueBlend", blend);
                       Write();
                   })
                       .SetEase(ease)
                       .SetTarget(this)
                       .OnComplete([this, to] {
                           // Until here hueShift holds the old hue. For a blend to 0.6,
                           // _HueDestination stays 0.6 while _HueBlend runs from 0 to 1; then
                           // _HueShift becomes 0.6 and _HueBlend 0 in a single Write, so no mixed
                           // state is shown.
                           hueShift = to;
                           if (!Prepare()) return;
                           SetFloat("_HueShift", to);
                           SetFloat("_HueBlend", 0.f);
                           Write();
                       });
}

void NimboSpriteGroup::FindAllSprites()
{
    m_nimboSprites = node()->GetComponentsInChildren<NimboSpriteRenderer>(false);
    m_filled = true;
}

void NimboSpriteGroup::UpdateSprites()
{
    // Does nothing until FindAllSprites has run once.
    if (!m_filled) return;
    for (NimboSpriteRenderer* s : m_nimboSprites) {
        if (!s->IsAlive()) continue;
        s->color = color;
        s->hueShift = hueShift;
        s->saturation = saturation;
        s->value = value;
        s->grayscale = grayscale;
        s->UpdatePropertyBlock(hueShift, saturation, value, grayscale, color);
    }
}

} // namespace Nimbo
