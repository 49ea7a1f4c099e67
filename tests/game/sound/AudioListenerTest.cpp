/*
 * Checks where the audio listener sits and how a rotation constraint turns its node. The manager
 * hangs its node under a target and clears the local offset; a static call switches the target,
 * and null returns to the default one. The constraint works on each step, so its tests change a
 * setting, step once and then measure the angle.
 */
#include "support/EngineFixture.h"

#include "game/common/RotationConstraint.h"
#include "game/sound/AudioListenerManager.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace Nimbo;
using engine::Node;

namespace {

class SoundAudioListener : public testsupport::EngineFixture {
protected:
    static bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }
    // The angle, in radians, of the turn that leads from a to b.
    static float Angle(const glm::quat& a, const glm::quat& b) { return glm::angle(glm::inverse(a) * b); }
};

} // namespace

TEST_F(SoundAudioListener, AudioListenerManagerPlacesTheListener)
{
    Node* rig = Node::Create("CameraRig");
    rig->SetPosition({0.f, 5.f, -10.f});
    // Construction is held open so the default target is set before the manager starts up and
    // looks for it.
    engine.BeginConstruction();
    Node* ears = Node::Create("Listener");
    // Starts off centre, so that the move onto the rig can be seen.
    ears->SetLocalPosition({3.f, 3.f, 3.f});
    ears->AddComponent<AudioListenerManager>()->m_defaultPositionTarget = rig;
    engine.EndConstruction();
    EXPECT_EQ(ears->parent(), rig);
    EXPECT_TRUE(Near(ears->position(), rig->position()));

    Node* planet = Node::Create("Planet");
    planet->SetPosition({1.f, 2.f, 3.f});
    planet->SetEulerAngles({0.f, 90.f, 0.f});
    AudioListenerManager::SetAudioListener(planet);
    EXPECT_EQ(ears->parent(), planet);
    EXPECT_TRUE(Near(ears->localPosition(), glm::vec3(0.f)));
    EXPECT_LT(Angle(ears->rotation(), planet->rotation()), 1e-3f);

    // The offset would be cleared if the same target were applied again.
    ears->SetLocalPosition({4.f, 4.f, 4.f});
    AudioListenerManager::SetAudioListener(planet); // same target: nothing moves
    EXPECT_TRUE(Near(ears->localPosition(), glm::vec3(4.f)));

    AudioListenerManager::SetAudioListener(nullptr);
    EXPECT_EQ(ears->parent(), rig);
    EXPECT_TRUE(Near(ears->localPosition(), glm::vec3(0.f)));

    Node* other = Node::Create("OtherListener");
    // There can be one manager at a time: the second removes its own node at once.
    other->AddComponent<AudioListenerManager>();
    EXPECT_FALSE(other->IsAlive());
}

TEST_F(SoundAudioListener, AudioListenerRotationConstraintCopiesItsSource)
{
    Node* source = Node::Create("Source");
    source->SetEulerAngles({0.f, 90.f, 0.f});
    Node* follower = Node::Create("Follower");
    auto* constraint = follower->AddComponent<RotationConstraint>();
    constraint->SetSource(0, {source, 1.f});
    Step();
    EXPECT_GT(Angle(follower->rotation(), source->rotation()), 1.f); // not active yet

    constraint->constraintActive = true;
    Step();
    EXPECT_LT(Angle(follower->rotation(), source->rotation()), 1e-3f);
    source->SetEulerAngles({0.f, -45.f, 0.f});
    Step();
    EXPECT_LT(Angle(follower->rotation(), source->rotation()), 1e-3f);

    // Half weight goes half way from no rotation to the source's -45 degrees, giving 22.5. The
    // blend does not start from the current rotation, which already matched the source and would
    // have stayed at 45.
    constraint->weight = 0.5f;
    Step();
    EXPECT_NEAR(glm::degrees(Angle(follower->rotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 22.5f, 0.1f);

    engine::Destroy(source);
    Step();
    Step(); // a destroyed source leaves the node where it is
    EXPECT_NEAR(glm::degrees(Angle(follower->rotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 22.5f, 0.1f);
}
