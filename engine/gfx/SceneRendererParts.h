#pragma once
// SceneRendererParts: what the scene renderer's passes share (the object
// record layout, the material batches, the toon programs and the renderer's
// state), and the passes themselves, one file each: batches (SceneBatches),
// shadow map (ShadowPass), sky (SkyPass) and billboards (BillboardPass).
// SceneRenderer.cpp runs them. Internal to gfx.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Billboard.h"
#include "engine/gfx/GL.h"
#include "engine/gfx/GpuResource.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderable.h"
#include "engine/gfx/ShaderProperty.h"
#include "engine/gfx/ShaderSources.h"
#include "engine/gfx/Texture.h"

namespace engine::gfx {

class RenderView;

namespace scene {

constexpr int kRecordFloats = glsl::kObjectTexels * 4;
constexpr int kRowTexels = glsl::kObjectsPerRow * glsl::kObjectTexels;

struct StreamVertex {
    float pos[3];
    float normal[3];
    float smooth[3];
    uint32_t color;
    float uv[2];
    float delta[3];
    float slot;
};
static_assert(sizeof(StreamVertex) == 64);

// Where each per-object property sits in an object record (floats).
struct InstancedProperty {
    const char* name;
    int offset;
    int width;
};
inline constexpr InstancedProperty kInstanced[] = {
    {"_Color", 12, 4},         {"_HighlightColor", 16, 4}, {"_HighlightValue", 20, 1}, {"_HighlightScale", 21, 1},
    {"_HighlightPower", 22, 1}, {"_Opacity", 23, 1},       {"_OutlineColor", 24, 4},   {"_OutlineWidth", 28, 1},
    {"_HueShift", 29, 1},      {"_Contrast", 32, 1},       {"_Brightness", 33, 1},     {"_Saturation", 34, 1},
    {"_Gamma", 35, 1},
};
constexpr int kBlendWeightOffset = 30;
constexpr int kReceiveOffset = 31;

struct InstancedLookup {
    std::vector<int> offsetById; // property id -> index into kInstanced, -1 otherwise
    std::array<int, std::size(kInstanced)> ids{};
    std::array<float, kRecordFloats> neutral{};
};
inline const InstancedLookup& instanced()
{
    static const InstancedLookup lookup = [] {
        InstancedLookup l;
        for (size_t i = 0; i < std::size(kInstanced); ++i) {
            int id = PropertyToID(kInstanced[i].name);
            l.ids[i] = id;
            if (id >= static_cast<int>(l.offsetById.size())) l.offsetById.resize(static_cast<size_t>(id) + 1, -1);
            l.offsetById[static_cast<size_t>(id)] = static_cast<int>(i);
        }
        float* n = l.neutral.data();
        for (int i = 12; i < 16; ++i) n[i] = 1.f; // colour
        for (int i = 16; i < 20; ++i) n[i] = 1.f; // highlight colour
        n[21] = n[22] = n[23] = 1.f;               // highlight scale, power, opacity
        n[27] = 1.f;                               // outline alpha
        n[32] = n[34] = n[35] = 1.f;               // contrast, saturation, gamma
        return l;
    }();
    return lookup;
}
inline int InstancedIndex(int id)
{
    const auto& t = instanced().offsetById;
    return id >= 0 && id < static_cast<int>(t.size()) ? t[static_cast<size_t>(id)] : -1;
}

inline uint32_t Pack(glm::vec4 c)
{
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

inline double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct ToonProgram {
    GLuint id = 0;
    GLint objects, group, viewProj, shadowMatrix, cameraPos, outline, lightDir, lightColor, ambient, fog, fogColor, global, mat,
        shadowColor, specColor, rimColor, time, shadowTexel, shadowMap;
    void Locate()
    {
        objects = glGetUniformLocation(id, "u_objects");
        group = glGetUniformLocation(id, "u_group");
        viewProj = glGetUniformLocation(id, "u_viewProj");
        shadowMatrix = glGetUniformLocation(id, "u_shadowMatrix");
        cameraPos = glGetUniformLocation(id, "u_cameraPos");
        outline = glGetUniformLocation(id, "u_outline");
        lightDir = glGetUniformLocation(id, "u_lightDir");
        lightColor = glGetUniformLocation(id, "u_lightColor");
        ambient = glGetUniformLocation(id, "u_ambient");
        fog = glGetUniformLocation(id, "u_fog");
        fogColor = glGetUniformLocation(id, "u_fogColor");
        global = glGetUniformLocation(id, "u_global");
        mat = glGetUniformLocation(id, "u_mat");
        shadowColor = glGetUniformLocation(id, "u_shadowColor");
        specColor = glGetUniformLocation(id, "u_specColor");
        rimColor = glGetUniformLocation(id, "u_rimColor");
        time = glGetUniformLocation(id, "u_time");
        shadowTexel = glGetUniformLocation(id, "u_shadowTexel");
        shadowMap = glGetUniformLocation(id, "u_shadowMap");
    }
};

// Uniform locations of a billboard program, found once it is linked.
struct BillboardProgram {
    GLint viewProj = -1, tex = -1, tint = -1, outline = -1;
    void Locate(GLuint id)
    {
        viewProj = glGetUniformLocation(id, "u_viewProj");
        tex = glGetUniformLocation(id, "u_tex");
        tint = glGetUniformLocation(id, "u_tint");
        outline = glGetUniformLocation(id, "u_outline");
    }
};

enum ToonVariant { kLit0, kLit1, kLit2, kUnlit, kOutline, kShadow, kVariantCount };

} // namespace scene

namespace detail {

using scene::kRecordFloats;
using scene::kRowTexels;
using scene::Pack;
using scene::StreamVertex;

struct BatchKey {
    const Material* material = nullptr;
    const Node* group = nullptr; // the render group the records are in, or the world
    int layer = 0;
    bool cast = true;
    bool receive = true;
    std::vector<MaterialPropertyBlock::Entry> overrides; // non-per-object values, sorted by id
    bool operator==(const BatchKey&) const = default;
};

// What the toon programs read from a batch's material, gathered once per material change.
struct ToonValues {
    float floats[24] = {};
    glm::vec4 colors[3] = {};
};

// What a slot's record was last written from, and its box in the batch's space.
struct SlotState {
    uint64_t stamp = 0;
    uint64_t values = 0; // 0: never written
    float outline = 0.f;
    glm::vec3 center{0.f}, extent{0.f};
};

struct Batch {
    BatchKey key;
    std::shared_ptr<Material> material;
    std::vector<Renderable*> slots;
    std::vector<StreamVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<float> objects; // kRowTexels * 4 floats per row
    std::vector<SlotState> slotStates;
    std::vector<uint8_t> dirtySlots; // records to upload
    std::vector<uint8_t> dirtyRows;  // rows of objects holding any of them
    bool allRowsDirty = true;
    bool summaryDirty = true; // outline and bounds to gather again
    uint64_t recordsMaterialVersion = 0;
    glm::mat4 groupWorld{1.f};
    size_t uploadedVertices = 0;
    size_t uploadedIndices = 0;
    size_t vertexCapacity = 0;
    size_t indexCapacity = 0;
    int textureRows = 0;
    int live = 0;
    float maxOutline = 0.f;
    glm::vec3 firstPosition{0.f};
    // The record before per-object values, and the casters' bounds in the
    // batch's space and in the world.
    std::array<float, kRecordFloats> baseRecord{};
    bool castsShadows = false;
    bool hasBounds = false;
    glm::vec3 groupLo{0.f}, groupHi{0.f};
    glm::vec3 boundsLo{0.f}, boundsHi{0.f};
    ToonValues toonValues;
    uint64_t toonValuesVersion = 0; // the material version toonValues were gathered at
    GLuint vao = 0, vbo = 0, ibo = 0, objectTexture = 0;

