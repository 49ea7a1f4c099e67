#pragma once
// Ease: Robert Penner's easing curves on normalised time.

#include <cstdint>

namespace engine::tween {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Back overshoot; InOutBack scales it by 1.525.
inline constexpr float kBackOvershoot = 1.70158f;

// Maps t in [0, 1] to the eased fraction: 0 -> 0 and 1 -> 1; Back and
// Elastic leave [0, 1] in between.
float Evaluate(Ease ease, float t);

} // namespace engine::tween
