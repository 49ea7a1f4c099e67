#include "engine/gfx/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/Billboard.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/GpuResource.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RenderView.h"
#include "engine/gfx/Renderable.h"
#include "engine/gfx/ShaderSources.h"
#include "engine/gfx/TextAtlas.h"
#include "engine/platform/QualitySettings.h"

namespace engine::gfx {

namespace {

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
constexpr InstancedProperty kInstanced[] = {
    {"_Color", 12, 4},         {"_HighlightColor", 16, 4}, {"_HighlightValue", 20, 1}, {"_HighlightScale", 21, 1},
    {"_HighlightPower", 22, 1}, {"_Opacity", 23, 1},       {"_OutlineColor", 24, 4},   {"_OutlineWidth", 28, 1},
    {"_HueShift", 29, 1},      {"_Contrast", 32, 1},       {"_Brightness", 33, 1},     {"_Saturation", 34, 1},
    {"_Gamma", 35, 1},
};
constexpr int kBlendWeightOffset = 30;
constexpr int kReceiveOffset = 31;

struct InstancedLookup {
    std::vector<int> offsetById; // property id -> index into kInstanced, -1 otherwise
    std::array<float, kRecordFloats> neutral{};
};
const InstancedLookup& instanced()
{
    static const InstancedLookup lookup = [] {
        InstancedLookup l;
        for (size_t i = 0; i < std::size(kInstanced); ++i) {
            int id = PropertyToID(kInstanced[i].name);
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
int InstancedIndex(int id)
{
    const auto& t = instanced().offsetById;
    return id >= 0 && id < static_cast<int>(t.size()) ? t[static_cast<size_t>(id)] : -1;
}

uint32_t Pack(glm::vec4 c)
{
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Global shading values with the defaults the look is tuned around.
struct GlobalDefault {
    const char* name;
    float value;
};
constexpr GlobalDefault kGlobals[20] = {
    {"Global_RampThreshold", 0.f},     {"Global_RampSmooth", 1.f},         {"Global_CastedShadowIntensity", 1.f},
    {"Global_ShadowIntensity", 0.3f},  {"Global_SpecularDistance", 0.f},   {"Global_SpecularPower", 8.f},
    {"Global_SpecularSmoothness", 0.f}, {"Global_SpecularIntensity", 0.f}, {"Global_RimThreshold", 0.f},
    {"Global_RimPower", 5.f},          {"Global_RimSmoothness", 0.f},      {"Global_RimShadowOffset", 1.f},
    {"Global_RimShadowPower", 1.f},    {"Global_RimIntensity", 0.15f},     {"Global_RimOperationAdd_Blend", 0.f},
    {"", 0.f},                         {"Global_Contrast", 1.f},           {"Global_Brightness", 0.f},
    {"Global_Saturation", 1.f},        {"Global_Gamma", 1.f},
};

struct ToonProgram {
    GLuint id = 0;
    GLint objects, viewProj, shadowMatrix, cameraPos, outline, lightDir, lightColor, ambient, fog, fogColor, global, mat,
        shadowColor, specColor, rimColor, time, shadowTexel, shadowMap;
    void Locate()
    {
        objects = glGetUniformLocation(id, "u_objects");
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

enum ToonVariant { kLit0, kLit1, kLit2, kUnlit, kOutline, kShadow, kVariantCount };

} // namespace

namespace detail {

struct BatchKey {
    const Material* material = nullptr;
    int layer = 0;
    bool cast = true;
    bool receive = true;
    std::vector<MaterialPropertyBlock::Entry> overrides; // non-per-object values, sorted by id
    bool operator==(const BatchKey&) const = default;
};

struct Batch {
    BatchKey key;
    std::shared_ptr<Material> material;
    std::vector<Renderable*> slots;
    std::vector<StreamVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<float> objects; // kRowTexels * 4 floats per row
    size_t uploadedVertices = 0;
    size_t uploadedIndices = 0;
    size_t vertexCapacity = 0;
    size_t indexCapacity = 0;
    int textureRows = 0;
    int live = 0;
    float maxOutline = 0.f;
    glm::vec3 firstPosition{0.f};
    GLuint vao = 0, vbo = 0, ibo = 0, objectTexture = 0;

    ~Batch()
    {
        QueueGpuDelete(GpuKind::VertexArray, vao);
        QueueGpuDelete(GpuKind::Buffer, vbo);
        QueueGpuDelete(GpuKind::Buffer, ibo);
        QueueGpuDelete(GpuKind::Texture, objectTexture);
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
        indices.reserve(indices.size() + mesh.indices.size());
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
            --live;
        }
        r.m_batch = nullptr;
        r.m_slot = -1;
    }

    // Drops dead slots once they outnumber the live ones.
    void CompactIfSparse()
    {
        const int dead = static_cast<int>(slots.size()) - live;
        if (dead < 64 || dead < live) return;
        std::vector<Renderable*> keep;
        keep.reserve(static_cast<size_t>(live));
        for (Renderable* r : slots)
            if (r) keep.push_back(r);
        slots.clear();
        vertices.clear();
        indices.clear();
        std::fill(objects.begin(), objects.end(), 0.f);
        live = 0;
        uploadedVertices = uploadedIndices = 0;
        vertexCapacity = indexCapacity = 0;
        for (Renderable* r : keep) Add(*r);
    }
};

} // namespace detail

namespace {

struct State {
    bool ready = false;
    ToonProgram toon[kVariantCount];
    GLuint sky = 0;
    GLint skyInvViewProj = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skyExponent = -1, skySunDir = -1, skySunColor = -1;
    GLuint billboard = 0, billboardText = 0;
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
    BillboardSink sink;
    float globals[20] = {};
};
State& S()
{
    static State s;
    return s;
}

std::unique_ptr<Texture> MakeParticleAtlas();

void UploadGeometry(detail::Batch& b)
{
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        const GLsizei stride = sizeof(StreamVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, smooth)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, color)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, uv)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, delta)));
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, slot)));
    }
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    if (b.vertices.size() > b.vertexCapacity) {
        b.vertexCapacity = std::max<size_t>(b.vertices.size() * 3 / 2, 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertexCapacity * sizeof(StreamVertex)), nullptr, GL_DYNAMIC_DRAW);
        b.uploadedVertices = 0;
    }
    if (b.uploadedVertices < b.vertices.size()) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(b.uploadedVertices * sizeof(StreamVertex)),
                        static_cast<GLsizeiptr>((b.vertices.size() - b.uploadedVertices) * sizeof(StreamVertex)),
                        b.vertices.data() + b.uploadedVertices);
        b.uploadedVertices = b.vertices.size();
    }
    if (b.indices.size() > b.indexCapacity) {
        b.indexCapacity = std::max<size_t>(b.indices.size() * 3 / 2, 2048);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indexCapacity * sizeof(uint32_t)), nullptr, GL_DYNAMIC_DRAW);
        b.uploadedIndices = 0;
    }
    if (b.uploadedIndices < b.indices.size()) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(b.uploadedIndices * sizeof(uint32_t)),
                        static_cast<GLsizeiptr>((b.indices.size() - b.uploadedIndices) * sizeof(uint32_t)),
                        b.indices.data() + b.uploadedIndices);
        b.uploadedIndices = b.indices.size();
    }
}

