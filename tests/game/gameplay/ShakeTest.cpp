/*
 * Checks the camera shake through the gains of the live camera's noise: a preset raises them, and
 * when it runs out the amplitude is back at 0 and the frequency at 1. A running shake gives way to
 * a stronger one but not to a weaker one.
 */
#include "GameplayFixture.h"

#include "game/gameplay/ScreenShaker.h"
#include "game/render/FXManager.h"

using namespace Nimbo;

class ShakeTest : public testsupport::GameplayFixture {
protected:
    ScreenShaker* shaker() const { return FXManager::Instance()->m_screenShaker; }
    float amplitude() const { return shaker()->currentNoise()->amplitudeGain; }
    float frequency() const { return shaker()->currentNoise()->frequencyGain; }
};

TEST_F(ShakeTest, PresetsShakeTheLiveCameraAndSettleBack)
{
    Boot();
    StartPlay();
    // The two accessors follow this pointer without a check, so it is tested before they are used.
    ASSERT_NE(shaker()->currentNoise(), nullptr);
    EXPECT_FLOAT_EQ(amplitude(), 0.f);

    FXManager::Shake(ShakePreset::Hard);
    Step();
    EXPECT_GT(amplitude(), 2.5f);
    EXPECT_FLOAT_EQ(frequency(), 3.f);
    FXManager::Shake(ShakePreset::Light); // weaker: ignored
    // Light on its own runs at frequency 1, so a 3 here shows that Hard is still in charge.
    EXPECT_FLOAT_EQ(frequency(), 3.f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(amplitude(), 0.f);
    EXPECT_FLOAT_EQ(frequency(), 1.f);

    FXManager::Shake(ShakePreset::Light);
    Step();
    EXPECT_FLOAT_EQ(frequency(), 1.f);
    EXPECT_GT(amplitude(), 0.f);
    FXManager::Shake(ShakePreset::Hard); // stronger: replaces it
    // Read without a frame in between: the stronger preset takes over at once.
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

    // A preset made from the number 9 still has to shake, with a gain of 1. Cancelling then takes
    // the gain to 0 without waiting for a frame.
    shaker()->Shake(static_cast<ShakePreset>(9));
    Step();
    EXPECT_FLOAT_EQ(amplitude(), 1.f);
    shaker()->CancelShake();
    EXPECT_FLOAT_EQ(amplitude(), 0.f);
}
