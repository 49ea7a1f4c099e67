/*
 * Tests AnimationCurve, which interpolates between keyframes with cubic Hermite segments, by
 * comparing it with a polynomial whose values and slopes are known. Further tests cover the
 * factory functions, the holding of end values outside the keys, the sorting and filtering of
 * keys, and degenerate curves.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"

using engine::tween::AnimationCurve;
using engine::tween::Keyframe;

namespace {
// f(t) = t^3 - t: a cubic Hermite with the true slopes at its keys must
// reproduce it exactly between them.
float Cubic(float t) { return t * t * t - t; }
float Slope(float t) { return 3 * t * t - 1; }
// The same slope serves as both tangents, so the curve is smooth through the key. CubicKey(2) is
// {2, 6, 11, 11}.
Keyframe CubicKey(float t) { return {t, Cubic(t), Slope(t), Slope(t)}; }
} // namespace

TEST(TweenAnimationCurve, HermiteHitsKeysAndFollowsTangentsBetween)
{
    const AnimationCurve curve{CubicKey(0), CubicKey(1), CubicKey(2)};
    for (const float t : {0.0f, 1.0f, 2.0f}) EXPECT_FLOAT_EQ(curve.Evaluate(t), Cubic(t)) << t;
    // The tangents matter here: the values at 0 and 1 are both 0, so a straight line would give 0
    // at 0.5, while the cubic gives -0.375.
    for (const float t : {0.25f, 0.5f, 0.8f, 1.3f, 1.5f, 1.9f}) EXPECT_NEAR(curve.Evaluate(t), Cubic(t), 1e-5f) << t;
}

TEST(TweenAnimationCurve, ClampsOutsideTheKeyRange)
{
    const AnimationCurve curve{CubicKey(0), CubicKey(2)};
    EXPECT_FLOAT_EQ(curve.Evaluate(-5.0f), Cubic(0));
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), Cubic(2));
    // NaN compares false with every key time, so it needs a defined answer: the first key's value.
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), Cubic(0));
}

TEST(TweenAnimationCurve, Factories)
{
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    // A quarter of the way from time 1 to time 3, hence a quarter of the way from 10 to 20.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 15.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.0f), 10.0f);

    // Flat tangents: smoothstep between the values.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 2.0f);
    // Time 0.5 of 2 is u = 0.25, and 4 * (3u^2 - 2u^3) comes to 0.625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 4.0f * (3 * 0.0625f - 2 * 0.015625f));

    const AnimationCurve flat = AnimationCurve::Constant(0, 1, 0.7f);
    for (const float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_FLOAT_EQ(flat.Evaluate(t), 0.7f);
}

TEST(TweenAnimationCurve, KeysAreSortedAndBadOnesDropped)
{
    // The keys arrive out of order and one has an infinite time. A time that is not finite has no
    // place in the order, so such keys are dropped, both here and in AddKey.
    AnimationCurve curve{{2, 20, 0, 0}, {0, 0, 0, 0}, {std::numeric_limits<float>::infinity(), 99, 0, 0}};
    curve.AddKey({1, 10, 0, 0});
    curve.AddKey({std::numeric_limits<float>::quiet_NaN(), 50, 0, 0});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 1.0f);
    EXPECT_FLOAT_EQ(curve.keys()[2].time, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
}

TEST(TweenAnimationCurve, EdgeShapes)
{
    // A curve without keys evaluates to 0, and a single key holds its value on both sides.
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ((AnimationCurve{{1, 3, 0, 0}}).Evaluate(0.0f), 3.0f);
    EXPECT_FLOAT_EQ((AnimationCurve{{1, 3, 0, 0}}).Evaluate(5.0f), 3.0f);
    // An infinite tangent makes the segment a step.
    const float inf = std::numeric_limits<float>::infinity();
    // Both tangents facing the segment are infinite. The left value holds right up to the second
    // key, whose own value applies from time 1 on.
    const AnimationCurve step{{0, 1, 0, inf}, {1, 5, inf, 0}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}
