/*
 * Checks a mesh's plain arrays and derives normals, bounds and blended positions from them.
 * Callers edit the arrays directly and then call MarkChanged, which validates, fills in missing
 * normals, refreshes the bounds and raises both the mesh's version and a process-wide edit count.
 * The smooth normals are cached against that version, so an edit without MarkChanged can leave
 * them stale.
 */
#include "engine/gfx/Mesh.h"

#include <glm/geometric.hpp>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <tuple>

#include "engine/core/Log.h"

namespace engine::gfx {

namespace {
std::atomic<uint64_t> g_meshEdits{0};
}

void Mesh::Bump()
{
    ++m_version;
    // The count rises after the version, with release order, so a thread that reads the new count
    // through edits() also sees the new version.
    g_meshEdits.fetch_add(1, std::memory_order_release);
}

uint64_t Mesh::edits() { return g_meshEdits.load(std::memory_order_acquire); }

std::shared_ptr<Mesh> Mesh::Create(std::string name)
{
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

void Mesh::RecalculateNormals()
{
    normals.assign(positions.size(), glm::vec3(0.f));
    // Leftover indices that do not make a full triangle are ignored, as are triangles pointing
    // past the vertices.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger
        // triangles weigh more. Perpendicular sides of 2 and 3 add a vector of length 6.
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // Vertices without a usable triangle get an upward normal instead of a division by nearly
        // zero.
        n = len > 1e-12f ? n / len : glm::vec3(0.f, 1.f, 0.f);
    }
}

void Mesh::RecalculateBounds()
{
    if (positions.empty()) {
        m_bounds = {};
        return;
    }
    // Starts from a real vertex, since starting from zero would stretch the box to the origin: x
    // values 5 and 7 must give 5 to 7.
    m_bounds.min = m_bounds.max = positions[0];
    for (const auto& p : positions) {
        m_bounds.min = glm::min(m_bounds.min, p);
        m_bounds.max = glm::max(m_bounds.max, p);
    }
}

int Mesh::AddBlendShape(std::string shapeName, std::vector<glm::vec3> deltaPositions)
{
    // Missing deltas become zero and surplus ones are cut off.
    deltaPositions.resize(positions.size(), glm::vec3(0.f));
    blendShapes.push_back({std::move(shapeName), std::move(deltaPositions)});
    Bump();
    return static_cast<int>(blendShapes.size()) - 1;
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const
{
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

std::vector<glm::vec3> Mesh::EvaluatePositions(std::span<const float> weights) const
{
    std::vector<glm::vec3> out = positions;
    // Shapes without a weight count as weight zero; surplus weights are ignored.
    for (size_t s = 0; s < blendShapes.size() && s < weights.size(); ++s) {
        const auto& d = blendShapes[s].deltaPositions;
        for (size_t i = 0; i < out.size() && i < d.size(); ++i) out[i] += d[i] * weights[s];
    }
    return out;
}

const std::vector<glm::vec3>& Mesh::smoothNormals() const
{
    if (m_smoothVersion == m_version && m_smoothNormals.size() == positions.size()) return m_smoothNormals;
    // Vertices at one position share the sum of their normals, added in vertex
    // order: sorting vertex numbers by (position, number) groups them without a
    // tree of nodes. The order is scratch kept per thread (meshes are built on workers).
    thread_local std::vector<uint32_t> order;
    const size_t n = positions.size();
    order.resize(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
    auto key = [&](uint32_t i) { return std::tie(positions[i].x, positions[i].y, positions[i].z); };
    // Only exactly equal positions form a group. The vertex number breaks ties, which fixes the
    // order of the additions and so their rounding.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b) || (!(key(b) < key(a)) && a < b); });
    const bool haveNormals = normals.size() == n;
    m_smoothNormals.resize(n);
    for (size_t first = 0; first < n;) {
        size_t last = first + 1;
        while (last < n && !(key(order[first]) < key(order[last]))) ++last;
        glm::vec3 sum(0.f);
        for (size_t k = first; k < last; ++k) sum += haveNormals ? normals[order[k]] : glm::vec3(0.f);
        const float len = glm::length(sum);
        // Normals that cancel out, or are absent, give a zero vector, so a hull is not pushed out
        // at that point.
        const glm::vec3 unit = len > 1e-12f ? sum / len : glm::vec3(0.f);
        for (size_t k = first; k < last; ++k) m_smoothNormals[order[k]] = unit;
        first = last;
    }
    m_smoothVersion = m_version;
    return m_smoothNormals;
}

bool Mesh::MarkChanged()
{
    // Bumped even when the check below fails, so that whoever follows the version also notices the
    // emptied index list.
    Bump();
    const size_t n = positions.size();
    bool ok = indices.size() % 3 == 0;
    for (uint32_t i : indices) ok = ok && i < n;
    ok = ok && (normals.empty() || normals.size() == n) && (colors.empty() || colors.size() == n) &&
         (uvs.empty() || uvs.size() == n);
    if (!ok) {
        Log::Error("Mesh " + name + " has inconsistent data and will not be drawn");
        indices.clear();
    }
    // Normals of the right size are kept as they are; after moving vertices, call
    // RecalculateNormals to refresh them.
    if (normals.size() != n) RecalculateNormals();
    RecalculateBounds();
    return ok;
}

} // namespace engine::gfx
