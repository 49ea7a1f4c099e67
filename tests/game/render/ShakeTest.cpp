/*
 * Plays camera shakes and burst effects in a running game and checks the noise gains of the live
 * camera and the brightness of the bursts. Shakes asked for through FXManager show up in the noise
 * that the ScreenShaker currently uses, and they run out as the test steps time forward. At rest
 * the amplitude gain is 0 and the frequency gain is 1. Boot and StartPlay have to come first.
 */
#include "game/gameplay/GameplayFixture.h"

#include <algorithm>
#include <vector>

#include "engine/core/InstancePool.h"
#include "engine/gfx/ParticleSystem.h"
#include "game/gameplay/CameraManager.h"
#include "game/render/ScreenShaker.h"
#include "game/render/FXManager.h"
#include "game/render/MotionComfort.h"

using namespace Nimbo;
using engine::gfx::CameraNoise;

class RenderShake : public testsupport::GameplayFixture {
protected:
    ScreenShaker* shaker() const { return FXManager::Instance()->m_screenShaker; }
    // The noise is looked up again on every call, so after a camera switch both gains are those of
    // the new camera.
    float amplitude() const { return shaker()->currentNoise()->amplitudeGain; }
    float frequency() const { return shaker()->currentNoise()->frequencyGain; }
};

TEST_F(RenderShake, PresetsShakeTheLiveCameraAndSettleBack)
{
    Boot();
    StartPlay();
    ASSERT_NE(shaker()->currentNoise(), nullptr);
    EXPECT_FLOAT_EQ(amplitude(), 0.f);

    FXManager::Shake(ShakePreset::Hard);
    Step();
    // A Hard shake decays from its first moment, so a lower bound is checked and not an exact
    // value.
    EXPECT_GT(amplitude(), 2.5f);
    EXPECT_FLOAT_EQ(frequency(), 3.f);
    FXManager::Shake(ShakePreset::Light); // weaker: ignored
    // Frequency tells the presets apart: Hard runs at 3 and Light at 1, so a 3 means that Light
    // did not take over.
    EXPECT_FLOAT_EQ(frequency(), 3.f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(amplitude(), 0.f);
    EXPECT_FLOAT_EQ(frequency(), 1.f);

    FXManager::Shake(ShakePreset::Light);
    Step();
    EXPECT_FLOAT_EQ(frequency(), 1.f);
    EXPECT_GT(amplitude(), 0.f);
    FXManager::Shake(ShakePreset::Hard); // stronger: replaces it
    EXPECT_FLOAT_EQ(frequency(), 3.f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(amplitude(), 0.f);

    // Constant form: the gain holds for the duration, then stops.
    FXManager::Shake(ShakePreset::Subtle);
    Step();
    EXPECT_FLOAT_EQ(amplitude(), 1.f);
    EXPECT_FLOAT_EQ(frequency(), 3.f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(amplitude(), 0.f);
    EXPECT_FLOAT_EQ(frequency(), 1.f);

    // A preset cast from 9 still shakes, at amplitude 1. CancelShake then has to bring the gain to
    // 0 at once, with no step in between.
    shaker()->Shake(static_cast<ShakePreset>(9));
    Step();
    EXPECT_FLOAT_EQ(amplitude(), 1.f);
    shaker()->CancelShake();
    EXPECT_FLOAT_EQ(amplitude(), 0.f);
}

TEST_F(RenderShake, ACameraSwitchDuringAShakeLetsItSettle)
{
    Boot();
    StartPlay();
    engine::gfx::VirtualCamera* first = level()->m_levelVirtualCamera;
    engine::gfx::VirtualCamera* second = level()->m_startVirtualCamera;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct Case {
        const char* name;
        ShakePreset preset;
        double duration;
    };
    const Case cases[] = {
        {"decaying", ShakePreset::Hard, 0.5},
        {"constant", ShakePreset::Subtle, 0.2},
        {"long decaying", ShakePreset::Explosion, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraManager::Instance()->ShowCamera(first);
        Step(2);
        // Kept because currentNoise() moves on with the camera, and the gain left behind on the
        // first one must still be checked.
        CameraNoise* before = shaker()->currentNoise();
        FXManager::Shake(c.preset);
        Step(3);
        ASSERT_GT(before->amplitudeGain, 0.f);
        CameraManager::Instance()->ShowCamera(second);
        Step(2);
        ASSERT_NE(shaker()->currentNoise(), before);
        EXPECT_EQ(before->amplitudeGain, 0.f) << "the left camera keeps shaking";
        EXPECT_GT(amplitude(), 0.f) << "the shake goes on on the new camera";
        // The steps already taken count towards the duration, so another 0.1 s on top is enough
        // for the shake to end.
        StepSeconds(c.duration + 0.1);
        EXPECT_EQ(amplitude(), 0.f);
        EXPECT_EQ(frequency(), 1.f);
        // Back on the first camera, a weak shake is taken again.
        CameraManager::Instance()->ShowCamera(first);
        Step(2);
        EXPECT_EQ(shaker()->currentNoise(), before);
        // A weak shake is ignored while a stronger one runs, so its being taken shows that the
        // earlier shake has really ended.
        FXManager::Shake(ShakePreset::Light);
        Step();
        EXPECT_GT(amplitude(), 0.f);
        StepSeconds(0.6);
        EXPECT_EQ(amplitude(), 0.f);
    }
}

TEST_F(RenderShake, CalmMotionDampsShakesAndBigFlashesAreHeldToThreeASecond)
{
    Boot();
    StartPlay();
    // The burst's bright core: the light each spawned burst was given.
    auto burstLight = [] {
        engine::Node* fx = engine::Spawn(FXManager::Instance()->m_smokeFX, nullptr);
        const float a = fx->FindInDescendants("Flash")->GetComponent<engine::gfx::ParticleSystem>()->main.startColor.a;
        engine::Destroy(fx);
        return a;
    };
    std::vector<float> lights;
    for (int i = 0; i < 5; ++i) lights.push_back(burstLight());
    EXPECT_EQ(std::count(lights.begin(), lights.end(), lights.front()), 3) << "three full flashes, then dim ones";
    EXPECT_LT(lights.back(), 0.5f * lights.front());
    StepSeconds(1.05);
    EXPECT_FLOAT_EQ(burstLight(), lights.front()) << "a second later a flash is full again";

    FXManager::Shake(ShakePreset::Hard);
    Step();
    // Both Hard shakes are measured one step after their start, so they have decayed equally and
    // differ only by the calm factor.
    const float full = amplitude();
    // The first shake has to run out before the second, which would otherwise be measured on top
    // of it.
    StepSeconds(0.6);
    MotionComfort::SetCalm(true);
    FXManager::Shake(ShakePreset::Hard);
    Step();
    EXPECT_NEAR(amplitude(), full * MotionComfort::kCalmShake, 0.05f * full);
    StepSeconds(1.05);
    EXPECT_LT(burstLight(), 0.5f * lights.front()) << "no full flash when calm";
}
