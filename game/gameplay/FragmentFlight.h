#pragma once
// The flight of a turret shot or a power onto the planet. The flyer moves in
// a straight line from where it starts to the closest point of its fragment,
// plus an optional swing along the way, turning to face where it goes; when
// its fragment falls off it picks the one closest to the aim point instead.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
namespace tween {
class AnimationCurve;
}
} // namespace engine

namespace Nimbo {

class Planet;
class PlanetPart;

struct FragmentFlight {
    engine::Node* flyer = nullptr;
    engine::Weak<Planet> planet;
    engine::Weak<PlanetPart> target;
    glm::vec3 aim{0.f};
    float duration = 0.f;
    bool realTime = false; // powers fly on the unscaled clock
    // Added at flight time t (0 to 1): side * swingX(t) along x, lift * swingY(t) along y.
    const engine::tween::AnimationCurve* swingX = nullptr;
    const engine::tween::AnimationCurve* swingY = nullptr;
    float side = 0.f;
    float lift = 0.f;
};

// Runs until the flight time is up or the planet is destroyed; `landed` turns
// false when no fragment was left to aim at, and the flyer is then still where it stopped.
engine::Routine FlyToFragment(FragmentFlight flight, bool& landed);

} // namespace Nimbo
