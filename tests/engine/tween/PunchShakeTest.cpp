/*
 * Checks the swing timing, targets and settling of punches and shakes on plain values held in a
 * Box. The tween reads and writes the box through its accessor lambdas while Game advances time,
 * and the tests compare box.value with numbers worked out from the swing formulas. SwingEnd gives
 * the moment a swing ends as a share of the duration, so a test can stop exactly on a target.
 * Reversals counts the swings of a whole run from its samples.
 */
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "TweenFixture.h"
#include "engine/core/Random.h"
#include "engine/tween/Swings.h"

using namespace engine::tween;
using tweentest::Box;

namespace {
class TweenPunch : public tweentest::TweenFixture {};

// Swing i of N ends at (i + 1)(i + 2) / (N (N + 1)) of the duration.
float SwingEnd(int i, int n) { return static_cast<float>((i + 1) * (i + 2)) / static_cast<float>(n * (n + 1)); }

// Sign changes of x along a densely sampled run: one per reversal of direction.
int Reversals(const std::vector<float>& xs)
{
    // Steps under 1e-7 are skipped without touching lastStep, so a pause at a turning point
    // neither hides a reversal nor counts as one. Fewer than two samples give 0.
    int count = 0;
    float lastStep = 0.0f;
    for (size_t i = 1; i < xs.size(); ++i) {
        const float step = xs[i] - xs[i - 1];
        if (std::fabs(step) < 1e-7f) continue;
        if (lastStep != 0.0f && (step > 0) != (lastStep > 0)) ++count;
        lastStep = step;
    }
    return count;
}
} // namespace

TEST_F(TweenPunch, SwingCountFollowsVibratoAndDuration)
{
    struct Case {
        int vibrato;
        float duration;
        int swings;
    };
    // The count is vibrato times duration with the fraction dropped, and never below 2: 5 x 0.7 =
    // 3.5 gives 3, while 3 x 0.5 = 1.5, zero and negative vibrato all give 2.
    const Case cases[] = {{10, 0.5f, 5}, {10, 0.33f, 3}, {10, 1.0f, 10}, {5, 0.7f, 3}, {3, 0.5f, 2}, {0, 0.5f, 2}, {-4, 1.0f, 2}};
    for (const Case& c : cases) EXPECT_EQ(SwingCount(c.vibrato, c.duration), c.swings) << c.vibrato << " x " << c.duration;
}

TEST_F(TweenPunch, SwingsReachTheirTargetsAndSettleOnTheStart)
{
    // N = 5, elasticity 0.5: v, then -e(1 - 1/5)v, (1 - 2/5)v, -e(1 - 3/5)v, 0.
    const glm::vec3 start(1, 2, 3);
    const glm::vec3 v(2, 0, -1);
    const glm::vec3 targets[] = {v, -0.5f * 0.8f * v, 0.6f * v, -0.5f * 0.4f * v, glm::vec3(0)};
    for (int i = 0; i < 5; ++i) {
        Box<glm::vec3> box{start};
        // Each pass runs its punch in a context of its own. The context is declared after the box,
        // so it is destroyed first, while the box its tween's lambdas point to still exists.
        const engine::ContextState swing;
        Punch(box.get(), box.set(), v, 1.0f, 5, 0.5f);
        Game(SwingEnd(i, 5));
        const glm::vec3 offset = box.value - start;
        EXPECT_NEAR(offset.x, targets[i].x, 1e-4f) << "swing " << i;
        EXPECT_NEAR(offset.y, targets[i].y, 1e-4f) << "swing " << i;
        EXPECT_NEAR(offset.z, targets[i].z, 1e-4f) << "swing " << i;
    }
}

