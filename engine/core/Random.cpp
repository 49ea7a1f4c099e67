/*
 * Draws pseudo-random numbers from one PCG32 generator held in ContextState. Each draw advances
 * that shared state, so repeating a sequence takes the same seed and the same calls in the same
 * order.
 */
#include "engine/core/Random.h"

#include "engine/core/ContextState.h"
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::Random {
namespace {
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint32_t Next()
    {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        // The mask covers rot 0, where a left shift by 32 would be undefined.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};
Pcg32& Rng() { return ContextState::State<Pcg32>(); }
} // namespace

void InitState(uint64_t seed)
{
    Pcg32& rng = Rng();
    rng.state = 0;
    // The increment must be odd for the generator to reach its full period.
    rng.inc = (seed << 1u) | 1u;
    rng.Next();
    rng.state += seed;
    rng.Next();
}

uint32_t NextUInt() { return Rng().Next(); }

int Range(int minInclusive, int maxExclusive)
{
    // An empty range uses no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales without a modulo: span 10 and draw 2147483648 give offset 5.
    auto offset = (static_cast<uint64_t>(Rng().Next()) * span) >> 32u;
    return static_cast<int>(minInclusive + static_cast<int64_t>(offset));
}

// Draw 4294967295 gives exactly 1, so the float Range can return max.
float value() { return static_cast<float>(Rng().Next() / 4294967295.0); }

float Range(float min, float max) { return min + (max - min) * value(); }

glm::vec2 insideUnitCircle()
{
    // Points outside the circle are redrawn, so the number of draws varies.
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 insideUnitSphere()
{
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 onUnitSphere()
{
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float len = glm::length(p);
        // Redraws vectors too short to normalize reliably; a zero length would give NaN.
        if (len > 1e-4f) return p / len;
    }
}

} // namespace engine::Random
