/*
 * Stores keys sorted by time and blends between the two around the requested time. Both
 * constructors and AddKey keep that order, which the binary search in Evaluate depends on.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
{
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    // NaN times must go before sorting, since they have no consistent order. The stable sort keeps
    // keys with equal times in the order given.
    std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time); });
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    m_keys = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Equal times would divide by zero, so the slope is then flat.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value)
{
    return AnimationCurve{{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}};
}

void AnimationCurve::AddKey(const Keyframe& key)
{
    if (!std::isfinite(key.time)) return;
    // Goes after keys with the same time, matching the constructor's order.
    const auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    m_keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty()) return 0.0f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    if (!(time > first.time)) return first.value; // also catches NaN
    if (time >= last.time) return last.value;

    // The time lies strictly inside the range here, so next is never the first key nor the end,
    // and dt is above zero even when keys share a time.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

    const float dt = k1.time - k0.time;
    // Position within the segment, 0 to 1. Tangents are slopes per unit of time, hence the factor
    // dt below. EaseInOut(0, 0, 1, 10) at 0.25 has h01 = 0.15625 and gives 1.5625.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

} // namespace engine::tween
