/*
 * Steers one flyer across frames. Each pass reads the planet and the target again through their
 * weak handles, replaces a lost target, places the flyer by the share of time flown and then
 * yields until the next frame. The line runs from the fixed start to the fragment's current
 * closest point, so a moving fragment is followed. The caller's `landed` is written through a
 * reference and has to outlive the routine.
 */
#include "game/gameplay/FragmentFlight.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/AnimationCurve.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"

namespace Nimbo {

engine::Routine FlyToFragment(FragmentFlight flight, bool& landed)
{
    // Set up front, so a flight of zero duration, which skips the loop and its division, still
    // counts as landed.
    landed = true;
    engine::Node* flyer = flight.flyer;
    const glm::vec3 start = flyer->position();
    float elapsed = 0.f;
    while (elapsed < flight.duration && flight.planet.get() && !flight.planet.get()->isDestroyed) {
        PlanetPart* part = flight.target.get();
        // A body with gravity on has broken off and is no longer a target.
        if (!part || !part->rb || part->rb->useGravity()) {
            engine::Node* next = flight.planet.get()->GetClosestFragmentPosition(flight.aim);
            if (!next) {
                landed = false;
                co_return;
            }
            part = next->GetComponent<PlanetPart>();
            flight.target.reset(part);
        }
        const glm::vec3 previous = flyer->position();
        const glm::vec3 p = part->meshCollider ? part->meshCollider->ClosestPoint(previous) : part->node()->position();
        const float t = elapsed / flight.duration;
        glm::vec3 position = start + std::clamp(t, 0.f, 1.f) * (p - start);
        if (flight.swingX) position.x += flight.side * flight.swingX->Evaluate(t);
        if (flight.swingY) position.y += flight.lift * flight.swingY->Evaluate(t);
        flyer->SetPosition(position);
        const glm::vec3 travel = position - previous;
        const float dt = flight.realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        // A step of almost no length gives no direction to face.
        if (glm::dot(travel, travel) > 1e-12f)
            flyer->SetRotation(glm::slerp(flyer->rotation(), engine::LookRotation(travel), std::clamp(dt * 8.f, 0.f, 1.f)));
        elapsed += dt;
        co_await engine::NextFrame();
    }
}

} // namespace Nimbo
