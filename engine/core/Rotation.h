#pragma once
// Rotation: turning a direction into an orientation.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The rotation whose forward (+z) is along forward and whose up is as close
// to up as forward allows (left-handed, like the nodes). When forward is
// parallel to up, +z then +x stands in for up; a zero forward gives identity.
glm::quat LookRotation(glm::vec3 forward, const glm::vec3& up = {0.f, 1.f, 0.f});

} // namespace engine
