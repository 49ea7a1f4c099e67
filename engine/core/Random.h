#pragma once
// Random: one seedable generator for the whole engine (PCG32), so a seed
// replays a run. Integer ranges are [min, max); float ranges are [min, max].

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::Random {

void InitState(uint64_t seed);
uint32_t NextUInt();
// [minInclusive, maxExclusive); returns min when max <= min.
int Range(int minInclusive, int maxExclusive);
// [min, max], both ends reachable.
float Range(float min, float max);
float value(); // [0, 1]
glm::vec2 insideUnitCircle();
glm::vec3 insideUnitSphere();
glm::vec3 onUnitSphere();

} // namespace engine::Random