    ~Batch()
    {
        QueueGpuDelete(GpuKind::VertexArray, vao);
        QueueGpuDelete(GpuKind::Buffer, vbo);
        QueueGpuDelete(GpuKind::Buffer, ibo);
        QueueGpuDelete(GpuKind::Texture, objectTexture);
    }

    void MarkRow(int slot)
    {
        const size_t row = static_cast<size_t>(slot / glsl::kObjectsPerRow);
        if (row >= dirtyRows.size()) dirtyRows.resize(row + 1, 0);
        dirtyRows[row] = 1;
        if (static_cast<size_t>(slot) >= dirtySlots.size()) dirtySlots.resize(static_cast<size_t>(slot) + 1, 0);
        dirtySlots[static_cast<size_t>(slot)] = 1;
    }

    // Whether a live slot's record was written from its object as it is now.
    bool RecordCurrent(size_t slot) const
    {
        const Renderable& r = *slots[slot];
        const SlotState& st = slotStates[slot];
        return r.m_placementStamp != 0 && st.stamp == r.m_placementStamp && st.values == r.m_valuesVersion;
    }
    void RecordWritten(size_t slot)
    {
        const Renderable& r = *slots[slot];
        slotStates[slot].stamp = r.m_placementStamp;
        slotStates[slot].values = r.m_valuesVersion;
        MarkRow(static_cast<int>(slot));
        summaryDirty = true;
    }

