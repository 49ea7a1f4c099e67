/*
 * Builds boxes, spheres, cylinders and planes around the origin, with triangles wound so that
 * cross(b - a, c - a) points along the outward normal. Flat faces get their winding from Face
 * before AddQuad appends them, while spheres and cylinders are corrected in a final pass over the
 * indices. The builders supply one normal per vertex, so the closing MarkChanged keeps those and
 * only has to check the data and compute the bounds.
 */
#include "engine/gfx/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <utility>

namespace engine::gfx {

namespace {
// Each quad adds four vertices of its own, so adjoining faces share no normals and edges stay
// hard: a box has 24 vertices and 36 indices.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n)
{
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (glm::vec3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.uvs.insert(m.uvs.end(), {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Emits a quad whose front faces `n`, from its centre and two half axes.
void Face(Mesh& m, glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec3 n)
{
    glm::vec3 a = c - u - v, b = c - u + v, cc = c + u + v, d = c + u - v;
    // Swapping two opposite corners reverses the winding. For a box's +X side the cross product of
    // Z and Y points to -X, so the swap happens; for the -X side it already agrees.
    if (glm::dot(glm::cross(b - a, cc - a), n) < 0.f) std::swap(b, d);
    AddQuad(m, a, b, cc, d, n);
}
} // namespace

std::shared_ptr<Mesh> CreateBox(glm::vec3 size)
{
    auto m = Mesh::Create("Box");
    const glm::vec3 h = size * 0.5f;
    // Each vector serves twice: as the offset of a face's centre and as a half axis of the
    // neighbouring faces.
    const glm::vec3 X{h.x, 0, 0}, Y{0, h.y, 0}, Z{0, 0, h.z};
    Face(*m, X, Y, Z, {1, 0, 0});
    Face(*m, -X, Y, Z, {-1, 0, 0});
    Face(*m, Y, X, Z, {0, 1, 0});
    Face(*m, -Y, X, Z, {0, -1, 0});
    Face(*m, Z, X, Y, {0, 0, 1});
    Face(*m, -Z, X, Y, {0, 0, -1});
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> CreateCube(float size) { return CreateBox(glm::vec3(size)); }

std::shared_ptr<Mesh> CreateSphere(float radius, int subdivisions)
{
    auto m = Mesh::Create("Sphere");
    // The golden ratio, about 1.618. Points built from 0, 1 and this number are the twelve corners
    // of a regular icosahedron.
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = glm::normalize(p);
    std::vector<uint32_t> f = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6, 7, 1, 8,
                               3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
    // Each round turns one triangle into four, starting from 20. The limit of 5 rounds caps the
    // mesh at 20,480 triangles and 10,242 vertices.
    for (int s = 0; s < std::clamp(subdivisions, 0, 5); ++s) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            // Ordering the pair lets both triangles on an edge find the same midpoint, whichever
            // way they run along it, so no vertex is duplicated.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // Normalising lifts the midpoint from the flat edge onto the unit sphere; the radius
            // is applied only at the end.
            v.push_back(glm::normalize(v[a] + v[b]));
            auto idx = static_cast<uint32_t>(v.size() - 1);
            mid.emplace(key, idx);
            return idx;
        };
        std::vector<uint32_t> next;
        for (size_t i = 0; i < f.size(); i += 3) {
            uint32_t a = f[i], b = f[i + 1], c = f[i + 2];
            uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles, then the one in the middle.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        f = std::move(next);
    }
    for (const auto& p : v) {
        m->positions.push_back(p * radius);
        m->normals.push_back(p);
        // Longitude gives u and latitude gives v: a point on +x has u 0.5, and the top has v 0.
        m->uvs.push_back({0.5f + std::atan2(p.z, p.x) / 6.2831853f, 0.5f - std::asin(p.y) / 3.1415927f});
    }
    // Orient every triangle outwards.
    for (size_t i = 0; i < f.size(); i += 3) {
        const glm::vec3 a = v[f[i]], b = v[f[i + 1]], c = v[f[i + 2]];
        // Seen from the centre at the origin, the sum of the corners points outwards, so it can be
        // tested in place of a normal.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.f) std::swap(f[i + 1], f[i + 2]);
    }
    m->indices = std::move(f);
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> CreateCylinder(float radius, float height, int segments)
{
    auto m = Mesh::Create("Cylinder");
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // The last column repeats the first one's position so that u can end at 1 instead of returning
    // to 0: 8 segments give 9 columns and 18 vertices.
    for (int i = 0; i <= segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 n{std::cos(a), 0.f, std::sin(a)};
        m->positions.push_back(n * radius + glm::vec3(0, -h, 0));
        m->positions.push_back(n * radius + glm::vec3(0, h, 0));
        m->normals.push_back(n);
        m->normals.push_back(n);
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        m->uvs.push_back({u, 0.f});
        m->uvs.push_back({u, 1.f});
    }
    for (int i = 0; i < segments; ++i) {
        // Even numbers are bottom vertices and odd ones top, so b + 2 and b + 3 belong to the next
        // column.
        const auto b = static_cast<uint32_t>(i * 2);
        m->indices.insert(m->indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
    // The caps need their own rim vertices because their normals point along the axis, not
    // outwards like the side's.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? h : -h;
        const glm::vec3 n{0.f, cap ? 1.f : -1.f, 0.f};
        const auto center = static_cast<uint32_t>(m->positions.size());
        m->positions.push_back({0.f, y, 0.f});
        m->normals.push_back(n);
        m->uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
            m->positions.push_back({std::cos(a) * radius, y, std::sin(a) * radius});
            m->normals.push_back(n);
            m->uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i) {
            // The rim follows directly after the centre and also repeats its first point, so a + 1
            // exists for the last segment too.
            const uint32_t a = center + 1 + static_cast<uint32_t>(i), b = a + 1;
            m->indices.insert(m->indices.end(), {center, a, b});
        }
    }
    // Orient every triangle outwards from the axis / caps.
    for (size_t i = 0; i < m->indices.size(); i += 3) {
        const glm::vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]], c = m->positions[m->indices[i + 2]];
        const glm::vec3 n = m->normals[m->indices[i]] + m->normals[m->indices[i + 1]] + m->normals[m->indices[i + 2]];
        if (glm::dot(glm::cross(b - a, c - a), n) < 0.f) std::swap(m->indices[i + 1], m->indices[i + 2]);
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> CreatePlane(float width, float depth)
{
    auto m = Mesh::Create("Plane");
    // A single face looking up, with width along x and depth along z; there is no underside.
    Face(*m, {0, 0, 0}, {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f}, {0, 1, 0});
    m->MarkChanged();
    return m;
}

} // namespace engine::gfx
