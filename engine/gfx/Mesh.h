#pragma once
// Mesh: triangle data on the CPU (positions, normals, vertex colours, uvs,
// 32-bit indices) with blend shapes. The renderer copies a mesh into its
// batches when it first sees it and again whenever version() changes, so
// edit the arrays, then call MarkChanged().
// Blend shapes are evaluated on the GPU per object; the first one is drawn
// (that is all the game's models use), all of them can be evaluated on CPU.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::gfx {

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaPositions; // one per vertex
};

struct Bounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty: RecalculateNormals() is run on first use
    std::vector<glm::vec4> colors;   // empty: white
    std::vector<glm::vec2> uvs;      // empty: zero
    std::vector<uint32_t> indices;   // triangles
    std::vector<BlendShape> blendShapes;

    static std::shared_ptr<Mesh> Create(std::string name = {});

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Area-weighted vertex normals over shared vertices.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return m_bounds; }

    // Returns the index of the new shape; deltas must have one entry per vertex.
    int AddBlendShape(std::string shapeName, std::vector<glm::vec3> deltaPositions);
    int GetBlendShapeIndex(std::string_view shapeName) const;
    std::vector<glm::vec3> EvaluatePositions(std::span<const float> weights) const;

    // Normals averaged over vertices at the same position: an inverted hull
    // pushed along them stays closed on hard-edged models.
    const std::vector<glm::vec3>& smoothNormals() const;

    // Validates the data (indices in range, attribute sizes) and bumps the version.
    bool MarkChanged();
    uint64_t version() const { return m_version; }
    // Counts every version change of every mesh (any thread): while it stands
    // still, no mesh needs its version read.
    static uint64_t edits();

private:
    void Bump();
    Bounds m_bounds;
    uint64_t m_version = 1;
    mutable uint64_t m_smoothVersion = 0;
    mutable std::vector<glm::vec3> m_smoothNormals;
};

} // namespace engine::gfx