TEST_F(TweenPunch, EachSwingIsOneReversalAndOutQuadByDefault)
{
    Box<glm::vec3> box{glm::vec3(1)};
    bool done = false;
    Punch(box.get(), box.set(), glm::vec3(0.3f), 0.5f, 10, 1.0f).OnComplete([&] { done = true; });
    // Halfway through the first swing OutQuad has covered three quarters of it.
    Game(0.5f * SwingEnd(0, 5) * 0.5f);
    EXPECT_NEAR(box.value.x, 1.0f + 0.3f * 0.75f, 1e-4f);
    std::vector<float> xs{box.value.x};
    // Sampling runs until OnComplete fires, in steps of 1 ms against a shortest swing of 0.5 x
    // 2/30, about 33 ms, so no reversal falls between two samples.
    while (!done) {
        Game(0.001f);
        xs.push_back(box.value.x);
    }
    EXPECT_EQ(Reversals(xs), 4); // five swings
    EXPECT_EQ(box.value, glm::vec3(1));
}

TEST_F(TweenPunch, LinearEaseMakesSwingsStraight)
{
    Box<float> box;
    Punch(box.get(), box.set(), 1.0f, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    // With two swings the first ends at 2/6 of the second. Half of that under a linear ease is
    // half the punch, 0.5.
    Game(SwingEnd(0, 2) * 0.5f);
    EXPECT_NEAR(box.value, 0.5f, 1e-5f);
}

TEST_F(TweenPunch, RotationPunchReturnsExactlyToTheStart)
{
    const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    Box<glm::quat> box{start};
    Punch(box.get(), box.set(), glm::vec3(0, 0, 45), 0.6f, 10, 1.0f);
    // 10 x 0.6 gives six swings, so the first ends at 2/42 of the 0.6 seconds. The angle relative
    // to the start must then be the full 45 degrees.
    Game(SwingEnd(0, 6) * 0.6f);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(start) * box.value)), 45.0f, 1e-2f);
    Game(1.0f);
    EXPECT_FLOAT_EQ(box.value.w, start.w);
    EXPECT_FLOAT_EQ(box.value.x, start.x);
    EXPECT_FLOAT_EQ(box.value.y, start.y);
    EXPECT_FLOAT_EQ(box.value.z, start.z);
}

TEST_F(TweenPunch, ShakeDecaysToTheStartWithinItsStrength)
{
    const glm::vec3 start(5, 5, 5);
    const glm::vec3 strength(2, 1, 0); // flat: z never moves
    Box<glm::vec3> box{start};
    bool done = false;
    Shake(box.get(), box.set(), strength, 1.0f, 10).OnComplete([&] { done = true; });
    float maxOffset = 0.0f;
    float lateMax = 0.0f;
    float time = 0.0f;
    while (!done) {
        Game(0.002f);
        time += 0.002f;
        const glm::vec3 offset = box.value - start;
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        EXPECT_LE(std::fabs(offset.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), strength.y + 1e-5f);
        maxOffset = std::max(maxOffset, glm::length(offset));
        // Swing 7 of 10 ends at 72/110 of the run, about 0.65 s. From there on the offset may be
        // at most 3/10 of the strength's length, about 0.67 here.
        if (time > SwingEnd(7, 10)) lateMax = std::max(lateMax, glm::length(offset));
    }
    EXPECT_GT(maxOffset, 0.5f);
    EXPECT_LE(lateMax, glm::length(strength) * (1.0f - 7.0f / 10.0f) + 1e-4f); // decayed
    EXPECT_EQ(box.value, start);
}

TEST_F(TweenPunch, ShakeIsReproducibleFromTheEngineSeed)
{
    auto run = [](uint64_t seed) {
        Box<glm::vec3> box;
        const engine::ContextState shake;
        // The seed is set inside the new context and before the shake starts, so both runs with
        // seed 7 begin from the same random state.
        engine::Random::InitState(seed);
        Shake(box.get(), box.set(), glm::vec3(1), 1.0f, 10);
        // At 0.3 s the shake is in its sixth swing, between 30/110 and 42/110, so the comparison
        // covers a point in mid-swing after several random targets.
        Game(0.3f);
        return box.value;
    };
    const glm::vec3 a = run(7);
    EXPECT_EQ(run(7), a);
    EXPECT_NE(run(8), a);
}