void UploadObjects(detail::Batch& b)
{
    const int rows = static_cast<int>(b.slots.size()) / glsl::kObjectsPerRow + 1;
    if (!b.objectTexture) glGenTextures(1, &b.objectTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.objectTexture);
    if (rows > b.textureRows) {
        b.textureRows = std::max(rows, b.textureRows * 2);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, b.textureRows, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRowTexels, rows, GL_RGBA, GL_FLOAT, b.objects.data());
}

bool IsOverrideKept(const MaterialPropertyBlock::Entry& e, const Material& m)
{
    return InstancedIndex(e.id) < 0 && m.HasProperty(e.id);
}

detail::BatchKey KeyFor(const Renderable& r)
{
    detail::BatchKey k;
    k.material = r.sharedMaterial.get();
    k.layer = r.renderLayer();
    k.cast = r.castShadows;
    k.receive = r.receiveShadows;
    for (const auto& e : r.propertyBlock().entries())
        if (IsOverrideKept(e, *r.sharedMaterial)) k.overrides.push_back(e);
    std::sort(k.overrides.begin(), k.overrides.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return k;
}

detail::Batch& FindBatch(detail::BatchKey&& key, const std::shared_ptr<Material>& material)
{
    for (auto& b : S().batches)
        if (b->key == key) return *b;
    auto b = std::make_unique<detail::Batch>();
    b->key = std::move(key);
    b->material = material;
    S().batches.push_back(std::move(b));
    return *S().batches.back();
}

void FillRecords(detail::Batch& b)
{
    const Material& m = *b.material;
    std::array<float, kRecordFloats> base = instanced().neutral;
    for (const auto& p : kInstanced) {
        int id = PropertyToID(p.name);
        if (!m.HasProperty(id)) continue;
        glm::vec4 v = m.GetVector(id);
        std::memcpy(base.data() + p.offset, &v, sizeof(float) * static_cast<size_t>(p.width));
    }
    base[kReceiveOffset] = b.key.receive ? 1.f : 0.f;
    b.maxOutline = 0.f;
    bool first = true;
    for (size_t s = 0; s < b.slots.size(); ++s) {
        Renderable* r = b.slots[s];
        if (!r) continue;
        float* rec = b.Record(static_cast<int>(s));
        std::memcpy(rec, base.data(), sizeof(float) * kRecordFloats);
        const glm::mat4 w = r->worldMatrix();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) rec[row * 4 + col] = w[col][row];
        if (first) {
            b.firstPosition = glm::vec3(w[3]);
            first = false;
        }
        for (const auto& e : r->propertyBlock().entries()) {
            int i = InstancedIndex(e.id);
            if (i < 0 || !m.HasProperty(e.id)) continue;
            std::memcpy(rec + kInstanced[i].offset, &e.value, sizeof(float) * static_cast<size_t>(kInstanced[i].width));
        }
        rec[kBlendWeightOffset] = r->GetBlendShapeWeight(0);
        b.maxOutline = std::max(b.maxOutline, rec[28]);
    }
}