    float* Record(int slot)
    {
        size_t row = static_cast<size_t>(slot / glsl::kObjectsPerRow);
        size_t col = static_cast<size_t>(slot % glsl::kObjectsPerRow);
        return objects.data() + row * kRowTexels * 4 + col * kRecordFloats;
    }

    void Add(Renderable& r)
    {
        const Mesh& mesh = *r.mesh;
        int slot = static_cast<int>(slots.size());
        slots.push_back(&r);
        slotStates.push_back({});
        summaryDirty = true;
        size_t rows = slots.size() / glsl::kObjectsPerRow + 1;
        if (objects.size() < rows * kRowTexels * 4) objects.resize(rows * kRowTexels * 4, 0.f);
        const auto base = static_cast<uint32_t>(vertices.size());
        const size_t n = mesh.positions.size();
        const bool haveNormals = mesh.normals.size() == n;
        const bool haveColors = mesh.colors.size() == n;
        const bool haveUvs = mesh.uvs.size() == n;
        const std::vector<glm::vec3>* delta = mesh.blendShapes.empty() ? nullptr : &mesh.blendShapes[0].deltaPositions;
        const auto& smooth = mesh.smoothNormals();
        vertices.resize(vertices.size() + n);
        for (size_t i = 0; i < n; ++i) {
            StreamVertex& v = vertices[base + i];
            std::memcpy(v.pos, &mesh.positions[i], sizeof(v.pos));
            glm::vec3 nn = haveNormals ? mesh.normals[i] : glm::vec3(0.f, 1.f, 0.f);
            std::memcpy(v.normal, &nn, sizeof(v.normal));
            glm::vec3 sn = smooth.size() == n ? smooth[i] : nn;
            std::memcpy(v.smooth, &sn, sizeof(v.smooth));
            v.color = haveColors ? Pack(mesh.colors[i]) : 0xffffffffu;
            v.uv[0] = haveUvs ? mesh.uvs[i].x : 0.f;
            v.uv[1] = haveUvs ? mesh.uvs[i].y : 0.f;
            glm::vec3 d = delta && delta->size() == n ? (*delta)[i] : glm::vec3(0.f);
            std::memcpy(v.delta, &d, sizeof(v.delta));
            v.slot = static_cast<float>(slot);
        }
        for (uint32_t i : mesh.indices)
            if (i < n) indices.push_back(base + i);
        r.m_batch = this;
        r.m_slot = slot;
        r.m_slotMesh = &mesh;
        r.m_slotMeshVersion = mesh.version();
        ++live;
    }

    void Remove(Renderable& r)
    {
        if (r.m_slot >= 0 && r.m_slot < static_cast<int>(slots.size())) {
            slots[static_cast<size_t>(r.m_slot)] = nullptr;
            std::fill_n(Record(r.m_slot), kRecordFloats, 0.f);
            MarkRow(r.m_slot);
            summaryDirty = true;
            --live;
        }
        r.m_batch = nullptr;
        r.m_slot = -1;
    }

    // Empties the batch; its buffers keep their room.
    void ClearContents()
    {
        slots.clear();
        slotStates.clear();
        allRowsDirty = summaryDirty = true;
        vertices.clear();
        indices.clear();
        std::fill(objects.begin(), objects.end(), 0.f);
        live = 0;
        uploadedVertices = uploadedIndices = 0;
    }

