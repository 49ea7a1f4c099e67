#pragma once
// SpriteBatch: the 2D layer the UI draws through. Callers submit textured,
// coloured triangles in screen pixels (origin top-left, y down); the batch
// records them on the CPU and starts a new draw call only when the state
// changes (texture, image/text mode, text style, clip rectangle, holes).
// Everything draws in submission order over the 3D scene; recording needs no
// GL, so UI code and its tests run headless.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

namespace engine::gfx {

class Texture;

struct SpriteVertex {
    glm::vec2 position{0.f};           // screen pixels
    glm::vec2 uv{0.f};                 // 0..1 over the texture, v down
    glm::vec4 color{1.f};              // multiplies the texel, straight alpha
    glm::vec4 effect{0.f, 1.f, 1.f, 0.f}; // hue shift (turns), saturation, value, grey-scale amount
};

// Signed-distance-field text: the distance is read from the texture's one
// channel (red), 0.5 on the glyph edge, larger inside.
struct SdfStyle {
    float softness = 1.f;              // edge blur in screen pixels
    float outlineWidth = 0.f;          // in distance units, 0 = no outline (at most 0.5)
    glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    bool operator==(const SdfStyle&) const = default;
};

// A cut in everything drawn while it is set: pixels inside any hole are
// discarded with a hard edge (a dimming modal with see-through spots).
struct SpriteHole {
    enum class Shape { RoundedRect, Circle };
    Shape shape = Shape::Circle;
    glm::vec2 center{0.f};
    glm::vec2 halfSize{0.f};           // circle: x is the radius
    float cornerRadius = 0.f;          // rounded rectangles only
    bool operator==(const SpriteHole&) const = default;
};

class SpriteBatch {
public:
    static constexpr int kMaxHoles = 8;

    struct Command {
        const Texture* texture = nullptr; // null draws plain white
        bool sdf = false;
        SdfStyle style;
        bool clip = false;
        glm::vec4 clipRect{0.f};          // x, y, width, height in screen pixels
        int holeCount = 0;
        SpriteHole holes[kMaxHoles];
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    // Starts a frame: forgets everything recorded and resets the state.
    void Begin(int screenWidth, int screenHeight);
    void End();

    void SetTexture(const Texture* texture);
    void SetImageMode();
    void SetTextMode(const SdfStyle& style);
    void SetClipRect(glm::vec4 xywh);
    void ClearClipRect();
    // At most kMaxHoles are kept; extra holes are ignored.
    void SetHoles(std::span<const SpriteHole> holes);
    void ClearHoles();

    // Indices refer to the given vertices (0 = the first of this call).
    void AddTriangles(std::span<const SpriteVertex> vertices, std::span<const uint32_t> indices);
    // An axis-aligned quad; uv = (u0, v0, u1, v1).
    void AddQuad(glm::vec4 xywh, glm::vec4 uv, glm::vec4 color);

    int screenWidth() const { return m_width; }
    int screenHeight() const { return m_height; }
    // Draw calls this frame's content costs (one per recorded command).
    int drawCallCount() const { return static_cast<int>(m_commands.size()); }
    const std::vector<Command>& commands() const { return m_commands; }
    const std::vector<SpriteVertex>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& indices() const { return m_indices; }

private:
    Command& Current();
    Command m_state;
    bool m_stateChanged = true;
    int m_width = 0;
    int m_height = 0;
    std::vector<Command> m_commands;
    std::vector<SpriteVertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

// Batches drawn over the 3D scene every frame, lowest order first (ties keep
// the order they were added in). The batch must outlive its registration.
void AddOverlay(SpriteBatch* batch, int order = 0);
void RemoveOverlay(SpriteBatch* batch);
const std::vector<SpriteBatch*>& Overlays();

} // namespace engine::gfx
