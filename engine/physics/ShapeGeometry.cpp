/*
 * Answers ray, nearest-point and sphere-overlap questions for boxes, spheres and convex hulls, and
 * builds and caches the hulls. A ray is a start plus its full displacement, so hit parameters run
 * from 0 to 1 and delta need not have unit length. The hull tests rely on what Build sets up: unit
 * outward normals, matching plane offsets and counter-clockwise loops. OfMesh looks in a shared
 * cache before building, and Remember fills the same cache; it has no lock, so its users must stay
 * on one thread.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <LinearMath/btConvexHullComputer.h>
#include <glm/geometric.hpp>

#include "engine/gfx/Mesh.h"

namespace engine::physics {
namespace {
glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b)
{
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length would divide by zero below, and either end is the answer.
    if (len2 <= 0.f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

float Distance2(const glm::vec3& a, const glm::vec3& b)
{
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// Returns p itself when no face plane has it in front. Otherwise each face that p is in front of
// offers one candidate: the foot of the perpendicular if it falls within the loop, or else the
// nearest point on the loop's edges. The closest candidate wins.
glm::vec3 HullClosest(const ConvexHull& hull, const glm::vec3& p)
{
    bool inside = true;
    for (const auto& f : hull.faces)
        if (glm::dot(f.normal, p) - f.offset > 0.f) {
            inside = false;
            break;
        }
    if (inside) return p;
    glm::vec3 best = p;
    float bestD2 = std::numeric_limits<float>::infinity();
    for (const auto& f : hull.faces) {
        const float dist = glm::dot(f.normal, p) - f.offset;
        if (dist <= 0.f) continue; // the nearest point lies on a face that faces p
        const glm::vec3 q = p - f.normal * dist;
        bool inFace = true;
        const size_t n = f.loop.size();
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3& a = hull.vertices[static_cast<size_t>(f.loop[i])];
            const glm::vec3& b = hull.vertices[static_cast<size_t>(f.loop[(i + 1) % n])];
            // For a counter-clockwise loop, cross(normal, edge) points into the face: normal +z
            // and an edge along +x give +y. A negative dot product therefore puts q beyond this
            // edge.
            if (glm::dot(q - a, glm::cross(f.normal, b - a)) < 0.f) {
                inFace = false;
                break;
            }
        }
        if (inFace) {
            const float d2 = dist * dist;
            if (d2 < bestD2) {
                bestD2 = d2;
                best = q;
            }
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3 c = ClosestOnSegment(p, hull.vertices[static_cast<size_t>(f.loop[i])],
                                                 hull.vertices[static_cast<size_t>(f.loop[(i + 1) % n])]);
            const float d2 = Distance2(c, p);
            if (d2 < bestD2) {
                bestD2 = d2;
                best = c;
            }
        }
    }
    return best;
}

// Clips the ray against every face plane. Planes it moves against push the entry later, planes it
// moves out through pull the exit earlier, and a hit needs an entry between 0 and 1 that is not
// after the exit. A start that is in front of no plane is not a hit. The outputs are written only
// on a hit.
bool HullRaycast(const ConvexHull& hull, const glm::vec3& from, const glm::vec3& delta, float& t, glm::vec3& normal)
{
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    bool startsOutside = false;
    glm::vec3 enterNormal{0.f};
    for (const auto& f : hull.faces) {
        const float dist = glm::dot(f.normal, from) - f.offset;
        const float denom = glm::dot(f.normal, delta);
        startsOutside = startsOutside || dist > 0.f;
        // A ray parallel to the plane never crosses it: in front of it the whole ray misses, and
        // behind it the plane sets no limit.
        if (denom == 0.f) {
            if (dist > 0.f) return false;
            continue;
        }
        // Where the ray meets the plane, as a fraction of delta: a distance of 2 with a denom of
        // -4 gives 0.5.
        const float s = -dist / denom;
        if (denom < 0.f) {
            if (s > enter) {
                enter = s;
                enterNormal = f.normal;
            }
        } else {
            exit = std::min(exit, s);
        }
    }
    if (!startsOutside || enter > exit || enter < 0.f || enter > 1.f) return false;
    t = enter;
    normal = enterNormal;
    return true;
}

bool BoxRaycast(const glm::vec3& mn, const glm::vec3& mx, const glm::vec3& from, const glm::vec3& delta, float& t,
                glm::vec3& normal)
{
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    // Stays -1 when delta is zero on all axes, which ends as a miss.
    int axis = -1;
    float sign = 0.f;
    for (int i = 0; i < 3; ++i) {
        // With no movement on this axis the divisions below would be by zero; the start must
        // already lie between the two sides.
        if (delta[i] == 0.f) {
            if (from[i] < mn[i] || from[i] > mx[i]) return false;
            continue;
        }
        // Crossings of the min and max sides. Moving up the axis enters through min with normal
        // -1; a swap means entry through max with normal +1. For sides 0 and 1, a start at 3 and a
        // delta of -4, the crossings are 0.75 and 0.5, so they swap and the ray enters at 0.5.
        float t0 = (mn[i] - from[i]) / delta[i];
        float t1 = (mx[i] - from[i]) / delta[i];
        float s = -1.f;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.f;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        exit = std::min(exit, t1);
    }
    // A start inside the box enters behind it: no hit.
    if (axis < 0 || enter > exit || enter < 0.f || enter > 1.f) return false;
    t = enter;
    normal = glm::vec3(0.f);
    normal[axis] = sign;
    return true;
}

// Solves for the smaller root of the ray and sphere equation, with b as half the usual linear
// term. For a unit sphere at the origin, a start at (3, 0, 0) and delta (-4, 0, 0), cterm is 8, a
// is 16, b is -12 and disc is 16, so s = (12 - 4) / 16 = 0.5 and the hit is at (1, 0, 0).
bool SphereRaycast(const glm::vec3& c, float r, const glm::vec3& from, const glm::vec3& delta, float& t,
                   glm::vec3& normal)
{
    const glm::vec3 m = from - c;
    const float cterm = glm::dot(m, m) - r * r;
    if (cterm <= 0.f) return false; // starts inside
    const float a = glm::dot(delta, delta);
    if (a <= 0.f) return false;
    const float b = glm::dot(m, delta);
    // The start is known to be outside here, so a ray not heading towards the centre cannot hit.
    if (b >= 0.f) return false;
    const float disc = b * b - a * cterm;
    if (disc < 0.f) return false;
    const float s = (-b - std::sqrt(disc)) / a;
    if (s < 0.f || s > 1.f) return false;
    t = s;
    normal = glm::normalize(from + delta * s - c);
    return true;
}
} // namespace

std::shared_ptr<const ConvexHull> ConvexHull::Build(const std::vector<glm::vec3>& points)
{
    if (points.size() < 4) return nullptr;
    btConvexHullComputer hc;
    // Reads the points in place, one glm::vec3 apart. The two zeros leave the hull unshrunk.
    hc.compute(&points[0].x, static_cast<int>(sizeof(glm::vec3)), static_cast<int>(points.size()), 0.f, 0.f);
    if (hc.vertices.size() < 4 || hc.faces.size() < 4) return nullptr;
    auto hull = std::make_shared<ConvexHull>();
    glm::vec3 centroid{0.f};
    // The bounds start inverted, so the first corner sets both ends.
    hull->bounds.min = glm::vec3(std::numeric_limits<float>::infinity());
    hull->bounds.max = -hull->bounds.min;
    for (int i = 0; i < hc.vertices.size(); ++i) {
        const btVector3& v = hc.vertices[i];
        const glm::vec3 p(v.x(), v.y(), v.z());
        hull->vertices.push_back(p);
        centroid += p;
        hull->bounds.min = glm::min(hull->bounds.min, p);
        hull->bounds.max = glm::max(hull->bounds.max, p);
    }
    centroid /= static_cast<float>(hull->vertices.size());
    for (int i = 0; i < hc.faces.size(); ++i) {
        Face face;
        const btConvexHullComputer::Edge* start = &hc.edges[hc.faces[i]];
        const btConvexHullComputer::Edge* e = start;
        // The size check ends a walk that never comes back to its start, after at most one index
        // more than there are corners.
        do {
            face.loop.push_back(e->getTargetVertex());
            e = e->getNextEdgeOfFace();
        } while (e != start && face.loop.size() <= static_cast<size_t>(hc.vertices.size()));
        // Newell's normal follows the loop's winding; make it point outwards.
        glm::vec3 n{0.f};
        glm::vec3 mid{0.f};
        for (size_t k = 0; k < face.loop.size(); ++k) {
            const glm::vec3& a = hull->vertices[static_cast<size_t>(face.loop[k])];
            const glm::vec3& b = hull->vertices[static_cast<size_t>(face.loop[(k + 1) % face.loop.size()])];
            n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
            mid += a;
        }
        const float len = glm::length(n);
        // A face without area has no direction to normalise, so it is dropped before the division.
        if (face.loop.size() < 3 || len <= 0.f) continue;
        n /= len;
        mid /= static_cast<float>(face.loop.size());
        // The centroid lies within the hull, so an outward normal points away from it. The loop is
        // reversed along with the normal, because the edge test in HullClosest needs the two to
        // agree.
        if (glm::dot(n, mid - centroid) < 0.f) {
            n = -n;
            std::reverse(face.loop.begin(), face.loop.end());
        }
        face.normal = n;
        // Taken at the mean of the corners, so if rounding leaves them slightly out of one plane,
        // the face plane runs through their middle.
        face.offset = glm::dot(n, mid);
        hull->faces.push_back(std::move(face));
    }
    // Dropped faces can bring the count down again, and fewer than four planes cannot enclose a
    // volume.
    if (hull->faces.size() < 4) return nullptr;
    return hull;
}

namespace {
// The weak pointer lets a mesh be freed while its hull is still cached.
struct HullEntry {
    std::weak_ptr<gfx::Mesh> mesh;
    uint64_t version = 0;
    std::shared_ptr<const ConvexHull> hull;
};

class HullCache {
public:
    std::shared_ptr<const ConvexHull> Find(const gfx::Mesh& mesh) const
    {
        auto it = m_entries.find(&mesh);
        // The address alone is not enough, since a new mesh can be allocated where a freed one
        // was. The weak pointer must still lead to this very mesh, and the version must match the
        // one stored.
        if (it != m_entries.end() && it->second.mesh.lock().get() == &mesh && it->second.version == mesh.version())
            return it->second.hull;
        return nullptr;
    }
    void Put(const std::shared_ptr<gfx::Mesh>& mesh, std::shared_ptr<const ConvexHull> hull)
    {
        // Entries of meshes that are gone are swept now and then; the threshold
        // grows with the live ones, so the sweeps stay rare.
        if (m_entries.size() >= m_sweepAt) {
            std::erase_if(m_entries, [](const auto& kv) { return kv.second.mesh.expired(); });
            // Twice the entries left, but at least 4096: 3000 left sets the next sweep at 6000,
            // while 1000 left keeps it at 4096.
            m_sweepAt = std::max<size_t>(4096, 2 * m_entries.size());
        }
        // The version is read now, not when the hull was built, so a hull handed to Remember must
        // come from the mesh's present vertices. An earlier entry for the same address is
        // replaced.
        m_entries[mesh.get()] = HullEntry{mesh, mesh->version(), std::move(hull)};
    }

private:
    std::unordered_map<const gfx::Mesh*, HullEntry> m_entries;
    size_t m_sweepAt = 4096;
};

HullCache& Hulls()
{
    static HullCache cache;
    return cache;
}
} // namespace

std::shared_ptr<const ConvexHull> ConvexHull::OfMesh(const std::shared_ptr<gfx::Mesh>& mesh)
{
    if (!mesh) return nullptr;
    if (auto hull = Hulls().Find(*mesh)) return hull;
    auto hull = Build(mesh->positions);
    Hulls().Put(mesh, hull);
    return hull;
}

void ConvexHull::Remember(const std::shared_ptr<gfx::Mesh>& mesh, std::shared_ptr<const ConvexHull> hull)
{
    if (mesh) Hulls().Put(mesh, std::move(hull));
}

namespace detail {

Aabb ShapeGeometry::Bounds() const
{
    switch (kind) {
    case Kind::Box: return {center - halfExtents, center + halfExtents};
    case Kind::Sphere: return {center - glm::vec3(radius), center + glm::vec3(radius)};
    case Kind::Hull: return hull ? hull->bounds : Aabb{};
    }
    return {};
}

bool ShapeGeometry::Raycast(const glm::vec3& from, const glm::vec3& delta, float& t, glm::vec3& normal) const
{
    switch (kind) {
    case Kind::Box: return BoxRaycast(center - halfExtents, center + halfExtents, from, delta, t, normal);
    case Kind::Sphere: return SphereRaycast(center, radius, from, delta, t, normal);
    case Kind::Hull: return hull && HullRaycast(*hull, from, delta, t, normal);
    }
    return false;
}

// Returns p itself when it lies within the shape, but also when a hull shape has no hull, so an
// unchanged point alone does not prove it is inside.
glm::vec3 ShapeGeometry::ClosestPoint(const glm::vec3& p) const
{
    switch (kind) {
    case Kind::Box: return glm::clamp(p, center - halfExtents, center + halfExtents);
    case Kind::Sphere: {
        const glm::vec3 d = p - center;
        const float len = glm::length(d);
        // Scales the offset back to the surface: with radius 2 and a distance of 8 it is
        // multiplied by 0.25. A point at the centre takes the first branch, which keeps a zero
        // length out of the division.
        return len <= radius ? p : center + d * (radius / len);
    }
    case Kind::Hull: return hull ? HullClosest(*hull, p) : p;
    }
    return p;
}

// Touching counts as overlapping in each case. Squared distances are compared where possible to
// avoid square roots.
bool ShapeGeometry::OverlapsSphere(const glm::vec3& c, float r) const
{
    if (kind == Kind::Sphere) return Distance2(c, center) <= (r + radius) * (r + radius);
    if (kind == Kind::Box) return Distance2(ClosestPoint(c), c) <= r * r;
    if (!hull) return false;
    // Cheap answers first: a corner inside the sphere, or a face plane that
    // keeps the sphere out; the exact nearest point only for the rest.
    const float r2 = r * r;
    for (const glm::vec3& v : hull->vertices)
        if (Distance2(v, c) <= r2) return true;
    // The normals have unit length, so the plane value is a true distance and can be compared with
    // r directly. The hull lies behind each of its planes, so one plane farther than r from the
    // centre settles it.
    for (const auto& f : hull->faces)
        if (glm::dot(f.normal, c) - f.offset > r) return false;
    return Distance2(HullClosest(*hull, c), c) <= r2;
}

} // namespace detail
} // namespace engine::physics
