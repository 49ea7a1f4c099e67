#pragma once
// The physics layers gameplay asks for by name (content numbers them).

#include "engine/physics/Layers.h"

namespace Nimbo::GameplayLayers {

inline constexpr const char* kPlanetPart = "PlanetPart";
inline constexpr const char* kPlanetPartExploding = "PlanetPartExploding";

// Unnamed layers read as Default (0), never as an invalid number.
inline int Named(const char* name)
{
    const int layer = engine::physics::LayerMask::NameToLayer(name);
    return layer < 0 ? 0 : layer;
}
inline int PlanetPart() { return Named(kPlanetPart); }
inline int PlanetPartExploding() { return Named(kPlanetPartExploding); }

} // namespace Nimbo::GameplayLayers
