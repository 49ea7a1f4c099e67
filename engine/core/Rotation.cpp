/*
 * Builds right, up and forward axes by cross products and turns them into a quaternion.
 */
#include "engine/core/Rotation.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

glm::quat LookRotation(glm::vec3 forward, const glm::vec3& up)
{
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    forward = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, forward);
    // For forward and up both +y, this gives right = -x and so an up of +z.
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0.f, 0.f, 1.f), forward);
    if (glm::dot(right, right) < 1e-12f) right = glm::vec3(1.f, 0.f, 0.f);
    right = glm::normalize(right);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

} // namespace engine