void ReadGlobals()
{
    for (int i = 0; i < 20; ++i) {
        const char* n = kGlobals[i].name;
        S().globals[i] = (*n && Shader::HasGlobal(n)) ? Shader::GetGlobalFloat(n) : kGlobals[i].value;
    }
    S().globals[14] = std::nearbyint(S().globals[14]);
}

float MatValue(const detail::Batch& b, const char* name)
{
    int id = PropertyToID(name);
    for (const auto& e : b.key.overrides)
        if (e.id == id) return e.value.x;
    return b.material->GetFloat(id);
}
glm::vec4 MatColor(const detail::Batch& b, const char* name)
{
    int id = PropertyToID(name);
    for (const auto& e : b.key.overrides)
        if (e.id == id) return e.value;
    return b.material->GetVector(id);
}

void SetToonUniforms(const ToonProgram& p, const detail::Batch& b)
{
    const float m[24] = {
        MatValue(b, "_RampThreshold"),     MatValue(b, "_RampSmooth"),        MatValue(b, "_CastedShadowIntensity"),
        MatValue(b, "_ShadowIntensity"),   MatValue(b, "_SpecularDistance"),  MatValue(b, "_SpecularPower"),
        MatValue(b, "_SpecularSmoothness"), MatValue(b, "_RimOperationAdd_Blend"), MatValue(b, "_RimThreshold"),
        MatValue(b, "_RimPower"),          MatValue(b, "_RimSmoothness"),     MatValue(b, "_RimShadowOffset"),
        MatValue(b, "_RimShadowPower"),    MatValue(b, "_RimIntensity"),      MatValue(b, "_HighlightOperation"),
        MatValue(b, "_HighlightSpeed"),    MatValue(b, "_HighlightRotation"), MatValue(b, "_HighlightTiling"),
        MatValue(b, "_HighlightContrast"), MatValue(b, "_HighlightSaturation"), MatValue(b, "_HighlightGamma"),
        MatValue(b, "_WorldTiling"),       0.f,                               0.f,
    };
    glUniform4fv(p.mat, 6, m);
    glUniform4fv(p.shadowColor, 1, glm::value_ptr(MatColor(b, "_ShadowColor")));
    glUniform4fv(p.specColor, 1, glm::value_ptr(MatColor(b, "_SpecularColor")));
    glUniform4fv(p.rimColor, 1, glm::value_ptr(MatColor(b, "_RimColor")));
}

