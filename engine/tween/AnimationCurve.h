#pragma once
// AnimationCurve: keyframes joined by cubic Hermite segments. Used as a
// tween ease (evaluated on normalised time) and by flight and show curves.

#include <initializer_list>
#include <vector>

namespace engine::tween {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key
    float outTangent = 0.0f; // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: a smooth S from v0 to v1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Keeps keys in time order; a key with a non-finite time is dropped.
    void AddKey(const Keyframe& key);
    void Clear() { m_keys.clear(); }

    // Clamped to the first and last value outside the key range; 0 when
    // empty. A non-finite tangent holds the segment's start value (a step).
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }

private:
    std::vector<Keyframe> m_keys;
};

} // namespace engine::tween
