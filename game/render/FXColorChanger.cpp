#include "game/render/FXColorChanger.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/ParticleSystem.h"

namespace Nimbo {

namespace {
// Hue in [0, 1), saturation, value.
glm::vec3 ToHsv(const glm::vec4& c)
{
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    float h = 0.f;
    if (d > 0.f) {
        if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.f);
        else if (mx == c.g) h = (c.b - c.r) / d + 2.f;
        else h = (c.r - c.g) / d + 4.f;
        h /= 6.f;
        if (h < 0.f) h += 1.f;
    }
    return {h, mx > 0.f ? d / mx : 0.f, mx};
}

glm::vec4 FromHsv(const glm::vec3& hsv, float alpha)
{
    const float h = hsv.x * 6.f;
    const float c = hsv.z * hsv.y;
    const float x = c * (1.f - std::abs(std::fmod(h, 2.f) - 1.f));
    const float m = hsv.z - c;
    glm::vec3 rgb;
    switch (static_cast<int>(h) % 6) {
    case 0: rgb = {c, x, 0.f}; break;
    case 1: rgb = {x, c, 0.f}; break;
    case 2: rgb = {0.f, c, x}; break;
    case 3: rgb = {0.f, x, c}; break;
    case 4: rgb = {x, 0.f, c}; break;
    default: rgb = {c, 0.f, x}; break;
    }
    return {rgb + m, alpha};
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
        for (auto& key : fx->colorOverLifetime.keys) key.color = WithHue(key.color, hue);
    }
}

} // namespace Nimbo