void SetFrameUniforms(const ToonProgram& p, const glm::mat4& viewProj, const RenderView& view, float outlineScale)
{
    glUseProgram(p.id);
    glUniform1i(p.objects, 0);
    glUniform1i(p.shadowMap, 1);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(S().shadowMatrix));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(view.position));
    glUniform2f(p.outline, outlineScale, view.orthographic ? 1.f : 0.f);
    glm::vec3 toLight = -glm::normalize(RenderSettings::lightDirection);
    glUniform3fv(p.lightDir, 1, glm::value_ptr(toLight));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(glm::vec3(RenderSettings::lightColor)));
    glUniform3fv(p.ambient, 1, glm::value_ptr(glm::vec3(RenderSettings::ambientColor)));
    glUniform4f(p.fog, RenderSettings::fog ? 1.f : 0.f, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, 0.f);
    glUniform3fv(p.fogColor, 1, glm::value_ptr(glm::vec3(RenderSettings::fogColor)));
    const float* g = S().globals;
    const float packed[20] = {g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9],
                              g[10], g[11], g[12], g[13], g[14], 0.f, g[16], g[17], g[18], g[19]};
    glUniform4fv(p.global, 5, packed);
    glUniform1f(p.time, Time::time());
    const float texel = S().shadowSize > 0 ? 1.f / static_cast<float>(S().shadowSize) : 0.f;
    glUniform2f(p.shadowTexel, texel, texel);
}

void ApplyCull(CullMode mode, bool invert)
{
    if (mode == CullMode::None) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    bool back = mode == CullMode::Back;
    if (invert) back = !back;
    glCullFace(back ? GL_BACK : GL_FRONT);
}

