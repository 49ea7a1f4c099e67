#pragma once
// VertexHelper: the mesh a graphic builds in its local rectangle space.
// Vertices carry the full UI vertex (two UV channels, normal, tangent) so
// graphics can pack shader parameters as the UI shader expects them.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine::ui {

struct UIVertex {
    glm::vec3 position{0.f};
    glm::u8vec4 color{255};
    glm::vec4 uv0{0.f};
    glm::vec4 uv1{0.f};
    glm::vec3 normal{0.f};
    glm::vec4 tangent{0.f};
    bool operator==(const UIVertex&) const = default;
};

// Each channel clamped to 0..1, times 255, rounded half to even.
glm::u8vec4 ToColor32(const glm::vec4& c);
glm::vec4 FromColor32(const glm::u8vec4& c);

class VertexHelper {
public:
    void Clear()
    {
        m_vertices.clear();
        m_indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }
    void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
    void AddVert(const glm::vec3& position, const glm::u8vec4& color, const glm::vec4& uv0,
                 const glm::vec4& uv1 = glm::vec4(0.f), const glm::vec3& normal = glm::vec3(0.f),
                 const glm::vec4& tangent = glm::vec4(0.f))
    {
        m_vertices.push_back({position, color, uv0, uv1, normal, tangent});
    }
    void AddTriangle(int a, int b, int c)
    {
        m_indices.push_back(static_cast<uint32_t>(a));
        m_indices.push_back(static_cast<uint32_t>(b));
        m_indices.push_back(static_cast<uint32_t>(c));
    }
    UIVertex& vertex(int i) { return m_vertices[static_cast<size_t>(i)]; }
    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

} // namespace engine::ui
