#pragma once
// A convex hull of points: its corners and its faces, each an outward plane
// with its corner loop (counter-clockwise seen from outside). Colliders use
// it, and so can content that builds convex shapes.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::gfx {
class Mesh;
}

namespace engine::physics {

struct HullBounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
};

// A convex hull: its corners and its faces (outward planes with their corner loops).
struct ConvexHull {
    struct Face {
        glm::vec3 normal{0.f};
        float offset = 0.f; // dot(normal, x) = offset on the face
        std::vector<int> loop;
    };
    std::vector<glm::vec3> vertices;
    std::vector<Face> faces;
    HullBounds bounds;

    // Null when the points span no volume.
    static std::shared_ptr<const ConvexHull> Build(const std::vector<glm::vec3>& points);
    // The hull of a mesh's vertices, shared while the mesh and its version stay.
    static std::shared_ptr<const ConvexHull> OfMesh(const std::shared_ptr<gfx::Mesh>& mesh);
    // Takes `hull`, built elsewhere (a worker) from the mesh's vertices, as
    // what OfMesh answers for the mesh at its current version. Main thread only.
    static void Remember(const std::shared_ptr<gfx::Mesh>& mesh, std::shared_ptr<const ConvexHull> hull);
};

} // namespace engine::physics
