/*
 * Maps progress from 0 to 1 onto an eased value through one switch. The Out and InOut forms are
 * mostly mirrored or half-scaled In curves, and the longer formulas sit in helpers. Progress is
 * not clamped on entry, and the back and elastic curves can leave the 0 to 1 range on the way.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas with the same steepness. 7.5625 is 2.75 squared, so the first reaches 1 at t = 1
// / 2.75; the others are shifted to their own low point and raised. At t = 0.5 the second gives
// 7.5625 * 0.002066 + 0.75, about 0.7656.
float OutBounce(float t)
{
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Penner's elastic with amplitude 1: period 0.3 (0.45 for InOut).
float InElastic(float t)
{
    // The formula alone gives about -0.0005 at t = 0, so the ends are returned exactly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float p = 0.3f;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the curve arrives
    // at exactly full height.
    constexpr float s = p / 4.0f;
    t -= 1.0f;
    return -(std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t)
{
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float p = 0.3f;
    constexpr float s = p / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t)
{
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float p = 0.3f * 1.5f;
    constexpr float s = p / 4.0f;
    // Runs from -1 to 1, and both halves give 0.5 at 0, where they meet.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p);
    return 0.5f * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

// In/Out/InOut of a power curve t^n.
float InPow(float t, int n)
{
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float OutPow(float t, int n) { return 1.0f - InPow(1.0f - t, n); }

// Two half-size curves joined at 0.5. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPow(float t, int n)
{
    if (t < 0.5f) return 0.5f * InPow(2.0f * t, n);
    return 1.0f - 0.5f * InPow(2.0f - 2.0f * t, n);
}

} // namespace

float Evaluate(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // 2 to the power -10 is about 0.001, not 0, so the start is set by hand. OutExpo does the same
    // at its end.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
        return 0.5f * (2.0f - std::exp2(-20.0f * t + 10.0f));
    // fmax keeps the square root's argument from going negative, which would give NaN, when t is
    // outside the range or rounding tips it over.
    case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc: {
        const float u = 2.0f * t;
        if (u < 1.0f) return -0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) - 1.0f);
        const float v = u - 2.0f;
        return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - v * v)) + 1.0f);
    }
    case Ease::InBack: {
        constexpr float s = kBackOvershoot;
        // With a positive s this is below zero until t reaches s / (s + 1), which is the pull back
        // before moving forward.
        return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::OutBack: {
        constexpr float s = kBackOvershoot;
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        constexpr float s = kBackOvershoot * 1.525f;
        float u = 2.0f * t;
        // At u = 1 this half gives 0.5 whatever s is, and the second half starts from the same
        // value.
        if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
        u -= 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached for a value that matches no case, which then behaves as Linear.
    return t;
}

} // namespace engine::tween
