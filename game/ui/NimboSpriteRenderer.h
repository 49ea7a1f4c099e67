#pragma once
// Hue shift, saturation, value, grey scale and tint of a world sprite,
// written into the renderer's property block (the shared material is never
// touched), plus a timed hue blend; a group copies one set to every sprite.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine::gfx {
class MeshRenderer;
}

namespace Nimbo {

class NimboSpriteRenderer : public engine::Component {
public:
    engine::gfx::MeshRenderer* renderer = nullptr;
    glm::vec4 color{1.f};
    float hueShift = 0.f;
    float saturation = 1.f;
    float value = 1.f;
    float grayscale = 0.f;

    void Awake() override;
    void OnDestroy() override;

    void UpdatePropertyBlock(float hue, float sat, float val, float g_amount, glm::vec4 tint);
    void SetHSV(float hue, float sat, float val);
    void SetHueShift(float hue);
    void SetSaturation(float sat);
    void SetValue(float val);
    void SetGrayScale(float amount);
    void BlendHue(float to, float duration, engine::tween::Ease ease = engine::tween::Ease::OutSine);

    const engine::gfx::MaterialPropertyBlock& propertyBlock() const { return m_propertyBlock; }

private:
    bool Prepare();
    void SetFloat(const char* name, float v);
    void Write();
    engine::gfx::MaterialPropertyBlock m_propertyBlock;
    engine::tween::TweenHandle m_blendTween;
};

class NimboSpriteGroup : public engine::Component {
public:
    std::vector<NimboSpriteRenderer*> m_nimboSprites;
    glm::vec4 color{1.f};
    float hueShift = 0.f;
    float saturation = 1.f;
    float value = 1.f;
    float grayscale = 0.f;

    // The active sprite renderers below.
    void FindAllSprites();
    // Pushes the group's values (the editing hook).
    void UpdateSprites();

private:
    bool m_filled = false;
};

} // namespace Nimbo