void ApplyBlend(BlendMode mode)
{
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void DrawBatch(detail::Batch& b)
{
    glBindVertexArray(b.vao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.objectTexture);
    const auto count = static_cast<GLsizei>(b.indices.size());
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    Device::CountDraw(count, true);
    Device::mutableStats().objects += b.live;
}

bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

void EnsureShadowMap(int size)
{
    State& s = S();
    if (s.shadowSize == size && s.shadowTexture) return;
    if (!s.shadowTexture) glGenTextures(1, &s.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!s.shadowFramebuffer) glGenFramebuffers(1, &s.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    s.shadowSize = size;
}

// World bounds of the shadow casters; receivers beyond them only need depth range.
bool ShadowBounds(glm::vec3& lo, glm::vec3& hi)
{
    bool any = false;
    for (auto& b : S().batches) {
        if (!b->key.cast || b->material->transparent()) continue;
        for (Renderable* r : b->slots) {
            if (!r || !r->mesh) continue;
            const Bounds& mb = r->mesh->bounds();
            const glm::mat4 w = r->worldMatrix();
            glm::vec3 c = glm::vec3(w * glm::vec4(mb.center(), 1.f));
            glm::vec3 e = mb.extents();
            glm::vec3 ext = glm::abs(glm::vec3(w[0])) * e.x + glm::abs(glm::vec3(w[1])) * e.y + glm::abs(glm::vec3(w[2])) * e.z;
            if (!any) {
                lo = c - ext;
                hi = c + ext;
                any = true;
            } else {
                lo = glm::min(lo, c - ext);
                hi = glm::max(hi, c + ext);
            }
        }
    }
    return any;
}

void RenderShadowMap()
{
    State& s = S();
    const int quality = platform::QualitySettings::GetQualityLevel();
    s.shadowsThisFrame = false;
    if (quality < 1 || !RenderSettings::shadows) return;
    glm::vec3 lo, hi;
    if (!ShadowBounds(lo, hi)) return;
    EnsureShadowMap(quality >= 2 ? 2048 : 1024);
    const glm::vec3 center = (lo + hi) * 0.5f;
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f) * 1.3f;
    const glm::vec3 dir = glm::normalize(RenderSettings::lightDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
    const glm::mat4 lightView = glm::lookAt(center - dir * radius * 3.f, center, up);
    const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.f, radius * 8.f);
    const glm::mat4 lightViewProj = lightProj * lightView;
    const glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
    s.shadowMatrix = bias * lightViewProj;

    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glViewport(0, 0, s.shadowSize, s.shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);
    const ToonProgram& p = s.toon[kShadow];
    glUseProgram(p.id);
    glUniform1i(p.objects, 0);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    for (auto& b : s.batches) {
        if (!b->key.cast || b->live == 0 || b->material->transparent()) continue;
        ApplyCull(b->material->cull(), false);
        DrawBatch(*b);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    s.shadowsThisFrame = true;
}

void DrawSky(const RenderView& view, const glm::mat4& viewProj)
{
    State& s = S();
    const auto& sky = RenderSettings::skybox;
    if (!sky || sky->shader()->kind() != ShaderKind::Skybox) return;
    glUseProgram(s.sky);
    const glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(s.skyInvViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform4fv(s.skyTop, 1, glm::value_ptr(sky->GetColor("_TopColor")));
    glUniform4fv(s.skyHorizon, 1, glm::value_ptr(sky->GetColor("_HorizonColor")));
    glUniform4fv(s.skyBottom, 1, glm::value_ptr(sky->GetColor("_BottomColor")));
    glUniform1f(s.skyExponent, sky->GetFloat("_Exponent"));
    glUniform4fv(s.skySunDir, 1, glm::value_ptr(-glm::vec4(RenderSettings::lightDirection, 0.f)));
    glUniform4fv(s.skySunColor, 1, glm::value_ptr(sky->GetColor("_SunColor")));
    (void)view;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Device::CountDraw(3, true);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void DrawBillboards(const RenderView& view, const glm::mat4& viewProj)
{
    State& s = S();
    const auto start = std::chrono::steady_clock::now();
    BillboardSink& sink = s.sink;
    sink.Clear();
    const glm::mat4 inv = glm::inverse(view.view);
    sink.right = glm::normalize(glm::vec3(inv[0]));
    sink.up = glm::normalize(glm::vec3(inv[1]));
    sink.forward = -glm::normalize(glm::vec3(inv[2]));
    sink.cameraPosition = glm::vec3(inv[3]);
    for (BillboardSource* src : detail::BillboardSources())
        if (InMask(view.cullingMask, src->renderLayer())) src->AppendBillboards(sink);

    size_t maxQuads = 0;
    for (int i = 0; i < kBillboardBucketCount; ++i)
        maxQuads = std::max(maxQuads, sink.vertices(static_cast<BillboardBucket>(i)).size() / 4);
    Device::mutableStats().buildMilliseconds += Since(start);
    if (maxQuads == 0) return;
    if (!s.billboardVao) {
        glGenVertexArrays(1, &s.billboardVao);
        glGenBuffers(1, &s.billboardVbo);
        glGenBuffers(1, &s.billboardIbo);
        glBindVertexArray(s.billboardVao);
        glBindBuffer(GL_ARRAY_BUFFER, s.billboardVbo);
        const GLsizei stride = sizeof(BillboardVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BillboardVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(BillboardVertex, color)));
    }
    glBindVertexArray(s.billboardVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.billboardIbo);
    if (maxQuads > s.billboardQuadCapacity) {
        s.billboardQuadCapacity = std::max<size_t>(maxQuads * 2, 256);
        std::vector<uint32_t> idx(s.billboardQuadCapacity * 6);
        for (size_t q = 0; q < s.billboardQuadCapacity; ++q) {
            const auto v = static_cast<uint32_t>(q * 4);
            const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(quad, quad + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (int i = 0; i < kBillboardBucketCount; ++i) {
        const auto bucket = static_cast<BillboardBucket>(i);
        const auto& verts = sink.vertices(bucket);
        if (verts.empty()) continue;
        const bool text = bucket == BillboardBucket::Text || bucket == BillboardBucket::OverlayText;
        if (i >= static_cast<int>(BillboardBucket::OverlayAlpha)) glDisable(GL_DEPTH_TEST);
        glBindBuffer(GL_ARRAY_BUFFER, s.billboardVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(BillboardVertex)), verts.data(), GL_STREAM_DRAW);
        const GLuint program = text ? s.billboardText : s.billboard;
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(glGetUniformLocation(program, "u_tex"), 0);
        glUniform4f(glGetUniformLocation(program, "u_tint"), 1.f, 1.f, 1.f, 1.f);
        glUniform4f(glGetUniformLocation(program, "u_outline"), 0.12f, 0.08f, 0.05f, 0.14f);
        if (text) Device::BindTexture(TextAtlas::Default().texture(), 0);
        else Device::BindTexture(*s.particleAtlas, 0);
        if (bucket == BillboardBucket::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const auto count = static_cast<GLsizei>(verts.size() / 4 * 6);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        Device::CountDraw(count, true);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace

namespace detail {
std::vector<RenderView*>& Views()
{
    static std::vector<RenderView*> views;
    return views;
}
std::vector<BillboardSource*>& BillboardSources()
{
    static std::vector<BillboardSource*> sources;
    return sources;
}
} // namespace detail

// --- Renderable -------------------------------------------------------------

Renderable::~Renderable() { UnregisterFromRendering(); }

void Renderable::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    // Only overrides that are not per-object values decide the batch.
    auto kept = [&](const MaterialPropertyBlock& b) {
        std::vector<MaterialPropertyBlock::Entry> out;
        for (const auto& e : b.entries())
            if (InstancedIndex(e.id) < 0) out.push_back(e);
        std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.id < y.id; });
        return out;
    };
    if (kept(block) != kept(m_block)) ++m_blockVersion;
    m_block = block;
}

void Renderable::SetBlendShapeWeight(int index, float weight)
{
    if (index == 0) m_blendWeight = weight;
}

float Renderable::GetBlendShapeWeight(int index) const { return index == 0 ? m_blendWeight : 0.f; }

void Renderable::RegisterForRendering()
{
    if (m_registered) return;
    m_registered = true;
    auto& list = S().renderables;
    m_worldIndex = list.size();
    list.push_back(this);
}

void Renderable::UnregisterFromRendering()
{
    if (!m_registered) return;
    m_registered = false;
    SceneRenderer::Forget(*this);
    auto& list = S().renderables;
    if (m_worldIndex < list.size() && list[m_worldIndex] == this) {
        list[m_worldIndex] = list.back();
        list[m_worldIndex]->m_worldIndex = m_worldIndex;
        list.pop_back();
    }
}

// --- SceneRenderer ----------------------------------------------------------

bool SceneRenderer::Init()
{
    State& s = S();
    const char* variants[kVariantCount] = {
        "#define SHADOWS 0\n", "#define SHADOWS 1\n", "#define SHADOWS 2\n", "#define SHADOWS 0\n#define UNLIT\n",
        "#define SHADOWS 0\n#define PASS_OUTLINE\n", "#define SHADOWS 0\n#define PASS_SHADOW\n",
    };
    for (int i = 0; i < kVariantCount; ++i) {
        s.toon[i].id = Device::BuildProgram(glsl::kToonVertex, glsl::kToonFragment, variants[i], "toon");
        if (!s.toon[i].id) return false;
        s.toon[i].Locate();
    }
    s.sky = Device::BuildProgram(glsl::kSkyVertex, glsl::kSkyFragment, "", "sky");
    s.billboard = Device::BuildProgram(glsl::kBillboardVertex, glsl::kBillboardFragment, "", "billboard");
    s.billboardText = Device::BuildProgram(glsl::kBillboardVertex, glsl::kBillboardFragment, "#define SDF_TEXT\n", "text");
    if (!s.sky || !s.billboard || !s.billboardText) return false;
    s.skyInvViewProj = glGetUniformLocation(s.sky, "u_invViewProj");
    s.skyTop = glGetUniformLocation(s.sky, "u_top");
    s.skyHorizon = glGetUniformLocation(s.sky, "u_horizon");
    s.skyBottom = glGetUniformLocation(s.sky, "u_bottom");
    s.skyExponent = glGetUniformLocation(s.sky, "u_exponent");
    s.skySunDir = glGetUniformLocation(s.sky, "u_sunDir");
    s.skySunColor = glGetUniformLocation(s.sky, "u_sunColor");
    glGenVertexArrays(1, &s.emptyVao);
    s.particleAtlas = MakeParticleAtlas();
    s.ready = true;
    return true;
}

void SceneRenderer::Shutdown()
{
    State& s = S();
    for (Renderable* r : s.renderables) {
        r->m_batch = nullptr;
        r->m_slot = -1;
    }
    s.batches.clear();
    for (auto& t : s.toon)
        if (t.id) glDeleteProgram(t.id);
    for (GLuint p : {s.sky, s.billboard, s.billboardText})
        if (p) glDeleteProgram(p);
    if (s.emptyVao) glDeleteVertexArrays(1, &s.emptyVao);
    if (s.billboardVao) glDeleteVertexArrays(1, &s.billboardVao);
    for (GLuint b : {s.billboardVbo, s.billboardIbo})
        if (b) glDeleteBuffers(1, &b);
    if (s.shadowTexture) glDeleteTextures(1, &s.shadowTexture);
    if (s.shadowFramebuffer) glDeleteFramebuffers(1, &s.shadowFramebuffer);
    s.particleAtlas.reset();
    std::vector<Renderable*> keep = std::move(s.renderables);
    s = State{};
    s.renderables = std::move(keep);
    Device::FlushDeletes();
}

void SceneRenderer::Forget(Renderable& r)
{
    if (r.m_batch) r.m_batch->Remove(r);
}

void SceneRenderer::Prepare()
{
    auto start = std::chrono::steady_clock::now();
    State& s = S();
    ReadGlobals();
    for (Renderable* r : s.renderables) {
        if (!r->mesh || !r->sharedMaterial) {
            Forget(*r);
            continue;
        }
        const bool meshChanged = r->m_slotMesh != r->mesh.get() || r->m_slotMeshVersion != r->mesh->version();
        bool keyChanged = r->m_batch == nullptr || r->m_batchKeyVersion != r->m_blockVersion ||
                          r->m_batch->key.material != r->sharedMaterial.get() || r->m_batch->key.layer != r->renderLayer() ||
                          r->m_batch->key.cast != r->castShadows || r->m_batch->key.receive != r->receiveShadows;
        if (!meshChanged && !keyChanged) continue;
        Forget(*r);
        detail::Batch& b = FindBatch(KeyFor(*r), r->sharedMaterial);
        b.Add(*r);
        r->m_batchKeyVersion = r->m_blockVersion;
    }
    auto& batches = s.batches;
    batches.erase(std::remove_if(batches.begin(), batches.end(), [](const auto& b) { return b->live == 0; }), batches.end());
    for (auto& b : batches) {
        b->CompactIfSparse();
        FillRecords(*b);
    }
    std::stable_sort(batches.begin(), batches.end(), [](const auto& a, const auto& b) {
        return a->material->renderQueue() < b->material->renderQueue();
    });
    Device::mutableStats().buildMilliseconds += Since(start);
    for (auto& b : batches) {
        UploadGeometry(*b);
        UploadObjects(*b);
    }
    RenderShadowMap();
}

void SceneRenderer::Draw(RenderView& view, int targetWidth, int targetHeight)
{
    State& s = S();
    const glm::mat4 viewProj = view.projection * view.view;
    const int vx = static_cast<int>(view.viewport.x * static_cast<float>(targetWidth));
    const int vy = static_cast<int>(view.viewport.y * static_cast<float>(targetHeight));
    const int vw = std::max(1, static_cast<int>(view.viewport.z * static_cast<float>(targetWidth)));
    const int vh = std::max(1, static_cast<int>(view.viewport.w * static_cast<float>(targetHeight)));
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    glm::vec4 clear = view.backgroundColor;
    if (view.clearMode == ClearMode::Skybox && !RenderSettings::skybox) clear = RenderSettings::fogColor;
    if (view.clearMode == ClearMode::Skybox || view.clearMode == ClearMode::SolidColor) {
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clearMode == ClearMode::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    if (view.clearMode == ClearMode::Skybox) DrawSky(view, viewProj);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float pixelWorld = view.orthographic ? 2.f * view.orthographicSize / 960.f : 2.f * tanHalf / 960.f;
    const int quality = platform::QualitySettings::GetQualityLevel();
    const int litVariant = !s.shadowsThisFrame ? kLit0 : (quality >= 2 ? kLit2 : kLit1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowsThisFrame ? s.shadowTexture : 0);

    std::vector<detail::Batch*> transparent;
    int bound = -1;
    for (auto& bp : s.batches) {
        detail::Batch& b = *bp;
        if (!InMask(view.cullingMask, b.key.layer)) continue;
        if (b.material->transparent()) {
            transparent.push_back(&b);
            continue;
        }
        const int variant = b.material->shader()->kind() == ShaderKind::Toon ? litVariant : kUnlit;
        if (variant != bound) {
            SetFrameUniforms(s.toon[variant], viewProj, view, pixelWorld);
            bound = variant;
        }
        SetToonUniforms(s.toon[variant], b);
        ApplyBlend(BlendMode::Opaque);
        ApplyCull(b.material->cull(), false);
        DrawBatch(b);
    }
    if (RenderSettings::outlines) {
        bool set = false;
        for (auto& bp : s.batches) {
            detail::Batch& b = *bp;
            if (b.maxOutline <= 0.f || b.material->transparent() || !InMask(view.cullingMask, b.key.layer)) continue;
            if (!set) {
                SetFrameUniforms(s.toon[kOutline], viewProj, view, pixelWorld);
                set = true;
            }
            ApplyBlend(BlendMode::Opaque);
            ApplyCull(CullMode::Back, true);
            DrawBatch(b);
        }
    }
    std::sort(transparent.begin(), transparent.end(), [&](const detail::Batch* a, const detail::Batch* b) {
        if (a->material->renderQueue() != b->material->renderQueue()) return a->material->renderQueue() < b->material->renderQueue();
        return glm::distance(a->firstPosition, view.position) > glm::distance(b->firstPosition, view.position);
    });
    bound = -1;
    for (detail::Batch* b : transparent) {
        const int variant = b->material->shader()->kind() == ShaderKind::Toon ? litVariant : kUnlit;
        if (variant != bound) {
            SetFrameUniforms(s.toon[variant], viewProj, view, pixelWorld);
            bound = variant;
        }
        SetToonUniforms(s.toon[variant], *b);
        ApplyBlend(b->material->blend());
        ApplyCull(b->material->cull(), false);
        DrawBatch(*b);
    }
    DrawBillboards(view, viewProj);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

namespace {

// Soft dot, disc, ring, star, spark and square, 64 px cells in a 256 x 128 atlas.
std::unique_ptr<Texture> MakeParticleAtlas()
{
    constexpr int W = 256, H = 128, C = 64;
    std::vector<uint8_t> px(static_cast<size_t>(W * H * 4), 0);
    for (int cell = 0; cell < 6; ++cell) {
        const int ox = (cell % 4) * C, oy = (cell / 4) * C;
        for (int y = 0; y < C; ++y)
            for (int x = 0; x < C; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / C * 2.f - 1.f;
                const float v = (static_cast<float>(y) + 0.5f) / C * 2.f - 1.f;
                const float r = std::sqrt(u * u + v * v);
                float a = 0.f;
                switch (cell) {
                case 0: a = std::pow(std::clamp(1.f - r, 0.f, 1.f), 1.6f); break;
                case 1: a = std::clamp((0.92f - r) * 24.f, 0.f, 1.f); break;
                case 2: a = std::clamp((0.1f - std::abs(r - 0.78f)) * 20.f, 0.f, 1.f); break;
                case 3: {
                    const float ang = std::atan2(v, u);
                    const float arm = 0.35f + 0.55f * std::pow(std::abs(std::cos(ang * 2.f)), 8.f);
                    a = std::clamp((arm - r) * 10.f, 0.f, 1.f) + 0.5f * std::pow(std::clamp(1.f - r, 0.f, 1.f), 3.f);
                    break;
                }
                case 4: a = std::pow(std::clamp(1.f - std::abs(u), 0.f, 1.f), 0.7f) * std::pow(std::clamp(1.f - std::abs(v) * 1.05f, 0.f, 1.f), 2.f); break;
                default: a = (std::abs(u) < 0.85f && std::abs(v) < 0.85f) ? 1.f : 0.f; break;
                }
                uint8_t* p = &px[static_cast<size_t>(((oy + y) * W + ox + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
            }
    }
    auto t = std::make_unique<Texture>(W, H, TextureFilter::Linear, TextureWrap::Clamp);
    t->SetPixels(px.data());
    return t;
}

} // namespace

glm::vec4 ParticleShapeUV(ParticleShape shape)
{
    const int cell = static_cast<int>(shape);
    const float u0 = static_cast<float>(cell % 4) * 0.25f, v0 = static_cast<float>(cell / 4) * 0.5f;
    return {u0 + 0.004f, v0 + 0.008f, u0 + 0.246f, v0 + 0.492f};
}

} // namespace engine::gfx
