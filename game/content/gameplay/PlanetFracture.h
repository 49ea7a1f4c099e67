#pragma once
// Procedural fracture of a planet: nested shells cut into convex fragments
// along a spherical Voronoi diagram. Neighbouring fragments share their side
// faces exactly (they lie on planes through the centre), so the planet is
// whole until a piece flies off.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::gfx {
class Mesh;
}
namespace engine::physics {
struct ConvexHull;
}

namespace Nimbo::Content {

struct PlanetDesign {
    struct Layer {
        int fragments = 100;
        float inner = 0.3f; // radii in the planet's own units (its surface is at about 0.5)
        float outer = 0.5f;
        glm::vec4 surface{1.f};
        glm::vec4 rock{0.5f, 0.5f, 0.5f, 1.f};
    };
    std::string name;
    uint32_t seed = 1;
    std::vector<Layer> layers; // outermost first
    // Radius factor by direction, shared by every shell so they stay nested.
    std::function<float(const glm::vec3& direction)> shape;
    // Extra height of an outermost fragment (per cell, so crystals can stand out).
    std::function<float(const glm::vec3& cellDirection, uint32_t cellIndex)> crust;
    // Colour of an outermost fragment's top face.
    std::function<glm::vec4(const glm::vec3& cellDirection, const glm::vec4& surface)> paint;
    float colourJitter = 0.08f;
};

struct Fragment {
    std::shared_ptr<engine::gfx::Mesh> mesh; // around its own centroid
    std::shared_ptr<const engine::physics::ConvexHull> hull; // of the mesh, for its collider
    glm::vec3 position{0.f};                 // the centroid in the planet's space
    int layer = 0;
};

// Starts cutting the design on a start-up worker, unless that has begun.
void PrefetchFracture(const PlanetDesign& design);
// Cut once per design, with the hulls of its colliders, and shared by every
// planet made from it; waits for (or does) the cut begun by PrefetchFracture.
const std::vector<Fragment>& Fracture(const PlanetDesign& design);

} // namespace Nimbo::Content
