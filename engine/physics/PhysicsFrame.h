#pragma once
// PhysicsFrame: marks a node whose static and kinematic colliders below it
// never move relative to it (the fragments of a spinning planet). Those
// colliders are kept in the frame's own space, so moving, turning or scaling
// the frame costs nothing per collider; queries are carried into the frame
// instead. A body there that turns dynamic leaves the frame at once.
//
// Colliders in a frame answer queries (ray casts, overlaps, closest points)
// but take no part in contacts or trigger events.

#include "engine/core/Component.h"

namespace engine::physics {

namespace detail {
class World;
struct Frame;
} // namespace detail

class PhysicsFrame final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Colliders currently kept in the frame.
    int colliderCount() const;

private:
    friend class detail::World;
    detail::Frame* m_frame = nullptr;
};

} // namespace engine::physics
