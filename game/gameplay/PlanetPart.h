#pragma once
// One fragment of a planet: its body, convex collider, renderer and life.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine::gfx {
class MeshRenderer;
}
namespace engine::physics {
class MeshCollider;
class Rigidbody;
} // namespace engine::physics

namespace Nimbo {

class GameAssets;

class PlanetPart final : public engine::Component {
public:
    bool isCibled = false;
    engine::physics::Rigidbody* rb = nullptr;
    engine::physics::MeshCollider* meshCollider = nullptr;
    engine::gfx::MeshRenderer* meshRenderer = nullptr;
    int m_lifePoint = 0;
    // Where the fragment sits in its planet's rotator, which it never leaves
    // while attached: target choice compares against it.
    glm::vec3 localPositionInPlanet{0.f};
    // Its place among the planet's fragments, the same in every build of that planet.
    std::int32_t indexInPlanet = -1;

    void SetupPlanetPart(const GameAssets* assets);
    // Subtracts and tells whether the fragment has no life left.
    bool TakeDamages(int damagesAmount);
    // The fragment leaves the planet: exploding layer, gravity on, dynamic.
    void Detach();
    bool detached() const { return m_detached; }
    // Counts every detachment, so a planet rescans its fragments only after one.
    static uint64_t detachments() { return s_detachments; }
    // The outward push of a knocked-off fragment: 3 x its offset from the centre.
    void PushAwayFrom(const glm::vec3& planetCenter);

    // (index + 1)^1.7 in single precision, rounded half to even.
    static int LifePointsForPlanet(int planetIndex);

    void Start() override;

private:
    bool m_detached = false;
    // Only ever compared for change: nothing to reset between runs.
    inline static uint64_t s_detachments = 0;
};

} // namespace Nimbo
