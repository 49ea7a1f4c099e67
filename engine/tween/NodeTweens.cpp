/*
 * Turns a node's transform properties into tweens by pairing a getter and a setter for one
 * property and passing the pair to the generic To, RotateBy, Punch or Shake. The value type the
 * getter returns decides how the tween interpolates, so picking an accessor also picks the motion.
 * The lambdas hold a raw Node pointer and the node's address becomes the tween's target, so the
 * node must outlive its tweens, or KillTweens must run before it goes away.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace engine::tween {
namespace {

// Accessors capture one pointer, so the manager stores them without allocating.
auto LocalPosition(Node* n)
{
    // Each lambda has its own type, so the pair's type has to be deduced; callers unpack it with a
    // structured binding.
    return std::pair([n] { return n->localPosition(); }, [n](const glm::vec3& v) { n->SetLocalPosition(v); });
}
auto Position(Node* n)
{
    return std::pair([n] { return n->position(); }, [n](const glm::vec3& v) { n->SetPosition(v); });
}
auto LocalScale(Node* n)
{
    return std::pair([n] { return n->localScale(); }, [n](const glm::vec3& v) { n->SetLocalScale(v); });
}
auto LocalRotation(Node* n)
{
    return std::pair([n] { return n->localRotation(); }, [n](const glm::quat& q) { n->SetLocalRotation(q); });
}
auto Rotation(Node* n)
{
    // Returning a quaternion makes To choose Slerp; the vec3 accessors make it choose Lerp.
    return std::pair([n] { return n->rotation(); }, [n](const glm::quat& q) { n->SetRotation(q); });
}
auto LocalEuler(Node* n)
{
    return std::pair([n] { return n->localEulerAngles(); }, [n](const glm::vec3& v) { n->SetLocalEulerAngles(v); });
}

} // namespace

TweenHandle MoveTo(Node& node, const glm::vec3& position, float duration)
{
    auto [get, set] = Position(&node);
    return To(get, set, position, duration).SetTarget(&node);
}

TweenHandle LocalMoveTo(Node& node, const glm::vec3& localPosition, float duration)
{
    auto [get, set] = LocalPosition(&node);
    return To(get, set, localPosition, duration).SetTarget(&node);
}

TweenHandle ScaleTo(Node& node, const glm::vec3& localScale, float duration)
{
    auto [get, set] = LocalScale(&node);
    return To(get, set, localScale, duration).SetTarget(&node);
}

TweenHandle ScaleTo(Node& node, float uniformScale, float duration)
{
    // Fills all three axes with the one value, so a node scaled (1, 2, 1) and sent to 3 ends at
    // (3, 3, 3), losing its proportions.
    return ScaleTo(node, glm::vec3(uniformScale), duration);
}

TweenHandle RotateTo(Node& node, const glm::quat& rotation, float duration)
{
    auto [get, set] = Rotation(&node);
    return To(get, set, rotation, duration).SetTarget(&node);
}

TweenHandle LocalRotateTo(Node& node, const glm::quat& localRotation, float duration)
{
    auto [get, set] = LocalRotation(&node);
    return To(get, set, localRotation, duration).SetTarget(&node);
}

TweenHandle LocalRotateTo(Node& node, const glm::vec3& localEulerDegrees, float duration)
{
    // Uses the Euler accessor so that the angles are interpolated as plain numbers: 350 to 10
    // degrees runs back through 340 degrees, where the quaternion overload would turn 20.
    auto [get, set] = LocalEuler(&node);
    return To(get, set, localEulerDegrees, duration).SetTarget(&node);
}

TweenHandle LocalRotateBy(Node& node, const glm::vec3& eulerDegrees, float duration)
{
    auto [get, set] = LocalRotation(&node);
    return RotateBy(get, set, eulerDegrees, duration).SetTarget(&node);
}

TweenHandle PunchPosition(Node& node, const glm::vec3& punch, float duration, int vibrato, float elasticity)
{
    auto [get, set] = LocalPosition(&node);
    return Punch(get, set, punch, duration, vibrato, elasticity).SetTarget(&node);
}

TweenHandle PunchScale(Node& node, const glm::vec3& punch, float duration, int vibrato, float elasticity)
{
    auto [get, set] = LocalScale(&node);
    return Punch(get, set, punch, duration, vibrato, elasticity).SetTarget(&node);
}

TweenHandle PunchRotation(Node& node, const glm::vec3& punch, float duration, int vibrato, float elasticity)
{
    auto [get, set] = LocalRotation(&node);
    // The getter yields a quaternion, so Punch takes its offset as Euler degrees and selects the
    // rotation motion.
    return Punch(get, set, punch, duration, vibrato, elasticity).SetTarget(&node);
}

TweenHandle ShakePosition(Node& node, const glm::vec3& strength, float duration, int vibrato)
{
    auto [get, set] = LocalPosition(&node);
    return Shake(get, set, strength, duration, vibrato).SetTarget(&node);
}

TweenHandle ShakeRotation(Node& node, const glm::vec3& strengthDegrees, float duration, int vibrato)
{
    auto [get, set] = LocalRotation(&node);
    return Shake(get, set, strengthDegrees, duration, vibrato).SetTarget(&node);
}

int KillTweens(Node& node, bool complete) { return TweenManager::Get().Kill(&node, complete); }

} // namespace engine::tween
