/*
 * Keeps the list of registered renderables and turns it into a drawn frame. Registering only adds
 * an object to the list; Prepare gives it a batch, moves it when its mesh or key changes, fills
 * and uploads the batches and renders the shadow map. Draw then goes through those batches for one
 * view: opaque, outlines, transparent, billboards. Init has to succeed first, and Prepare has to
 * run before the frame's views are drawn. SetPropertyBlock raises a version when overrides that
 * can split a batch change, which is how Prepare notices.
 */
#include "engine/gfx/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/Node.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/InsertionSort.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RenderView.h"
#include "engine/gfx/SceneRendererParts.h"
#include "engine/platform/QualitySettings.h"

namespace engine::gfx {

using namespace scene;

namespace detail {
// The list is created on first use, so it exists even for a caller that runs during static
// initialisation.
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

int Renderable::renderLayer() const { return m_drawnAt ? m_drawnAt->layer : 0; }

Renderable::Placement Renderable::placement() const
{
    Placement p;
    if (m_drawnAt) p.group = m_drawnAt->renderGroup(p.stamp);
    return p;
}

// An object without a node has no group, so its world matrix is the right answer and the argument
// is not needed.
glm::mat4 Renderable::matrixInGroup(const Node* group) const { return m_drawnAt ? m_drawnAt->MatrixIn(group) : worldMatrix(); }

// Compares the new block with the old one before replacing it, to tell a change of batch from a
// change of values. A new colour only raises the values version; a new value for a property
// outside the object table also raises the block version, and Prepare then looks for another
// batch.
void Renderable::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    // Only overrides that are not per-object values decide the batch; ids are
    // unique in a block, so the same kept entries in any order are the same key.
    auto keptCount = [](const MaterialPropertyBlock& b) {
        return std::count_if(b.entries().begin(), b.entries().end(), [](const auto& e) { return InstancedIndex(e.id) < 0; });
    };
    auto sameKept = [&] {
        // With equal counts and unique ids, finding each new entry in the old block is enough to
        // show that the two sets are the same.
        if (keptCount(block) != keptCount(m_block)) return false;
        for (const auto& e : block.entries()) {
            if (InstancedIndex(e.id) >= 0) continue;
            const auto& mine = m_block.entries();
            if (std::find(mine.begin(), mine.end(), e) == mine.end()) return false;
        }
        return true;
    };
    if (!sameKept()) ++m_blockVersion;
    ++m_valuesVersion;
    m_block = block;
}

// Indices other than 0 are ignored, and an unchanged weight does not mark the record stale. The
// weight is not clamped here.
void Renderable::SetBlendShapeWeight(int index, float weight)
{
    if (index != 0 || weight == m_blendWeight) return;
    m_blendWeight = weight;
    ++m_valuesVersion;
}

float Renderable::GetBlendShapeWeight(int index) const { return index == 0 ? m_blendWeight : 0.f; }

void Renderable::RegisterForRendering()
{
    if (m_registered) return;
    m_registered = true;
    auto& list = S().renderables;
    // Remembering the position lets UnregisterFromRendering remove the object without searching
    // the list.
    m_worldIndex = list.size();
    list.push_back(this);
}

void Renderable::UnregisterFromRendering()
{
    if (!m_registered) return;
    m_registered = false;
    // The batch holds a raw pointer to this object, so it has to let go before the object can be
    // destroyed.
    SceneRenderer::Forget(*this);
    auto& list = S().renderables;
    if (m_worldIndex < list.size() && list[m_worldIndex] == this) {
        // The last object fills the gap and learns its new position: removing A from A, B, C
        // leaves C, B with C at index 0. List order is therefore not stable. If this object is
        // itself the last, the two writes change nothing.
        list[m_worldIndex] = list.back();
        list[m_worldIndex]->m_worldIndex = m_worldIndex;
        list.pop_back();
    }
}

// --- SceneRenderer ----------------------------------------------------------

bool SceneRenderer::Init()
{
    State& s = S();
    // The variant constants (kLit0, kUnlit, kOutline and so on) index s.toon, so the order of
    // these defines has to match them.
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
    s.billboardUniforms.Locate(s.billboard);
    s.billboardTextUniforms.Locate(s.billboardText);
    s.skyInvViewProj = glGetUniformLocation(s.sky, "u_invViewProj");
    s.skyTop = glGetUniformLocation(s.sky, "u_top");
    s.skyHorizon = glGetUniformLocation(s.sky, "u_horizon");
    s.skyBottom = glGetUniformLocation(s.sky, "u_bottom");
    s.skyExponent = glGetUniformLocation(s.sky, "u_exponent");
    s.skySunDir = glGetUniformLocation(s.sky, "u_sunDir");
    s.skySunColor = glGetUniformLocation(s.sky, "u_sunColor");
    // The core profile needs a vertex array bound even for a draw that reads no vertex attributes.
    glGenVertexArrays(1, &s.emptyVao);
    s.particleAtlas = MakeParticleAtlas();
    s.particleAtlas->label("particle atlas");
    // Set only at the end, so a failed program build leaves the renderer marked as not ready.
    s.ready = true;
    return true;
}

// Releases the GPU resources but keeps the renderables registered. After another Init, the next
// Prepare finds them without a batch and builds everything again.
void SceneRenderer::Shutdown()
{
    State& s = S();
    // The batches are about to be destroyed; a pointer left behind would be followed by the next
    // Forget.
    for (Renderable* r : s.renderables) {
        r->m_batch = nullptr;
        r->m_slot = -1;
    }
    s.batches.clear();
    s.spareBatches.clear();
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
    // Resetting the state would empty the list while the objects still count as registered, and
    // RegisterForRendering would then refuse to add them again.
    std::vector<Renderable*> keep = std::move(s.renderables);
    s = State{};
    s.renderables = std::move(keep);
    Device::FlushDeletes();
}

// Takes the object out of its batch but leaves it in the list of renderables, so a later Prepare
// can place it again.
void SceneRenderer::Forget(Renderable& r)
{
    if (r.m_batch) r.m_batch->Remove(r);
}

// Does the work all views of a frame share. The order matters: objects are placed in batches,
// empty batches leave, records are filled, then the data is uploaded.
void SceneRenderer::Prepare()
{
    auto start = std::chrono::steady_clock::now();
    State& s = S();
    ReadGlobals();
    // Batches emptied since the last frame wait as spares for the keys that come next.
    RetireEmptyBatches();
    // Each fragment has a mesh of its own: reading thousands of versions costs a cache miss each.
    const uint64_t meshEdits = Mesh::edits();
    // If no mesh was edited since the last frame, comparing mesh pointers is enough and the meshes
    // themselves are not touched.
    const bool meshesEdited = meshEdits != s.seenMeshEdits;
    s.seenMeshEdits = meshEdits;
    // Objects lie all over the heap and the rasteriser has just emptied the
    // caches: load each object well ahead, and its node half as far ahead.
    constexpr size_t kAhead = 16;
    const size_t count = s.renderables.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const auto* ahead = reinterpret_cast<const char*>(s.renderables[i + kAhead]);
            __builtin_prefetch(ahead);
            // The fields read each frame may reach into a second cache line, 64 bytes further on.
            __builtin_prefetch(ahead + 64);
        }
        // Half the distance, because finding the node means reading the object, which was
        // requested eight steps earlier.
        if (i + kAhead / 2 < count)
            if (const Node* n = s.renderables[i + kAhead / 2]->m_drawnAt) n->PrefetchPlacement();
        Renderable* r = s.renderables[i];
        // Nothing to draw: the object leaves its batch but stays registered, and is placed again
        // once it has both.
        if (!r->mesh || !r->sharedMaterial) {
            Forget(*r);
            continue;
        }
        const Renderable::Placement placed = r->placement();
        r->m_placementStamp = placed.stamp;
        const bool meshChanged =
            r->m_slotMesh != r->mesh.get() || (meshesEdited && r->m_slotMeshVersion != r->mesh->version());
        // The null test must stay first, as the later ones follow m_batch. Public fields such as
        // castShadows can be set directly without raising a version, so they are compared with the
        // key each frame.
        bool keyChanged = r->m_batch == nullptr || r->m_batchKeyVersion != r->m_blockVersion ||
                          r->m_batch->key.group != placed.group ||
                          r->m_batch->key.material != r->sharedMaterial.get() || r->m_batch->key.layer != r->renderLayer() ||
                          r->m_batch->key.cast != r->castShadows || r->m_batch->key.receive != r->receiveShadows;
        if (!meshChanged && !keyChanged) continue;
        // Must come before Add, or the old batch would keep drawing the object as well.
        Forget(*r);
        FindBatch(KeyFor(*r, placed.group), r->sharedMaterial).Add(*r);
        r->m_batchKeyVersion = r->m_blockVersion;
    }
    auto& batches = s.batches;
    // Moving objects may have emptied more batches, and FillRecords needs a material, which an
    // empty batch should no longer hold on to.
    RetireEmptyBatches();
    // Records are written in slot order: the object tables fill front to back.
    for (auto& b : batches) {
        // Compacting may change which slot an object has, so it precedes the writing of records.
        b->CompactIfSparse();
        FillRecords(*b);
    }
    // Draw takes opaque batches in this order, so lower render queues are drawn first.
    InsertionSort(batches.begin(), batches.end(), [](const auto& a, const auto& b) {
        return a->material->renderQueue() < b->material->renderQueue();
    });
    // The time covers building on the CPU only; uploads and the shadow map come after it.
    Device::mutableStats().buildMilliseconds += Since(start);
    for (auto& b : batches) {
        UploadGeometry(*b);
        UploadObjects(*b);
    }
    RenderShadowMap();
}

