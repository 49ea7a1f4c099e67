/*
 * Checks that the listener's rotation constraint stays disabled, even across a frame, until a
 * GameConfig is initialised, and then takes effect.
 */
#include "support/EngineFixture.h"

#include "game/app/AudioListenerSetter.h"
#include "game/config/GameConfig.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace Nimbo;
using engine::Node;

namespace {

class AppAudioListenerSetter : public testsupport::EngineFixture {
protected:
    static float Angle(const glm::quat& a, const glm::quat& b) { return glm::angle(glm::inverse(a) * b); }
};

} // namespace

TEST_F(AppAudioListenerSetter, WaitsForTheConfiguration)
{
    Node* ears = Node::Create("Listener");
    ears->SetEulerAngles({10.f, 20.f, 30.f});
    // The constraint is handed to the setter before EndConstruction, so it is already in place
    // when construction finishes, after which the constraint must be disabled.
    engine.BeginConstruction();
    auto* constraint = ears->AddComponent<RotationConstraint>();
    constraint->SetSource(0, {nullptr, 0.5f});
    ears->AddComponent<AudioListenerSetter>()->m_constraint = constraint;
    engine.EndConstruction();
    EXPECT_FALSE(constraint->enabled());
    Step();
    EXPECT_FALSE(constraint->enabled());

    GameConfig config;
    config.Initialize();
    // Initialize enables the constraint at once, without a Step. The source keeps its weight of
    // 0.5, and the node's starting angles give way to the identity rotation.
    EXPECT_TRUE(constraint->enabled());
    EXPECT_TRUE(constraint->constraintActive);
    EXPECT_FLOAT_EQ(constraint->GetSource(0).weight, 0.5f);
    EXPECT_LT(Angle(ears->rotation(), glm::quat(1.f, 0.f, 0.f, 0.f)), 1e-4f);
}
