#pragma once
// Swings: the offsets of a punch or a shake as a function of normalised time.
// Nothing is stored per swing; targets are recomputed from their index, so a
// punch costs no allocation whatever its vibrato.

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"

namespace engine::tween {

class AnimationCurve;

// N = max(2, int(vibrato * duration)), at most kMaxSwings.
inline constexpr int kMaxSwings = 10000;
int SwingCount(int vibrato, float duration);

// Offset from the start value: swing i goes from target i-1 (0 before the
// first) to target i, eased by ease (or curve when it is not null); swing i
// lasts in proportion to i + 1.
struct SwingShape {
    glm::vec4 amount{0.0f}; // punch vector or shake strength
    int count = 2;
    float elasticity = 1.0f; // punch only
    std::uint64_t seed = 0;  // shake only
    bool shake = false;
};

glm::vec4 SwingOffset(const SwingShape& shape, float t, Ease ease, const AnimationCurve* curve);

} // namespace engine::tween