// Draws one view into its part of the target. The viewport is given in fractions: x = 0.5 on a
// target 1920 wide starts at pixel 960. Width and height are kept to at least one pixel.
void SceneRenderer::Draw(RenderView& view, int targetWidth, int targetHeight)
{
    State& s = S();
    const glm::mat4 viewProj = view.projection * view.view;
    const int vx = static_cast<int>(view.viewport.x * static_cast<float>(targetWidth));
    const int vy = static_cast<int>(view.viewport.y * static_cast<float>(targetHeight));
    const int vw = std::max(1, static_cast<int>(view.viewport.z * static_cast<float>(targetWidth)));
    const int vh = std::max(1, static_cast<int>(view.viewport.w * static_cast<float>(targetHeight)));
    const bool whole = vx == 0 && vy == 0 && vw == targetWidth && vh == targetHeight;
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport, so without the scissor a view covering part of the target
    // would wipe the others.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    // Clearing depth has no effect while depth writes are off.
    glDepthMask(GL_TRUE);
    glm::vec4 clear = view.backgroundColor;
    if (view.clearMode == ClearMode::Skybox && !RenderSettings::Get().skybox) clear = RenderSettings::Get().fogColor;
    if (view.clearMode == ClearMode::Skybox || view.clearMode == ClearMode::SolidColor) {
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (whole) Device::CountClear();
    } else if (view.clearMode == ClearMode::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
        if (whole) Device::CountClear();
    }
    glDisable(GL_SCISSOR_TEST);
    if (view.clearMode == ClearMode::Skybox) DrawSky(view, viewProj);
    ForgetAppliedState();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Outline widths follow the field the view is drawn with.
    const float tanHalf = 1.f / view.projection[1][1];
    const float pixelWorld = view.orthographic ? 2.f * view.orthographicSize / 960.f : 2.f * tanHalf / 960.f;
    const int quality = platform::QualitySettings::GetQualityLevel();
    // Without a shadow map this frame the variant that reads none is used; otherwise quality level
    // 2 and up selects kLit2.
    const int litVariant = !s.shadowsThisFrame ? kLit0 : (quality >= 2 ? kLit2 : kLit1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowsThisFrame ? s.shadowTexture : 0);

    std::vector<detail::Batch*>& transparent = s.transparent;
    transparent.clear();
    int bound = -1;
    for (auto& bp : s.batches) {
        detail::Batch& b = *bp;
        if (!InMask(view.cullingMask, b.key.layer)) continue;
        if (b.material->transparent()) {
            transparent.push_back(&b);
            continue;
        }
        const int variant = b.material->shader()->kind() == ShaderKind::Toon ? litVariant : kUnlit;
        // Frame uniforms are set again only when the variant changes, so neighbouring batches with
        // the same one skip that work.
        if (variant != bound) {
            SetFrameUniforms(s.toon[variant], viewProj, view, pixelWorld);
            bound = variant;
        }
        SetToonUniforms(s.toon[variant], b);
        ApplyBlend(BlendMode::Opaque);
        ApplyCull(b.material->cull(), false);
        DrawBatch(s.toon[variant], b);
    }
    if (RenderSettings::Get().outlines) {
        bool set = false;
        for (auto& bp : s.batches) {
            detail::Batch& b = *bp;
            // maxOutline is the widest in the batch, so a single outlined object is enough to draw
            // the whole batch here.
            if (b.maxOutline <= 0.f || b.material->transparent() || !InMask(view.cullingMask, b.key.layer)) continue;
            if (!set) {
                SetFrameUniforms(s.toon[kOutline], viewProj, view, pixelWorld);
                set = true;
            }
            ApplyBlend(BlendMode::Opaque);
            // Inverted back culling removes the front faces and leaves the back faces to form the
            // outline.
            ApplyCull(CullMode::Back, true);
            DrawBatch(s.toon[kOutline], b);
        }
    }
    // Blending depends on order, so within a render queue the farthest batch goes first. Distance
    // is measured to the batch's first live object; objects inside a batch are not sorted.
    std::sort(transparent.begin(), transparent.end(), [&](const detail::Batch* a, const detail::Batch* b) {
        if (a->material->renderQueue() != b->material->renderQueue()) return a->material->renderQueue() < b->material->renderQueue();
        return glm::distance(a->firstPosition, view.position) > glm::distance(b->firstPosition, view.position);
    });
    // The outline pass may have left another program in use, so the first transparent batch has to
    // select its own.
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
        DrawBatch(s.toon[variant], *b);
    }
    DrawBillboards(view, viewProj);
    // The calls below change GL state directly, so the remembered state would no longer be true.
    ForgetAppliedState();
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace engine::gfx
