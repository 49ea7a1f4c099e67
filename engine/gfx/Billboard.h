#pragma once
// Billboards: camera-facing quads that particles and world-space text emit
// every frame. Each view collects them into a few buckets, each bucket one
// draw call, drawn after the opaque scene (alpha ones back to front as emitted).
// The two overlay buckets come last and ignore depth: labels that must stay
// readable in front of the models.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::gfx {

class RenderView;

enum class BillboardBucket { Alpha, Additive, Text, OverlayAlpha, OverlayText };
inline constexpr int kBillboardBucketCount = 5;

struct BillboardVertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint32_t color; // RGBA8, red in the low byte
};

uint32_t PackColor(glm::vec4 c);

class BillboardSink {
public:
    // Camera axes in world space, for building facing quads.
    glm::vec3 right{1.f, 0.f, 0.f};
    glm::vec3 up{0.f, 1.f, 0.f};
    glm::vec3 forward{0.f, 0.f, -1.f};
    glm::vec3 cameraPosition{0.f};

    // Corners counter-clockwise from bottom-left; uv = (u0, v0, u1, v1), v0 on the top edge.
    void AddQuad(BillboardBucket bucket, const glm::vec3 corners[4], glm::vec4 uv, glm::vec4 color);
    // A quad centred on `center`, `size` across, turned `rotation` radians in the view plane.
    void AddFacing(BillboardBucket bucket, glm::vec3 center, glm::vec2 size, float rotation, glm::vec4 uv, glm::vec4 color);

    const std::vector<BillboardVertex>& vertices(BillboardBucket b) const { return m_vertices[static_cast<int>(b)]; }
    void Clear();

private:
    std::vector<BillboardVertex> m_vertices[kBillboardBucketCount];
};

class BillboardSource {
public:
    BillboardSource() = default;
    virtual ~BillboardSource();
    BillboardSource(const BillboardSource&) = delete;
    BillboardSource& operator=(const BillboardSource&) = delete;

    virtual void AppendBillboards(BillboardSink& sink) = 0;
    virtual int renderLayer() const { return 0; }

    void RegisterBillboards();
    void UnregisterBillboards();

private:
    bool m_registered = false;
};

// Cells of the built-in particle atlas, as uv rectangles for AddQuad.
enum class ParticleShape { SoftDot, Disc, Ring, Star, Spark, Square };
glm::vec4 ParticleShapeUV(ParticleShape shape);

} // namespace engine::gfx