    // Drops dead slots once they outnumber the live ones.
    void CompactIfSparse()
    {
        const int dead = static_cast<int>(slots.size()) - live;
        if (dead < 64 || dead < live) return;
        static std::vector<Renderable*> keep; // the renderer runs on one thread
        keep.clear();
        for (Renderable* r : slots)
            if (r) keep.push_back(r);
        ClearContents();
        vertexCapacity = indexCapacity = 0;
        for (Renderable* r : keep) Add(*r);
    }

    // An empty batch taken up for another key: its buffers, GL objects and
    // their sizes stay, so a batch that empties and fills again allocates nothing.
    void Reuse(BatchKey&& newKey, const std::shared_ptr<Material>& newMaterial)
    {
        toonValuesVersion = recordsMaterialVersion = 0;
        key = std::move(newKey);
        material = newMaterial;
        ClearContents();
        maxOutline = 0.f;
        firstPosition = glm::vec3(0.f);
    }
};

} // namespace detail

namespace scene {

struct State {
    bool ready = false;
    ToonProgram toon[kVariantCount];
    GLuint sky = 0;
    GLint skyInvViewProj = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skyExponent = -1, skySunDir = -1, skySunColor = -1;
    GLuint billboard = 0, billboardText = 0;
    BillboardProgram billboardUniforms, billboardTextUniforms;
    GLuint emptyVao = 0;
    GLuint billboardVao = 0, billboardVbo = 0, billboardIbo = 0;
    size_t billboardQuadCapacity = 0;
    std::unique_ptr<Texture> particleAtlas;
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    int shadowSize = 0;
    bool shadowsThisFrame = false;
    glm::mat4 shadowMatrix{1.f};
    std::vector<Renderable*> renderables;
    std::vector<std::unique_ptr<detail::Batch>> batches;
    std::vector<std::unique_ptr<detail::Batch>> spareBatches; // emptied ones, for the next keys
    std::vector<detail::Batch*> transparent; // a view's, kept for the next
    BillboardSink sink;
    float globals[20] = {};
    int appliedCull = -1, appliedBlend = -1; // -1: unknown
    uint64_t seenMeshEdits = ~uint64_t{0};
};
inline State& S()
{
    static State s;
    return s;
}

// Batches (SceneBatches.cpp)
void UploadGeometry(detail::Batch& b);
void UploadObjects(detail::Batch& b);
detail::BatchKey KeyFor(const Renderable& r, const Node* group);
detail::Batch& FindBatch(detail::BatchKey&& key, const std::shared_ptr<Material>& material);
// Batches left empty wait as spares (the oldest go beyond kMaxSpareBatches).
inline constexpr size_t kMaxSpareBatches = 16;
void RetireEmptyBatches();
// Writes the record (material values under its own, rows of its matrix in
// the batch's group, blend weight) of every live object that changed, and
// the casters' world bounds.
void FillRecords(detail::Batch& b);
void ReadGlobals();
void SetToonUniforms(const ToonProgram& p, detail::Batch& b);
void SetFrameUniforms(const ToonProgram& p, const glm::mat4& viewProj, const RenderView& view, float outlineScale);
// Cull and blend state are set only when they change within a pass; a pass
// that sets them itself (sky, billboards, the UI) is followed by ForgetAppliedState.
void ForgetAppliedState();
void ApplyCull(CullMode mode, bool invert);
void ApplyBlend(BlendMode mode);
// Draws with the program in use, which reads the batch's group matrix.
void DrawBatch(const ToonProgram& p, detail::Batch& b);
bool InMask(uint32_t mask, int layer);
// Shadow map of the casters, before the first view (ShadowPass.cpp)
void RenderShadowMap();
void ReleaseShadowMap();
// Gradient sky behind everything (SkyPass.cpp)
void DrawSky(const RenderView& view, const glm::mat4& viewProj);
// Particles and world text, after the transparent batches (BillboardPass.cpp)
void DrawBillboards(const RenderView& view, const glm::mat4& viewProj);
std::unique_ptr<Texture> MakeParticleAtlas();

} // namespace scene

} // namespace engine::gfx
