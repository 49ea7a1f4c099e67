/*
 * Compares engine::tween::Evaluate with a table of reference formulas, one for each ease, at fixed
 * points from 0 to 1. The references are computed in double, while the engine takes a float time,
 * so the comparison allows a small tolerance. A second test checks how far the Back eases leave
 * the range from 0 to 1.
 */
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::tween::Ease;

namespace {

constexpr double kPi = std::numbers::pi;
// Sets how far the Back eases overshoot; c2 is the larger value used by InOutBack, and c3 is the
// cubic factor that makes InBack end at exactly 1.
constexpr double c1 = 1.70158;
constexpr double c2 = c1 * 1.525;
constexpr double c3 = c1 + 1.0;
// Angular factors for the Elastic eases. With 10t inside the sine, c4 gives one swing per 0.3 of
// t; with 20t, c5 gives one per 0.225.
constexpr double c4 = 2.0 * kPi / 3.0;
constexpr double c5 = 2.0 * kPi / 4.5;

// Four parabolas that meet at height 1. Since 7.5625 is 2.75 squared, the first reaches 1 at t = 1
// / 2.75. The second has its low point of 0.75 at 1.5 / 2.75 and is back at 0.25 + 0.75 = 1 when t
// = 2 / 2.75. The last one ends at 0.015625 + 0.984375 = 1.
double OutBounceRef(double t)
{
    const double n1 = 7.5625, d1 = 2.75;
    if (t < 1.0 / d1) return n1 * t * t;
    if (t < 2.0 / d1) return n1 * std::pow(t - 1.5 / d1, 2) + 0.75;
    if (t < 2.5 / d1) return n1 * std::pow(t - 2.25 / d1, 2) + 0.9375;
    return n1 * std::pow(t - 2.625 / d1, 2) + 0.984375;
}

// One row of the table. The std::function lets lambdas and the plain function OutBounceRef share
// it, and the name appears in failure messages.
struct EaseCase {
    Ease ease;
    const char* name;
    std::function<double(double)> reference;
};

// Closed forms written independently of the implementation's Penner layout.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, "InOutCubic", [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, "InOutQuart", [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, "OutQuint", [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, "InOutQuint", [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InExpo, "InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, "OutExpo", [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, "InOutExpo",
     [](double t) {
         // The powers do not reach the end values: at t = 0 the formula would give 2^-10 / 2,
         // about 0.0005, well outside the tolerance of the comparison.
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc, "InOutCirc",
     [](double t) {
         // Two quarter circles at half size, which meet at 0.5 because both roots are zero there.
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, "InBack", [](double t) { return c3 * t * t * t - c1 * t * t; }},
    {Ease::OutBack, "OutBack", [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
         // InBack with c2 in place of c1, run at double speed and half height; at t = 0.5 it gives
         // (c2 + 1 - c2) / 2 = 0.5, where the mirrored half takes over.
         return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InElastic, "InElastic",
     [](double t) {
         // At t = 0 the damped sine is still about -0.0005, so the start is pinned to 0.
         if (t == 0 || t == 1) return t;
         return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
     }},
    {Ease::OutElastic, "OutElastic",
     [](double t) {
         // Here the end needs pinning: the formula leaves about 1.0005 at t = 1.
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
     }},
    {Ease::InOutElastic, "InOutElastic",
     [](double t) {
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBounce, "InBounce", [](double t) { return 1 - OutBounceRef(1 - t); }},
    {Ease::OutBounce, "OutBounce", OutBounceRef},
    {Ease::InOutBounce, "InOutBounce",
     [](double t) { return t < 0.5 ? (1 - OutBounceRef(1 - 2 * t)) / 2 : (1 + OutBounceRef(2 * t - 1)) / 2; }},
};

} // namespace

TEST(TweenEase, EveryEaseMatchesItsFormula)
{
    // Compares counts, relying on InOutBounce being the last enumerator and on values that run
    // from 0 without gaps. An ease inserted before it without a row here stops the build.
    static_assert(std::size(kCases) == static_cast<size_t>(Ease::InOutBounce) + 1, "one case per ease");
    // Takes in both ends, where several formulas have special cases, and 0.5, where the InOut
    // forms change halves.
    const double points[] = {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0};
    for (const EaseCase& c : kCases)
        for (const double t : points)
            EXPECT_NEAR(engine::tween::Evaluate(c.ease, static_cast<float>(t)), c.reference(t), 2e-5)
                << c.name << " at t = " << t;
}

TEST(TweenEase, BackOvershootsByItsConstant)
{
    // InBack dips to its minimum at t = 2s / (3(s + 1)) with s = 1.70158.
    const double tMin = 2 * c1 / (3 * c3);
    // The minimum lies where the derivative 3 * c3 * t^2 - 2 * c1 * t is zero, at about t = 0.42,
    // and the value there is about -0.1.
    const double dip = c3 * std::pow(tMin, 3) - c1 * tMin * tMin;
    EXPECT_NEAR(engine::tween::Evaluate(Ease::InBack, static_cast<float>(tMin)), dip, 1e-5);
    EXPECT_NEAR(dip, -0.1001, 1e-3);
    // OutBack is InBack turned by half a circle, so its peak of about 1.1 lies at 1 - tMin, about
    // 0.58.
    EXPECT_NEAR(engine::tween::Evaluate(Ease::OutBack, static_cast<float>(1 - tMin)), 1 - dip, 1e-5);
}
