#pragma once
// NodeTweens: tweens of a node's transform, each with the node as target, so
// TweenManager::Get().Kill(&node) (or KillTweens) stops them all.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/TweenHandle.h"

namespace engine {
class Node;
}

namespace engine::tween {

TweenHandle MoveTo(Node& node, const glm::vec3& position, float duration);
TweenHandle LocalMoveTo(Node& node, const glm::vec3& localPosition, float duration);
TweenHandle ScaleTo(Node& node, const glm::vec3& localScale, float duration);
TweenHandle ScaleTo(Node& node, float uniformScale, float duration);
// Shortest arc.
TweenHandle RotateTo(Node& node, const glm::quat& rotation, float duration);
TweenHandle LocalRotateTo(Node& node, const glm::quat& localRotation, float duration);
// Interpolates the Euler angles themselves, from the node's current ones:
// (0, 0, 0) -> (0, 720, 0) turns twice.
TweenHandle LocalRotateTo(Node& node, const glm::vec3& localEulerDegrees, float duration);
// Relative turn about the node's own axes, whole turns kept.
TweenHandle LocalRotateBy(Node& node, const glm::vec3& eulerDegrees, float duration);

// Punches and shakes work on local values and settle on the start value.
TweenHandle PunchPosition(Node& node, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle PunchScale(Node& node, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// punch in Euler degrees about the node's own axes.
TweenHandle PunchRotation(Node& node, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle ShakePosition(Node& node, const glm::vec3& strength, float duration, int vibrato = 10);
TweenHandle ShakeRotation(Node& node, const glm::vec3& strengthDegrees, float duration, int vibrato = 10);

// Kills every tween whose target is the node; returns how many.
int KillTweens(Node& node, bool complete = false);

} // namespace engine::tween
