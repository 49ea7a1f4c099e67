/*
 * Hashes the integers on either side of x into slopes and blends the two ramps with a quintic
 * fade; the same x gives the same value.
 */
#include "engine/gfx/Perlin.h"

#include <cmath>
#include <cstdint>

namespace engine::gfx {

namespace {
float Gradient(int32_t i)
{
    uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    // The low 16 bits become a slope from -1 (0) to 1 (65535).
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.f;
}
} // namespace

float Perlin(float x)
{
    const float fl = std::floor(x);
    const auto i = static_cast<int32_t>(fl);
    const float t = x - fl;
    const float a = Gradient(i) * t;
    const float b = Gradient(i + 1) * (t - 1.f);
    const float fade = t * t * t * (t * (t * 6.f - 15.f) + 10.f);
    // The raw noise stays within +-0.5 for unit gradients.
    return 0.5f + (a + (b - a) * fade);
}

} // namespace engine::gfx
