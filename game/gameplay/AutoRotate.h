#pragma once
// The rotator: spins its node by a speed in degrees per second per axis.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Nimbo {

class AutoRotate final : public engine::Component {
public:
    glm::vec3 m_rotationSpeed{0.f};
    bool m_useLocalSpace = false;
    // Real time, so the tap speed-up leaves the spin alone.
    bool m_ignoreGameSpeed = true;

    void Update() override;
};

} // namespace Nimbo
