/*
 * Recolours the listed particle effects, either by replacing the RGB of their start colours or by
 * moving colours through HSV to swap only the hue. Empty slots in the list are skipped.
 */
#include "game/render/FXColorChanger.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/color_space.hpp>

#include "engine/gfx/ParticleSystem.h"

namespace Nimbo {

namespace {
// Hue in [0, 1), saturation, value.
glm::vec3 ToHsv(const glm::vec4& c)
{
    // GLM gives the hue in degrees, so 90 becomes 0.25.
    const glm::vec3 hsv = glm::hsvColor(glm::vec3(c));
    return {hsv.x / 360.f, hsv.y, hsv.z};
}

glm::vec4 FromHsv(const glm::vec3& hsv, float alpha)
{
    // The wrap lets a hue run past one turn: 1.25 is drawn as 0.25.
    return {glm::rgbColor(glm::vec3(glm::fract(hsv.x) * 360.f, hsv.y, hsv.z)), alpha};
}

glm::vec4 WithHue(const glm::vec4& color, float hue)
{
    glm::vec3 hsv = ToHsv(color);
    hsv.x = hue;
    return FromHsv(hsv, color.a);
}
} // namespace

void FXColorChanger::Play(int index)
{
    if (index < 0 || index >= static_cast<int>(m_fxList.size())) return;
    if (auto* fx = m_fxList[static_cast<size_t>(index)]) fx->Play();
}

void FXColorChanger::ChangeColor(const glm::vec4& color)
{
    for (auto* fx : m_fxList) {
        if (!fx) continue;
        // Both start colours get the same RGB, so only their alphas can still differ.
        fx->main.startColor = glm::vec4(glm::vec3(color), fx->main.startColor.a);
        fx->main.startColor2 = glm::vec4(glm::vec3(color), fx->main.startColor2.a);
    }
}

void FXColorChanger::ShiftHue(const glm::vec4& color)
{
    const float hue = ToHsv(color).x;
    for (auto* fx : m_fxList) {
        if (!fx) continue;
        fx->main.startColor = WithHue(fx->main.startColor, hue);
        fx->main.startColor2 = WithHue(fx->main.startColor2, hue);
        // Each key keeps its own brightness, so a fade over the lifetime survives the new hue.
        for (auto& key : fx->colorOverLifetime.keys) key.color = WithHue(key.color, hue);
    }
}

} // namespace Nimbo
