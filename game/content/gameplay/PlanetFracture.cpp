/*
 * Cuts a planet design into convex fragments and keeps the result for the rest of the run. For
 * each shell, jittered points on a sphere become Voronoi cells, and each cell is stretched between
 * the shell's inner and outer radius into a hull with its own mesh. Cutting runs as deferred work
 * that reads only its own copy of the design. PrefetchFracture starts it, and Fracture waits for
 * it and registers the collider hulls once. The table of cuts has no lock, so both functions
 * belong on one thread.
 */
#include "game/content/gameplay/PlanetFracture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "engine/core/Deferred.h"
#include "engine/platform/StartupTimeline.h"
#include "engine/gfx/Mesh.h"
#include "engine/physics/ConvexHull.h"
#include "game/content/gameplay/Look.h"

namespace Nimbo::Content {

namespace {
using engine::physics::ConvexHull;

// Spreads the points along a golden-angle spiral with evenly spaced heights: four points get y of
// 0.75, 0.25, -0.25 and -0.75. That gives cells of similar area, and the jitter hides the spiral
// pattern.
std::vector<glm::vec3> SpherePoints(int count, Look::Rng& rng)
{
    std::vector<glm::vec3> pts;
    pts.reserve(static_cast<size_t>(count));
    const float golden = 3.14159265f * (3.f - std::sqrt(5.f));
    // Shrinks with the spacing between points, so the disorder looks alike at any count: 100
    // points move by up to 0.035 per axis, about a tenth of their spacing.
    const float jitter = 0.35f / std::sqrt(static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        const float y = 1.f - 2.f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float r = std::sqrt(std::max(0.f, 1.f - y * y));
        const float phi = golden * static_cast<float>(i);
        glm::vec3 p(std::cos(phi) * r, y, std::sin(phi) * r);
        p += glm::vec3(rng.Float(-jitter, jitter), rng.Float(-jitter, jitter), rng.Float(-jitter, jitter));
        pts.push_back(glm::normalize(p));
    }
    return pts;
}

// The Voronoi cell of every seed on the unit sphere: its corners in order.
struct Cell {
    glm::vec3 seed;
    std::vector<glm::vec3> corners;
};

// The convex hull of points on a sphere is their Delaunay triangulation, and each face normal
// points at the centre of the circle through its corners, which is a Voronoi corner. A cell's
// corners are thus the normals of the faces around its seed. If no hull can be built the list is
// empty and the shell gets no fragments.
std::vector<Cell> VoronoiCells(const std::vector<glm::vec3>& seeds)
{
    std::vector<Cell> cells;
    auto hull = ConvexHull::Build(seeds);
    if (!hull) return cells;
    std::vector<std::vector<int>> around(hull->vertices.size());
    for (size_t f = 0; f < hull->faces.size(); ++f)
        for (int v : hull->faces[f].loop) around[static_cast<size_t>(v)].push_back(static_cast<int>(f));
    for (size_t v = 0; v < hull->vertices.size(); ++v) {
        const glm::vec3 s = glm::normalize(hull->vertices[v]);
        // A seed near the y axis would make the cross product vanish, so x becomes the reference
        // there.
        const glm::vec3 ref = std::abs(s.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 e1 = glm::normalize(glm::cross(ref, s));
        const glm::vec3 e2 = glm::cross(s, e1);
        std::vector<std::pair<float, glm::vec3>> corners;
        for (int f : around[v]) {
            const glm::vec3 c = hull->faces[static_cast<size_t>(f)].normal;
            corners.emplace_back(std::atan2(glm::dot(c, e2), glm::dot(c, e1)), c);
        }
        if (corners.size() < 3) continue;
        std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Cell cell{s, {}};
        for (const auto& [angle, c] : corners) cell.corners.push_back(c);
        cells.push_back(std::move(cell));
    }
    return cells;
}

// Corners are repeated for each face so that every face keeps its own flat normal and colour.
// Positions are stored relative to the centroid, so the fragment's node must be placed there.
std::shared_ptr<engine::gfx::Mesh> HullMesh(const ConvexHull& hull, const glm::vec3& centroid, const glm::vec3& outward,
                                            const glm::vec4& top, const glm::vec4& side)
{
    auto mesh = engine::gfx::Mesh::Create("Fragment");
    for (const auto& face : hull.faces) {
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        // Side walls face nearly at right angles to outward and the bottom faces inwards, so only
        // faces within about 57 degrees of outward get the surface colour.
        const bool isTop = glm::dot(face.normal, outward) > 0.55f;
        const glm::vec4 colour = isTop ? top : side;
        for (int v : face.loop) {
            mesh->positions.push_back(hull.vertices[static_cast<size_t>(v)] - centroid);
            mesh->normals.push_back(face.normal);
            mesh->colors.push_back(colour);
        }
        // A fan is enough because hull faces are convex: a four-cornered face gives 0,1,2 and
        // 0,2,3.
        for (uint32_t k = 1; k + 1 < face.loop.size(); ++k) {
            mesh->indices.push_back(base);
            mesh->indices.push_back(base + k);
            mesh->indices.push_back(base + k + 1);
        }
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

std::vector<Fragment> Cut(const PlanetDesign& design)
{
    std::vector<Fragment> out;
    // One generator serves all shells in turn, so the same seed gives the same pieces, while
    // changing an outer shell's count also changes the shells below it.
    Look::Rng rng(design.seed);
    auto shape = [&](const glm::vec3& d) { return design.shape ? design.shape(d) : 1.f; };
    for (size_t li = 0; li < design.layers.size(); ++li) {
        const PlanetDesign::Layer& layer = design.layers[li];
        const std::vector<Cell> cells = VoronoiCells(SpherePoints(layer.fragments, rng));
        for (size_t ci = 0; ci < cells.size(); ++ci) {
            const Cell& cell = cells[ci];
            const float crust = li == 0 && design.crust ? design.crust(cell.seed, static_cast<uint32_t>(ci)) : 0.f;
            std::vector<glm::vec3> pts;
            for (const glm::vec3& c : cell.corners) {
                // The factor depends only on the corner's direction, so neighbouring cells and
                // touching shells compute the same point and leave no gap. Crust raises the outer
                // end alone: 0.5 with 0.025 of crust and a factor of 1 gives 0.525.
                const float s = shape(c);
                pts.push_back(c * (layer.inner * s));
                pts.push_back(c * ((layer.outer + crust) * s));
            }
            // A slight dome over the top face catches the light.
            pts.push_back(cell.seed * ((layer.outer + crust) * shape(cell.seed) * 1.012f));
            auto hull = ConvexHull::Build(pts);
            if (!hull) continue;
            glm::vec3 centroid(0.f);
            for (const glm::vec3& v : hull->vertices) centroid += v;
            centroid /= static_cast<float>(hull->vertices.size());
            // One factor for top and sides keeps a piece looking like one block; a jitter of 0.08
            // gives 0.92 to 1.08.
            const float j = 1.f + rng.Float(-design.colourJitter, design.colourJitter);
            glm::vec4 top = layer.surface;
            if (li == 0 && design.paint) top = design.paint(cell.seed, top);
            top = Look::Scale(top, j);
            const glm::vec4 side = Look::Scale(layer.rock, j);
            auto mesh = HullMesh(*hull, centroid, cell.seed, top, side);
            // The renderer reads its smooth normals the frame the planet first grows: worked out here, on the worker.
            mesh->smoothNormals();
            // Its collider's hull is built now too: colliders of the same mesh share it.
            auto shape = ConvexHull::Build(mesh->positions);
            out.push_back({std::move(mesh), std::move(shape), centroid, static_cast<int>(li)});
        }
    }
    return out;
}

struct Cutting {
    engine::Deferred<std::vector<Fragment>> work;
    bool hullsShared = false;
};

std::map<std::string, Cutting>& Cuttings()
{
    // Keyed by design name, so two designs with the same name would share the first one's cut. Map
    // entries stay in place as others are added, which keeps the references returned by Fracture
    // valid.
    static std::map<std::string, Cutting> cuttings;
    return cuttings;
}
} // namespace

void PrefetchFracture(const PlanetDesign& design)
{
    Cutting& c = Cuttings()[design.name];
    // The design is captured by value because the caller's may be gone before the work runs. Its
    // shape, crust and paint functions run there too, so they must not touch shared state.
    if (!c.work.valid()) c.work = engine::Deferred<std::vector<Fragment>>::Start([design] {
        std::vector<Fragment> cut = Cut(design);
        engine::platform::StartupTimeline::Mark("cut " + design.name);
        return cut;
    });
}

const std::vector<Fragment>& Fracture(const PlanetDesign& design)
{
    PrefetchFracture(design);
    Cutting& c = Cuttings()[design.name];
    const std::vector<Fragment>& fragments = c.work.Get();
    // Done once per design and before the fragments are handed out, so the hulls are registered by
    // the time a caller can build colliders from these meshes.
    if (!c.hullsShared) {
        for (const Fragment& f : fragments) ConvexHull::Remember(f.mesh, f.hull);
        c.hullsShared = true;
    }
    return fragments;
}

} // namespace Nimbo::Content
