#pragma once
// A physics material: how a collider rubs and bounces. Shared between
// colliders; a collider without one uses the defaults below.

#include <string>

namespace engine::physics {

struct PhysicsMaterial {
    std::string name;
    float friction = 0.6f;   // Coulomb coefficient, 0 = ice
    float bounciness = 0.f;  // restitution, 0 = no bounce, 1 = elastic
};

} // namespace engine::physics
