#include "game/gameplay/AutoRotate.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Nimbo {

void AutoRotate::Update()
{
    // A still rotator leaves the transforms below it untouched.
    if (m_rotationSpeed == glm::vec3(0.f)) return;
    const float dt = m_ignoreGameSpeed ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    node()->Rotate(m_rotationSpeed * dt, m_useLocalSpace ? engine::Space::Self : engine::Space::World);
}

} // namespace Nimbo
