/*
 * Draws one view's billboards and makes the atlas its particle buckets sample. DrawBillboards sets
 * a shared sink to the camera's axes, lets the sources in the culling mask append quads, then
 * uploads and draws the buckets one after another through the same vertex and index buffers.
 * MakeParticleAtlas and ParticleShapeUV share a layout of four cells per row, so a change to the
 * cell order or size must be made in both and in ParticleShape.
 */
#include "engine/gfx/SceneRendererParts.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx/Device.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderView.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/gfx/TextAtlas.h"
#include "engine/gfx/VertexLayout.h"

namespace engine::gfx {

namespace scene {

void DrawBillboards(const RenderView& view, const glm::mat4& viewProj)
{
    State& s = S();
    const auto start = std::chrono::steady_clock::now();
    BillboardSink& sink = s.sink;
    sink.Clear();
    // The columns of the inverse view matrix are the camera's axes and position in world space.
    // The third points backwards, as view space looks along -z, hence the negated forward.
    const glm::mat4 inv = glm::inverse(view.view);
    sink.right = glm::normalize(glm::vec3(inv[0]));
    sink.up = glm::normalize(glm::vec3(inv[1]));
    sink.forward = -glm::normalize(glm::vec3(inv[2]));
    sink.cameraPosition = glm::vec3(inv[3]);
    for (BillboardSource* src : detail::BillboardSources())
        if (InMask(view.cullingMask, src->renderLayer())) src->AppendBillboards(sink);

    // Buckets are drawn separately, each from vertex 0, so the index buffer need only cover the
    // largest one, not their sum.
    size_t maxQuads = 0;
    for (int i = 0; i < kBillboardBucketCount; ++i)
        maxQuads = std::max(maxQuads, sink.vertices(static_cast<BillboardBucket>(i)).size() / 4);
    Device::mutableStats().buildMilliseconds += Since(start);
    if (maxQuads == 0) return;
    if (!s.billboardVao) {
        CreateVertexArray(s.billboardVao, s.billboardVbo, s.billboardIbo, sizeof(BillboardVertex),
                          {{3, GL_FLOAT, offsetof(BillboardVertex, position)},
                           {2, GL_FLOAT, offsetof(BillboardVertex, uv)},
                           {4, GL_UNSIGNED_BYTE, offsetof(BillboardVertex, color)}});
    }
    // The element buffer binding is stored in the vertex array, so the array has to be bound
    // first.
    glBindVertexArray(s.billboardVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.billboardIbo);
    // The indices depend only on the quad's number, so they are rewritten only on growth, with
    // room to spare: 300 quads reserve 600, and 10 reserve 256.
    if (maxQuads > s.billboardQuadCapacity) {
        s.billboardQuadCapacity = std::max<size_t>(maxQuads * 2, 256);
        std::vector<uint32_t> idx(s.billboardQuadCapacity * 6);
        for (size_t q = 0; q < s.billboardQuadCapacity; ++q) {
            const auto v = static_cast<uint32_t>(q * 4);
            // Two triangles sharing the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6
            // and 4, 6, 7.
            const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(quad, quad + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
        Device::CountUpload(static_cast<long>(idx.size() * sizeof(uint32_t)), false);
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Opaque geometry still hides billboards, but they write no depth, so one quad's transparent
    // corners cannot cut holes in those behind it.
    glDepthMask(GL_FALSE);
    for (int i = 0; i < kBillboardBucketCount; ++i) {
        const auto bucket = static_cast<BillboardBucket>(i);
        const auto& verts = sink.vertices(bucket);
        if (verts.empty()) continue;
        const bool text = bucket == BillboardBucket::Text || bucket == BillboardBucket::OverlayText;
        // Nothing in the loop turns the test back on, so the overlay buckets must stay last in the
        // enum.
        if (i >= static_cast<int>(BillboardBucket::OverlayAlpha)) glDisable(GL_DEPTH_TEST);
        glBindBuffer(GL_ARRAY_BUFFER, s.billboardVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(BillboardVertex)), verts.data(), GL_STREAM_DRAW);
        Device::CountUpload(static_cast<long>(verts.size() * sizeof(BillboardVertex)), false);
        const BillboardProgram& u = text ? s.billboardTextUniforms : s.billboardUniforms;
        glUseProgram(text ? s.billboardText : s.billboard);
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(u.tex, 0);
        glUniform4f(u.tint, 1.f, 1.f, 1.f, 1.f);
        glUniform4f(u.outline, 0.12f, 0.08f, 0.05f, 0.14f);
        if (text) Device::BindTexture(TextAtlas::Default().texture(), 0);
        else Device::BindTexture(*s.particleAtlas, 0);
        // Additive quads add light but leave the target's alpha as it was; the others blend over
        // it and build up coverage in alpha.
        if (bucket == BillboardBucket::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Four vertices become six indices: 8 vertices are 2 quads, so 12 indices.
        const auto count = static_cast<GLsizei>(verts.size() / 4 * 6);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        Device::CountDraw(count, true);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Soft dot, disc, ring, star, spark and square, 64 px cells in a 256 x 128 atlas.
std::unique_ptr<Texture> MakeParticleAtlas()
{
    constexpr int W = 256, H = 128, C = 64;
    std::vector<uint8_t> px(static_cast<size_t>(W * H * 4), 0);
    for (int cell = 0; cell < 6; ++cell) {
        const int ox = (cell % 4) * C, oy = (cell / 4) * C;
        for (int y = 0; y < C; ++y)
            for (int x = 0; x < C; ++x) {
                // Samples at pixel centres, scaled to -1..1 across the cell: x = 0 gives -0.984
                // and x = 63 gives 0.984.
                const float u = (static_cast<float>(x) + 0.5f) / C * 2.f - 1.f;
                const float v = (static_cast<float>(y) + 0.5f) / C * 2.f - 1.f;
                const float r = std::sqrt(u * u + v * v);
                float a = 0.f;
                switch (cell) {
                case 0: a = std::pow(std::clamp(1.f - r, 0.f, 1.f), 1.6f); break;
                // The steep slope is a soft edge: alpha falls from 1 at r = 0.878 to 0 at 0.92, a
                // little over one pixel.
                case 1: a = std::clamp((0.92f - r) * 24.f, 0.f, 1.f); break;
                // Solid for r between 0.73 and 0.83, fading to 0 at 0.68 and 0.88.
                case 2: a = std::clamp((0.1f - std::abs(r - 0.78f)) * 20.f, 0.f, 1.f); break;
                case 3: {
                    const float ang = std::atan2(v, u);
                    // The cosine peaks along the two axes, where an arm reaches 0.9; on the
                    // diagonals it is 0 and the radius shrinks to 0.35.
                    const float arm = 0.35f + 0.55f * std::pow(std::abs(std::cos(ang * 2.f)), 8.f);
                    a = std::clamp((arm - r) * 10.f, 0.f, 1.f) + 0.5f * std::pow(std::clamp(1.f - r, 0.f, 1.f), 3.f);
                    break;
                }
                case 4: a = std::pow(std::clamp(1.f - std::abs(u), 0.f, 1.f), 0.7f) * std::pow(std::clamp(1.f - std::abs(v) * 1.05f, 0.f, 1.f), 2.f); break;
                default: a = (std::abs(u) < 0.85f && std::abs(v) < 0.85f) ? 1.f : 0.f; break;
                }
                uint8_t* p = &px[static_cast<size_t>(((oy + y) * W + ox + x) * 4)];
                // Colour is white even where alpha is 0, so linear filtering brings no dark fringe
                // to the edges.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
            }
    }
    auto t = std::make_unique<Texture>(W, H, TextureFilter::Linear, TextureWrap::Clamp);
    t->SetPixels(px.data());
    return t;
}

} // namespace scene

glm::vec4 ParticleShapeUV(ParticleShape shape)
{
    const int cell = static_cast<int>(shape);
    const float u0 = static_cast<float>(cell % 4) * 0.25f, v0 = static_cast<float>(cell / 4) * 0.5f;
    // Insets each side by about one texel (0.004 of 256, 0.008 of 128) so that filtering does not
    // pick up the neighbouring cell.
    return {u0 + 0.004f, v0 + 0.008f, u0 + 0.246f, v0 + 0.492f};
}

} // namespace engine::gfx
