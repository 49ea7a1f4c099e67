/*
 * Colour helpers, one shared material and a repeatable noise function for the gameplay content.
 * Noise blends values that Hash gives to lattice points.
 */
#include "game/content/gameplay/Look.h"

#include <cmath>

#include <glm/common.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/color_space.hpp>

#include "engine/gfx/Material.h"

namespace Nimbo::Content::Look {

// Hue is counted in turns and wraps: 1.25 becomes 0.25, or 90 degrees, and -0.1 becomes 0.9, or
// 324 degrees.
glm::vec4 Hsv(float hue, float saturation, float value, float alpha)
{
    return {glm::rgbColor(glm::vec3(glm::fract(hue) * 360.f, saturation, value)), alpha};
}

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

glm::vec4 Scale(const glm::vec4& c, float factor) { return {glm::vec3(c) * factor, c.a}; }

std::shared_ptr<engine::gfx::Material> Toon()
{
    // Created on the first call and then handed to every caller, so changing it changes everything
    // that uses it.
    static const auto m = engine::gfx::Material::Create("Toon/Lit", "Gameplay/Toon");
    return m;
}

namespace {
float Hash(int x, int y, int z, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(z) * 2147483647u + seed * 144665u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Maps the low 16 bits onto the range: 0 gives -1 and 65535 gives 1.
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.f;
}

float Smooth(float t) { return t * t * (3.f - 2.f * t); }
} // namespace

float Noise(const glm::vec3& p, uint32_t seed)
{
    // Floor rather than truncation keeps negative points right: -0.3 falls in cell -1 with t 0.7.
    const glm::vec3 f = glm::floor(p);
    const int x = static_cast<int>(f.x), y = static_cast<int>(f.y), z = static_cast<int>(f.z);
    const glm::vec3 t = p - f;
    const float u = Smooth(t.x), v = Smooth(t.y), w = Smooth(t.z);
    auto lerp = [](float a, float b, float s) { return a + (b - a) * s; };
    const float x00 = lerp(Hash(x, y, z, seed), Hash(x + 1, y, z, seed), u);
    const float x10 = lerp(Hash(x, y + 1, z, seed), Hash(x + 1, y + 1, z, seed), u);
    const float x01 = lerp(Hash(x, y, z + 1, seed), Hash(x + 1, y, z + 1, seed), u);
    const float x11 = lerp(Hash(x, y + 1, z + 1, seed), Hash(x + 1, y + 1, z + 1, seed), u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

} // namespace Nimbo::Content::Look
