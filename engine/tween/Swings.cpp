#include "engine/tween/Swings.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/tween/AnimationCurve.h"

namespace engine::tween {
namespace {

std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Uniform in [-1, 1].
float Signed(std::uint64_t bits) { return static_cast<float>(bits >> 40) * (2.0f / 16777216.0f) - 1.0f; }

// A random unit direction restricted to the axes the strength uses, so a
// flat (z = 0) shake stays flat and a one-axis shake only flips sign.
glm::vec4 Direction(const glm::vec4& strength, std::uint64_t seed, int index)
{
    const glm::vec4 mask(strength.x != 0.0f, strength.y != 0.0f, strength.z != 0.0f, strength.w != 0.0f);
    std::uint64_t state = Mix(seed ^ (static_cast<std::uint64_t>(index) * 0x2545f4914f6cdd1dULL));
    for (int attempt = 0; attempt < 16; ++attempt) {
        glm::vec4 v;
        for (int axis = 0; axis < 4; ++axis) {
            state = Mix(state);
            v[axis] = Signed(state) * mask[axis];
        }
        const float len2 = glm::dot(v, v);
        if (len2 > 1e-6f && len2 <= 1.0f) return v / std::sqrt(len2);
    }
    const float len2 = glm::dot(mask, mask);
    return len2 > 0.0f ? mask / std::sqrt(len2) : glm::vec4(0.0f);
}

// Strength falls by |v| / N after every swing; the last target is the start.
inline float Decay(const SwingShape& shape, int index)
{
    return 1.0f - static_cast<float>(index) / static_cast<float>(shape.count);
}

// Punch target i as a multiple of the punch vector: 1, then alternately
// -e * decay and decay, then 0.
inline float PunchFactor(const SwingShape& shape, int index)
{
    if (index < 0 || index >= shape.count - 1) return 0.0f;
    if (index == 0) return 1.0f;
    return index % 2 != 0 ? -shape.elasticity * Decay(shape, index) : Decay(shape, index);
}

inline glm::vec4 ShakeTarget(const SwingShape& shape, int index)
{
    if (index < 0 || index >= shape.count - 1) return glm::vec4(0.0f);
    return Direction(shape.amount, shape.seed, index) * shape.amount * Decay(shape, index);
}

} // namespace

int SwingCount(int vibrato, float duration)
{
    const float n = static_cast<float>(vibrato) * duration;
    if (!(n >= 2.0f)) return 2;
    return n >= static_cast<float>(kMaxSwings) ? kMaxSwings : static_cast<int>(n);
}

glm::vec4 SwingOffset(const SwingShape& shape, float t, Ease ease, const AnimationCurve* curve)
{
    // Swing i ends at i(i+1)/2 of a total N(N+1)/2 weight units; work in doubled units.
    const int n = shape.count;
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n) * static_cast<float>(n + 1);
    int i = std::clamp(static_cast<int>((std::sqrt(1.0f + 4.0f * at) - 1.0f) * 0.5f), 0, n - 1);
    while (i > 0 && static_cast<float>(i * (i + 1)) > at) --i;
    while (i < n - 1 && static_cast<float>((i + 1) * (i + 2)) <= at) ++i;
    const float u = std::clamp((at - static_cast<float>(i * (i + 1))) / static_cast<float>(2 * (i + 1)), 0.0f, 1.0f);
    const float f = curve ? curve->Evaluate(u) : Evaluate(ease, u);
    if (!shape.shake) {
        const float from = PunchFactor(shape, i - 1);
        return shape.amount * (from + (PunchFactor(shape, i) - from) * f);
    }
    const glm::vec4 from = ShakeTarget(shape, i - 1);
    return from + (ShakeTarget(shape, i) - from) * f;
}

} // namespace engine::tween
