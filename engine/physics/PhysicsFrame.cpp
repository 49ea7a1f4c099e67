/*
 * Reports the frame to the current world on enable and disable; the collider count is zero while
 * no frame record is attached.
 */
#include "engine/physics/PhysicsFrame.h"

#include "engine/physics/World.h"

namespace engine::physics {

void PhysicsFrame::OnEnable()
{
    if (auto* w = detail::World::Current()) w->FrameEnabled(*this);
}

void PhysicsFrame::OnDisable()
{
    if (auto* w = detail::World::Current()) w->FrameDisabled(*this);
}

int PhysicsFrame::colliderCount() const { return m_frame ? static_cast<int>(m_frame->actors.size()) : 0; }

} // namespace engine::physics
