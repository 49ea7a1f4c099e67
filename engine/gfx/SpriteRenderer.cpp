/*
 * Turns a recorded SpriteBatch into GL draw calls. Init must have succeeded first, because Draw
 * does nothing without a program. Draw packs and uploads the whole batch once, then walks the
 * commands in order and draws each one's index range, comparing it with the last one drawn to skip
 * repeated uniforms. The GL objects and the packing buffers live in one static State, which
 * Shutdown frees and resets.
 */
#include "engine/gfx/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/gfx/Device.h"
#include "engine/gfx/ShaderSources.h"
#include "engine/gfx/SpriteBatch.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/VertexLayout.h"

namespace engine::gfx {

namespace {
// What the GPU gets of a SpriteVertex: 28 bytes instead of 48 (colour in
// bytes, the effect in half floats), and 16-bit indices while they fit, so
// the UI, re-sent every frame, costs a phone's bus little over half.
struct PackedVertex {
    float position[2];
    float uv[2];
    uint8_t color[4];
    uint16_t effect[4];
};
// 8 + 8 + 4 + 8 bytes without padding; this size is also the stride given to the vertex array.
static_assert(sizeof(PackedVertex) == 28);

// Converts a float to a 16-bit half by its bits: the sign moves from bit 31 to bit 15, the
// exponent bias changes from 127 to 15, and the mantissa is rounded from 23 bits to 10.
uint16_t Half(float f)
{
    uint32_t x = 0;
    std::memcpy(&x, &f, sizeof x);
    const auto sign = static_cast<uint16_t>((x >> 16) & 0x8000u);
    const int exponent = static_cast<int>((x >> 23) & 0xffu) - 127 + 15;
    // Magnitudes below 2^-14 become a zero of the same sign; subnormal halves are not produced.
    if (exponent <= 0) return sign;
    // From 65536 up the result is infinity, and so it is for a NaN.
    if (exponent >= 31) return static_cast<uint16_t>(sign | 0x7c00u);
    const uint32_t mantissa = x & 0x7fffffu;
    // Adding 0x1000, half of the last kept bit, rounds to nearest. The parts are added so that a
    // mantissa overflow carries into the exponent: a value just under 2 gives 0x3c00 + 0x400 =
    // 0x4000, exactly 2.
    return static_cast<uint16_t>(sign | ((static_cast<uint32_t>(exponent) << 10) + ((mantissa + 0x1000u) >> 13)));
}

// Values outside 0..1 are clamped, so colours can't go brighter than 1; 0.5 becomes 127.5 and
// rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

void Pack(const SpriteVertex& v, PackedVertex& out)
{
    out.position[0] = v.position.x;
    out.position[1] = v.position.y;
    out.uv[0] = v.uv.x;
    out.uv[1] = v.uv.y;
    for (int i = 0; i < 4; ++i) out.color[i] = Byte(v.color[i]);
    // The default effect skips four conversions; 0x3c00 is what Half(1) returns.
    if (v.effect == glm::vec4(0.f, 1.f, 1.f, 0.f)) {
        constexpr uint16_t kOne = 0x3c00;
        out.effect[0] = out.effect[3] = 0;
        out.effect[1] = out.effect[2] = kOne;
    } else {
        for (int i = 0; i < 4; ++i) out.effect[i] = Half(v.effect[i]);
    }
}

// GL ignores uniform writes to location -1, and a zero name marks an object that doesn't exist.
struct State {
    GLuint program = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLint screen = -1, flipV = -1, tex = -1, sdf = -1, style = -1, outlineColor = -1, holeCount = -1, holes = -1, holeShape = -1;
    std::unique_ptr<Texture> white;
    // Kept across frames: packing allocates nothing once they have reached their size.
    std::vector<PackedVertex> packed;
    std::vector<uint16_t> shortIndices;
};
State& S()
{
    static State s;
    return s;
}

// Compares only the holes in use; entries past holeCount may hold anything.
bool SameHoles(const SpriteBatch::Command& a, const SpriteBatch::Command& b)
{
    if (a.holeCount != b.holeCount) return false;
    for (int i = 0; i < a.holeCount; ++i)
        if (!(a.holes[i] == b.holes[i])) return false;
    return true;
}
} // namespace

bool SpriteRenderer::Init()
{
    State& s = S();
    s.program = Device::BuildProgram(glsl::kSpriteVertex, glsl::kSpriteFragment, "", "sprite");
    if (!s.program) return false;
    s.screen = glGetUniformLocation(s.program, "u_screen");
    s.flipV = glGetUniformLocation(s.program, "u_flipV");
    s.tex = glGetUniformLocation(s.program, "u_tex");
    s.sdf = glGetUniformLocation(s.program, "u_sdf");
    s.style = glGetUniformLocation(s.program, "u_style");
    s.outlineColor = glGetUniformLocation(s.program, "u_outlineColor");
    s.holeCount = glGetUniformLocation(s.program, "u_holeCount");
    s.holes = glGetUniformLocation(s.program, "u_holes");
    s.holeShape = glGetUniformLocation(s.program, "u_holeShape");
    CreateVertexArray(s.vao, s.vbo, s.ibo, sizeof(PackedVertex),
                      {{2, GL_FLOAT, offsetof(PackedVertex, position)},
                       {2, GL_FLOAT, offsetof(PackedVertex, uv)},
                       {4, GL_UNSIGNED_BYTE, offsetof(PackedVertex, color)},
                       {4, GL_HALF_FLOAT, offsetof(PackedVertex, effect)}});
    // Unbound so that later index buffer bindings don't change this vertex array.
    glBindVertexArray(0);
    // Stands in for a null texture: a white texel leaves the vertex colour as it is.
    s.white = std::make_unique<Texture>(1, 1);
    const uint8_t px[4] = {255, 255, 255, 255};
    s.white->SetPixels(px);
    return true;
}

void SpriteRenderer::Shutdown()
{
    State& s = S();
    if (s.program) glDeleteProgram(s.program);
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
    for (GLuint b : {s.vbo, s.ibo})
        if (b) glDeleteBuffers(1, &b);
    // Drops the white texture and the packing buffers and zeroes the names, so a second Shutdown
    // deletes nothing.
    s = State{};
}

void SpriteRenderer::Draw(const SpriteBatch& batch, int fbWidth, int fbHeight)
{
    State& s = S();
    // The screen size is a divisor below, so it must be positive.
    if (batch.commands().empty() || batch.screenWidth() <= 0 || batch.screenHeight() <= 0 || !s.program) return;
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour uses straight alpha, but alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where a source factor of SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.program);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const auto& vertices = batch.vertices();
    s.packed.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) Pack(vertices[i], s.packed[i]);
    // With at most 65535 vertices the highest index is 65534, so 0xffff, the 16-bit primitive
    // restart value, is never used.
    const bool shortIndices = vertices.size() <= 0xffff;
    if (shortIndices) {
        s.shortIndices.resize(batch.indices().size());
        std::copy(batch.indices().begin(), batch.indices().end(), s.shortIndices.begin());
    }
    const size_t vertexBytes = s.packed.size() * sizeof(PackedVertex);
    const size_t indexBytes = batch.indices().size() * (shortIndices ? sizeof(uint16_t) : sizeof(uint32_t));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), s.packed.data(), GL_STREAM_DRAW);
    // The index buffer binding belongs to the vertex array, so s.vao has to be bound by now.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes),
                 shortIndices ? static_cast<const void*>(s.shortIndices.data()) : batch.indices().data(), GL_STREAM_DRAW);
    Device::CountUpload(static_cast<long>(vertexBytes + indexBytes), false);
    const GLenum indexType = shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    const size_t indexSize = shortIndices ? sizeof(uint16_t) : sizeof(uint32_t);
    const float sw = static_cast<float>(batch.screenWidth()), sh = static_cast<float>(batch.screenHeight());
    // Framebuffer pixels per screen pixel, needed for the scissor only: an 800 wide framebuffer
    // for a 400 wide screen gives 2.
    const float kx = static_cast<float>(fbWidth) / sw, ky = static_cast<float>(fbHeight) / sh;
    glUniform2f(s.screen, sw, sh);
    glUniform1i(s.tex, 0);
    // Uniforms and state are set only where a command differs from the one before.
    const SpriteBatch::Command* last = nullptr;
    bool lastFlip = false;
    for (const auto& c : batch.commands()) {
        // Skipped before it can become last, so last always describes what GL was really given.
        if (c.indexCount == 0) continue;
        const Texture& t = c.texture ? *c.texture : *s.white;
        const bool flip = Device::IsRenderTargetTexture(t);
        Device::BindTexture(t, 0);
        if (!last || flip != lastFlip) glUniform1f(s.flipV, flip ? 1.f : 0.f);
        if (!last || c.sdf != last->sdf) glUniform1i(s.sdf, c.sdf ? 1 : 0);
        if (!last || !(c.style == last->style)) {
            glUniform4f(s.style, c.style.softness, c.style.outlineWidth, 0.f, 0.f);
            glUniform4f(s.outlineColor, c.style.outlineColor.r, c.style.outlineColor.g, c.style.outlineColor.b, c.style.outlineColor.a);
        }
        if (!last || !SameHoles(c, *last)) {
            // Each hole fills one vec4 in both arrays: centre and half size, then corner radius
            // and circle flag. A circle of radius 20 sends 20 for both half sizes. Unused slots
            // are sent as zero.
            float holes[SpriteBatch::kMaxHoles * 4] = {};
            float shapes[SpriteBatch::kMaxHoles * 4] = {};
            for (int i = 0; i < c.holeCount; ++i) {
                const SpriteHole& h = c.holes[i];
                const bool circle = h.shape == SpriteHole::Shape::Circle;
                holes[i * 4 + 0] = h.center.x;
                holes[i * 4 + 1] = h.center.y;
                holes[i * 4 + 2] = h.halfSize.x;
                holes[i * 4 + 3] = circle ? h.halfSize.x : h.halfSize.y;
                shapes[i * 4 + 0] = h.cornerRadius;
                shapes[i * 4 + 1] = circle ? 1.f : 0.f;
            }
            glUniform1i(s.holeCount, c.holeCount);
            glUniform4fv(s.holes, SpriteBatch::kMaxHoles, holes);
            glUniform4fv(s.holeShape, SpriteBatch::kMaxHoles, shapes);
        }
        if (c.clip) {
            if (!last || !last->clip) glEnable(GL_SCISSOR_TEST);
            const int x = static_cast<int>(std::floor(c.clipRect.x * kx));
            const int w = std::max(0, static_cast<int>(std::ceil(c.clipRect.z * kx)));
            // glScissor rejects negative sizes, so an inverted rectangle becomes an empty one that
            // draws nothing.
            const int h = std::max(0, static_cast<int>(std::ceil(c.clipRect.w * ky)));
            // Clip rectangles count y from the top, GL from the bottom: at scale 1 in a 600 high
            // framebuffer, y 100 and height 50 give 600 - 100 - 50 = 450.
            const int y = fbHeight - static_cast<int>(std::floor(c.clipRect.y * ky)) - h;
            glScissor(x, y, w, h);
        } else if (!last || last->clip) {
            glDisable(GL_SCISSOR_TEST);
        }
        last = &c;
        lastFlip = flip;
        // The last argument is a byte offset into the index buffer: firstIndex 6 is byte 12 with
        // short indices, 24 with long ones.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), indexType,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * indexSize));
        Device::CountDraw(static_cast<GLsizei>(c.indexCount), false);
    }
    // A scissor or closed depth mask left behind would also restrict later clears. Depth test and
    // culling stay off.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace engine::gfx
