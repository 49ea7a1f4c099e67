/*
 * Turns scene batches into GL data and draw calls: finds the batch an object belongs to, writes
 * its per-object record, uploads what changed and draws. KeyFor reduces an object to a key,
 * FindBatch returns the batch with that key or sets one up, and FillRecords writes the records in
 * the group's space along with the batch's bounds. UploadObjects must follow FillRecords, and both
 * uploads must come before DrawBatch. SetFrameUniforms selects the program, so it precedes
 * SetToonUniforms and DrawBatch. Batches, spares, global values and the last applied cull and
 * blend state are shared through S().
 */
#include "engine/gfx/SceneRendererParts.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RenderView.h"
#include "engine/gfx/VertexLayout.h"

namespace engine::gfx::scene {

namespace {

// Global shading values with the defaults the look is tuned around.
struct GlobalDefault {
    const char* name;
    // Used while no global of this name has been set.
    float value;
};
// The position in this table is the index into S().globals, and SetFrameUniforms packs the values
// by that index. Reordering entries would feed the shader the wrong values, and would also break
// the rounding of index 14 in ReadGlobals.
constexpr GlobalDefault kGlobals[20] = {
    {"Global_RampThreshold", 0.f},     {"Global_RampSmooth", 1.f},         {"Global_CastedShadowIntensity", 1.f},
    {"Global_ShadowIntensity", 0.3f},  {"Global_SpecularDistance", 0.f},   {"Global_SpecularPower", 8.f},
    {"Global_SpecularSmoothness", 0.f}, {"Global_SpecularIntensity", 0.f}, {"Global_RimThreshold", 0.f},
    {"Global_RimPower", 5.f},          {"Global_RimSmoothness", 0.f},      {"Global_RimShadowOffset", 1.f},
    {"Global_RimShadowPower", 1.f},    {"Global_RimIntensity", 0.15f},     {"Global_RimOperationAdd_Blend", 0.f},
    {"", 0.f},                         {"Global_Contrast", 1.f},           {"Global_Brightness", 0.f},
    {"Global_Saturation", 1.f},        {"Global_Gamma", 1.f},
};

} // namespace

// Sends only the vertices and indices appended since the last upload. The uploaded counts mark how
// much of each array the GPU already holds, so code that edits or removes earlier elements has to
// lower them, or the old data stays in the buffer.
void UploadGeometry(detail::Batch& b)
{
    if (!b.vao) {
        CreateVertexArray(b.vao, b.vbo, b.ibo, sizeof(StreamVertex),
                          {{3, GL_FLOAT, offsetof(StreamVertex, pos)},
                           {3, GL_FLOAT, offsetof(StreamVertex, normal)},
                           {3, GL_FLOAT, offsetof(StreamVertex, smooth)},
                           {4, GL_UNSIGNED_BYTE, offsetof(StreamVertex, color)},
                           {2, GL_FLOAT, offsetof(StreamVertex, uv)},
                           {3, GL_FLOAT, offsetof(StreamVertex, delta)},
                           {1, GL_FLOAT, offsetof(StreamVertex, slot)}});
    }
    // The index buffer binding belongs to the vertex array, so this line also selects the buffer
    // for the index uploads below. The GL_ARRAY_BUFFER binding does not, hence the explicit bind
    // that follows.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    if (b.vertices.size() > b.vertexCapacity) {
        // Half as much again leaves room for growth without a reallocation each time: 10000
        // vertices reserve 15000, while 500 reserve the minimum of 1024.
        b.vertexCapacity = std::max<size_t>(b.vertices.size() * 3 / 2, 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertexCapacity * sizeof(StreamVertex)), nullptr, GL_DYNAMIC_DRAW);
        detail::TrackGpuMemory("buffers", detail::GpuKind::Buffer, b.vbo, static_cast<long long>(b.vertexCapacity * sizeof(StreamVertex)));
        // glBufferData with no data discards the old contents, so everything has to be sent again,
        // not just the new tail.
        b.uploadedVertices = 0;
    }
    if (b.uploadedVertices < b.vertices.size()) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(b.uploadedVertices * sizeof(StreamVertex)),
                        static_cast<GLsizeiptr>((b.vertices.size() - b.uploadedVertices) * sizeof(StreamVertex)),
                        b.vertices.data() + b.uploadedVertices);
        Device::CountUpload(static_cast<long>((b.vertices.size() - b.uploadedVertices) * sizeof(StreamVertex)), false);
        b.uploadedVertices = b.vertices.size();
    }
    if (b.indices.size() > b.indexCapacity) {
        // Grows like the vertex buffer, with its own minimum: 1000 indices reserve 2048, 4000
        // reserve 6000.
        b.indexCapacity = std::max<size_t>(b.indices.size() * 3 / 2, 2048);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indexCapacity * sizeof(uint32_t)), nullptr, GL_DYNAMIC_DRAW);
        detail::TrackGpuMemory("buffers", detail::GpuKind::Buffer, b.ibo, static_cast<long long>(b.indexCapacity * sizeof(uint32_t)));
        b.uploadedIndices = 0;
    }
    if (b.uploadedIndices < b.indices.size()) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(b.uploadedIndices * sizeof(uint32_t)),
                        static_cast<GLsizeiptr>((b.indices.size() - b.uploadedIndices) * sizeof(uint32_t)),
                        b.indices.data() + b.uploadedIndices);
        Device::CountUpload(static_cast<long>((b.indices.size() - b.uploadedIndices) * sizeof(uint32_t)), false);
        b.uploadedIndices = b.indices.size();
    }
}

// Brings the object table texture up to date with b.objects. Each texel is four floats (16 bytes),
// and a record never crosses a row. New or enlarged storage is filled in one call, otherwise only
// the runs of changed records are sent.
void UploadObjects(detail::Batch& b)
{
    // The added row covers the remainder of the division: with 227 records a row, 500 slots give 2
    // + 1 = 3 rows. An exact multiple gets one spare row, and an empty batch still has one.
    // b.objects must hold all these rows in full, as the complete upload reads them whole.
    const int rows = static_cast<int>(b.slots.size()) / glsl::kObjectsPerRow + 1;
    if (!b.objectTexture) glGenTextures(1, &b.objectTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.objectTexture);
    if (rows > b.textureRows) {
        // At least doubles, so steady growth reallocates rarely: going from 4 rows to 5 allocates
        // 8.
        b.textureRows = std::max(rows, b.textureRows * 2);
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete. Nearest also keeps neighbouring records from being mixed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, b.textureRows, 0, GL_RGBA, GL_FLOAT, nullptr);
        detail::TrackGpuMemory("object tables", detail::GpuKind::Texture, b.objectTexture, 16LL * kRowTexels * b.textureRows);
        // The new storage has undefined contents, so the dirty flags alone would leave unchanged
        // records missing.
        b.allRowsDirty = true;
    }
    // Only the records that changed go up, in runs within their row (a row
    // holds 227 records, 32 KiB); runs a few clean records apart go as one.
    constexpr int kJoinGap = 8;
    const auto perRow = static_cast<size_t>(glsl::kObjectsPerRow);
    // New entries start clean and existing flags are kept, so changes marked before this call are
    // not lost.
    b.dirtyRows.resize(static_cast<size_t>(rows), 0);
    b.dirtySlots.resize(static_cast<size_t>(rows) * perRow, 0);
    if (b.allRowsDirty) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRowTexels, rows, GL_RGBA, GL_FLOAT, b.objects.data());
        Device::CountUpload(16L * kRowTexels * rows, true);
        // The full upload covered every marked record; clearing the flags keeps the loop below
        // from sending them a second time.
        std::fill(b.dirtyRows.begin(), b.dirtyRows.end(), uint8_t{0});
        std::fill(b.dirtySlots.begin(), b.dirtySlots.end(), uint8_t{0});
    }
    // Sends slots first to last, both included, of one row. The run is contiguous in b.objects, so
    // the source is just an offset: texels before it times four floats.
    const auto upload = [&](size_t row, int first, int last) {
        const int x = first * glsl::kObjectTexels, width = (last - first + 1) * glsl::kObjectTexels;
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, static_cast<GLint>(row), width, 1, GL_RGBA, GL_FLOAT,
                        b.objects.data() + (row * kRowTexels + static_cast<size_t>(x)) * 4);
        Device::CountUpload(16L * width, true);
    };
    for (size_t row = 0; row < static_cast<size_t>(rows); ++row) {
        // The row flag guards the slot flags: a slot marked without its row would not be uploaded.
        if (!b.dirtyRows[row]) continue;
        b.dirtyRows[row] = 0;
        uint8_t* slot = b.dirtySlots.data() + row * perRow;
        int first = -1, last = -1;
        for (int i = 0; i < glsl::kObjectsPerRow; ++i) {
            if (!slot[i]) continue;
            slot[i] = 0;
            // Compares with the last dirty slot, not the start of the run. Dirty slots 3 and 11
            // are 8 apart and go up together; 3 and 12 are 9 apart and become two uploads.
            if (first >= 0 && i - last > kJoinGap) {
                upload(row, first, last);
                first = -1;
            }
            if (first < 0) first = i;
            last = i;
        }
        // The last run of the row has no later dirty slot to close it.
        if (first >= 0) upload(row, first, last);
    }
    b.allRowsDirty = false;
}

// True for an override that must split the batch: it has no place in the object record, and the
// material has the property. Overrides of properties the material lacks are left out of the key,
// so they do not separate objects.
bool IsOverrideKept(const MaterialPropertyBlock::Entry& e, const Material& m)
{
    return InstancedIndex(e.id) < 0 && m.HasProperty(e.id);
}

// Collects what objects must share to be drawn in one call. The shared material must not be null;
// Prepare skips objects without one before coming here.
detail::BatchKey KeyFor(const Renderable& r, const Node* group)
{
    detail::BatchKey k;
    k.material = r.sharedMaterial.get();
    k.group = group;
    k.layer = r.renderLayer();
    k.cast = r.castShadows;
    k.receive = r.receiveShadows;
    for (const auto& e : r.propertyBlock().entries())
        if (IsOverrideKept(e, *r.sharedMaterial)) k.overrides.push_back(e);
    // Blocks may list the same overrides in a different order. Sorting by id gives them equal
    // keys, so their objects share a batch.
    std::sort(k.overrides.begin(), k.overrides.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return k;
}

// Looks among the active batches, then the spares, and creates a batch only when there is no
// spare. The reference stays valid while the vector grows, because the batches are held by pointer
// and only the pointers move.
detail::Batch& FindBatch(detail::BatchKey&& key, const std::shared_ptr<Material>& material)
{
    State& s = S();
    for (auto& b : s.batches)
        if (b->key == key) return *b;
    auto& spares = s.spareBatches;
    if (spares.empty()) {
        auto b = std::make_unique<detail::Batch>();
        b->key = std::move(key);
        b->material = material;
        s.batches.push_back(std::move(b));
        return *s.batches.back();
    }
    // The spare that drew this key before keeps its values; otherwise the most recent.
    auto it = std::find_if(spares.begin(), spares.end(), [&](const auto& b) { return b->key == key; });
    // RetireEmptyBatches appends, so the last spare is the one retired most recently.
    if (it == spares.end()) it = std::prev(spares.end());
    // The pointer is moved out before its emptied place is erased; from then on the batch is
    // reached through the end of the active list.
    s.batches.push_back(std::move(*it));
    spares.erase(it);
    s.batches.back()->Reuse(std::move(key), material);
    return *s.batches.back();
}

// Moves batches with no live object to the spares. It must run before FillRecords, which reads the
// material that is released here.
void RetireEmptyBatches()
{
    State& s = S();
    auto& batches = s.batches;
    for (auto it = batches.begin(); it != batches.end();) {
        if ((*it)->live > 0) {
            ++it;
            continue;
        }
        // The front is the oldest spare, so it gives way when the list is full.
        if (s.spareBatches.size() >= kMaxSpareBatches) s.spareBatches.erase(s.spareBatches.begin());
        (*it)->material.reset(); // a spare keeps no material alive
        s.spareBatches.push_back(std::move(*it));
        it = batches.erase(it);
    }
}

namespace {

// The record before per-object values; a material whose values changed
// since the records were written has them all written again.
bool BeginRecords(detail::Batch& b)
{
    const Material& m = *b.material;
    // Read before the early return: a moving group changes this matrix every frame while the
    // records, being in the group's space, can stay as they are.
    b.groupWorld = b.key.group ? b.key.group->localToWorldMatrix() : glm::mat4(1.f);
    b.castsShadows = b.key.cast && !m.transparent();
    if (b.recordsMaterialVersion == m.version()) return false;
    const InstancedLookup& lookup = instanced();
    // Starting from the neutral record gives properties the material lacks a defined value.
    // Material values then go on top, and WriteRecord adds those of the object.
    b.baseRecord = lookup.neutral;
    for (size_t i = 0; i < std::size(kInstanced); ++i) {
        const int id = lookup.ids[i];
        if (!m.HasProperty(id)) continue;
        glm::vec4 v = m.GetVector(id);
        // Copies only as many floats as the field is wide, so neighbouring fields of the record
        // stay intact.
        std::memcpy(b.baseRecord.data() + kInstanced[i].offset, &v, sizeof(float) * static_cast<size_t>(kInstanced[i].width));
    }
    b.baseRecord[kReceiveOffset] = b.key.receive ? 1.f : 0.f;
    b.recordsMaterialVersion = m.version();
    return true;
}

// Builds a record in layers: the batch's base, the matrix, the object's own overrides, then the
// blend weight. Later layers win, so the order matters. The slot's outline and box are kept as
// well, for the batch summary.
void WriteRecord(detail::Batch& b, const Renderable& r, int slot)
{
    const Material& m = *b.material;
    float* rec = b.Record(slot);
    std::memcpy(rec, b.baseRecord.data(), sizeof(float) * kRecordFloats);
    const glm::mat4 w = r.matrixInGroup(b.key.group);
    // glm stores columns, the record stores three rows of four. The translation therefore lands in
    // floats 3, 7 and 11: an object at (5, 2, 0) writes 5, 2 and 0 there, and FillRecords reads
    // them back for sorting.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) rec[row * 4 + col] = w[col][row];
    for (const auto& e : r.propertyBlock().entries()) {
        int i = InstancedIndex(e.id);
        // Overrides outside the record have already been taken into the batch key if the material
        // has them.
        if (i < 0 || !m.HasProperty(e.id)) continue;
        std::memcpy(rec + kInstanced[i].offset, &e.value, sizeof(float) * static_cast<size_t>(kInstanced[i].width));
    }
    rec[kBlendWeightOffset] = r.GetBlendShapeWeight(0);
    detail::SlotState& st = b.slotStates[static_cast<size_t>(slot)];
    // Read back from the finished record, so an override in the object's block counts and not only
    // the material's value.
    st.outline = rec[28];
    if (!b.castsShadows) return;
    // The caster's box in the batch's space, for fitting the shadow map.
    const Bounds& mb = r.mesh->bounds();
    const glm::vec3 e = mb.extents();
    st.center = glm::vec3(w * glm::vec4(mb.center(), 1.f));
    // Absolute matrix columns scaled by the half sizes give the axis-aligned box around the turned
    // one. Extents (2, 1, 1) turned 90 degrees about z become (1, 2, 1).
    st.extent = glm::abs(glm::vec3(w[0])) * e.x + glm::abs(glm::vec3(w[1])) * e.y + glm::abs(glm::vec3(w[2])) * e.z;
}

// The widest outline and the casters' box, gathered slot by slot.
struct Summary {
    float outline = 0.f;
    // While false, lo and hi mean nothing. The first box replaces them, otherwise the origin would
    // be pulled into the bounds.
    bool any = false;
    glm::vec3 lo{0.f}, hi{0.f};
    void Add(const detail::SlotState& st, bool casts)
    {
        // Taken before the shadow test, since objects that cast no shadow can still have an
        // outline.
        outline = std::max(outline, st.outline);
        if (!casts) return;
        lo = any ? glm::min(lo, st.center - st.extent) : st.center - st.extent;
        hi = any ? glm::max(hi, st.center + st.extent) : st.center + st.extent;
        any = true;
    }
    void Into(detail::Batch& b) const
    {
        b.maxOutline = outline;
        b.hasBounds = any;
        b.groupLo = lo;
        b.groupHi = hi;
        b.summaryDirty = false;
    }
};

} // namespace

// Rewrites the records that are out of date and renews the batch's widest outline, caster bounds
// and sorting position. Empty slots are skipped throughout.
void FillRecords(detail::Batch& b)
{
    const bool all = BeginRecords(b);
    Summary written;
    int writtenCount = 0;
    for (size_t slot = 0; slot < b.slots.size(); ++slot) {
        const Renderable* r = b.slots[slot];
        if (!r) continue;
        // A changed material makes every record stale, so the check of the single record is passed
        // over.
        if (!all && b.RecordCurrent(slot)) continue;
        WriteRecord(b, *r, static_cast<int>(slot));
        b.RecordWritten(slot);
        written.Add(b.slotStates[slot], b.castsShadows);
        ++writtenCount;
    }
    // Objects that move every frame were all just written; otherwise the
    // slots left alone count too.
    if (writtenCount == b.live) {
        written.Into(b);
    } else if (b.summaryDirty) {
        // A partial rewrite cannot just extend the old summary: an object that moved inward or
        // lost its outline has to shrink it. If nothing is marked dirty, the previous summary
        // stands.
        Summary every;
        for (size_t slot = 0; slot < b.slots.size(); ++slot)
            if (b.slots[slot]) every.Add(b.slotStates[slot], b.castsShadows);
        every.Into(b);
    }
    if (b.hasBounds) {
        // A box turned with its group stays around what it held.
        const glm::mat4& g = b.groupWorld;
        // The centre is transformed as a point, the half sizes by the absolute axes. A box from 0
        // to (4, 2, 2) in a group scaled by 2 gets centre (4, 2, 2) and half sizes (4, 2, 2), so
        // it spans 0 to (8, 4, 4).
        const glm::vec3 c = glm::vec3(g * glm::vec4((b.groupLo + b.groupHi) * 0.5f, 1.f));
        const glm::vec3 e = (b.groupHi - b.groupLo) * 0.5f;
        const glm::vec3 ext = glm::abs(glm::vec3(g[0])) * e.x + glm::abs(glm::vec3(g[1])) * e.y + glm::abs(glm::vec3(g[2])) * e.z;
        b.boundsLo = c - ext;
        b.boundsHi = c + ext;
    }
    // Transparent batches sort by the first live object's position.
    for (size_t slot = 0; slot < b.slots.size(); ++slot) {
        if (!b.slots[slot]) continue;
        const float* rec = b.Record(static_cast<int>(slot));
        // Done each frame, outside the record check, because the group may have moved while the
        // record did not.
        b.firstPosition = glm::vec3(b.groupWorld * glm::vec4(rec[3], rec[7], rec[11], 1.f));
        break;
    }
}

// Takes the current global values, or the table's defaults, once per frame so that every view
// drawn afterwards sees the same ones.
void ReadGlobals()
{
    // Names are turned into ids on the first call only; -1 marks an entry that is not looked up
    // and keeps its default.
    static const auto ids = [] {
        std::array<int, 20> out{};
        for (int i = 0; i < 20; ++i) out[static_cast<size_t>(i)] = *kGlobals[i].name ? PropertyToID(kGlobals[i].name) : -1;
        return out;
    }();
    for (int i = 0; i < 20; ++i) {
        const glm::vec4* set = ids[static_cast<size_t>(i)] >= 0 ? Shader::FindGlobal(ids[static_cast<size_t>(i)]) : nullptr;
        S().globals[i] = set ? set->x : kGlobals[i].value;
    }
    // This entry, Global_RimOperationAdd_Blend, is rounded to a whole number: 0.7 becomes 1 and
    // 0.2 becomes 0.
    S().globals[14] = std::nearbyint(S().globals[14]);
}

namespace {

// The material values the toon programs read per batch, in upload order.
constexpr const char* kMaterialFloats[22] = {
    "_RampThreshold",     "_RampSmooth",        "_CastedShadowIntensity", "_ShadowIntensity",  "_SpecularDistance",
    "_SpecularPower",     "_SpecularSmoothness", "_RimOperationAdd_Blend", "_RimThreshold",     "_RimPower",
    "_RimSmoothness",     "_RimShadowOffset",   "_RimShadowPower",        "_RimIntensity",     "_HighlightOperation",
    "_HighlightSpeed",    "_HighlightRotation", "_HighlightTiling",       "_HighlightContrast", "_HighlightSaturation",
    "_HighlightGamma",    "_WorldTiling",
};
// The position here is the index into ToonValues::colors, which SetToonUniforms matches to the
// shadow, specular and rim uniforms.
constexpr const char* kMaterialColors[3] = {"_ShadowColor", "_SpecularColor", "_RimColor"};

struct MaterialIds {
    int floats[22];
    int colors[3];
};
const MaterialIds& materialIds()
{
    static const MaterialIds ids = [] {
        MaterialIds out{};
        for (int i = 0; i < 22; ++i) out.floats[i] = PropertyToID(kMaterialFloats[i]);
        for (int i = 0; i < 3; ++i) out.colors[i] = PropertyToID(kMaterialColors[i]);
        return out;
    }();
    return ids;
}

// An override in the batch key wins over the material's own value. This is how objects with such
// overrides draw differently from others of the same material.
glm::vec4 MatVector(const detail::Batch& b, int id)
{
    for (const auto& e : b.key.overrides)
        if (e.id == id) return e.value;
    return b.material->GetVector(id);
}

} // namespace

const detail::ToonValues& ToonValuesOf(detail::Batch& b)
{
    // The key's overrides never change, so the material's version says when to gather again.
    if (b.toonValuesVersion == b.material->version()) return b.toonValues;
    const MaterialIds& ids = materialIds();
    for (int i = 0; i < 22; ++i) b.toonValues.floats[i] = MatVector(b, ids.floats[i]).x;
    // The 22 values go up as six vectors of four, so the last two floats only fill the sixth.
    // Value 5, _SpecularPower, is the second component of the second vector.
    b.toonValues.floats[22] = b.toonValues.floats[23] = 0.f;
    for (int i = 0; i < 3; ++i) b.toonValues.colors[i] = MatVector(b, ids.colors[i]);
    b.toonValuesVersion = b.material->version();
    return b.toonValues;
}

// glUniform calls act on the program in use, so p must already be selected by SetFrameUniforms.
void SetToonUniforms(const ToonProgram& p, detail::Batch& b)
{
    const detail::ToonValues& v = ToonValuesOf(b);
    glUniform4fv(p.mat, 6, v.floats);
    glUniform4fv(p.shadowColor, 1, glm::value_ptr(v.colors[0]));
    glUniform4fv(p.specColor, 1, glm::value_ptr(v.colors[1]));
    glUniform4fv(p.rimColor, 1, glm::value_ptr(v.colors[2]));
}

// Selects the program and sets what all batches of a view share. Uniforms belong to a program, so
// each variant needs its own call, and again for the next view.
void SetFrameUniforms(const ToonProgram& p, const glm::mat4& viewProj, const RenderView& view, float outlineScale)
{
    glUseProgram(p.id);
    // Texture unit 0 holds the object table that DrawBatch binds, unit 1 the shadow map that Draw
    // binds.
    glUniform1i(p.objects, 0);
    glUniform1i(p.shadowMap, 1);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(S().shadowMatrix));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(view.position));
    glUniform2f(p.outline, outlineScale, view.orthographic ? 1.f : 0.f);
    // The shader gets the direction towards the light: a setting of (0, -2, 0) becomes (0, 1, 0).
    // The setting must not have zero length, as it could not be normalised.
    glm::vec3 toLight = -glm::normalize(RenderSettings::Get().lightDirection);
    glUniform3fv(p.lightDir, 1, glm::value_ptr(toLight));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(glm::vec3(RenderSettings::Get().lightColor)));
    glUniform3fv(p.ambient, 1, glm::value_ptr(glm::vec3(RenderSettings::Get().ambientColor)));
    glUniform4f(p.fog, RenderSettings::Get().fog ? 1.f : 0.f, RenderSettings::Get().fogStartDistance, RenderSettings::Get().fogEndDistance, 0.f);
    glUniform3fv(p.fogColor, 1, glm::value_ptr(glm::vec3(RenderSettings::Get().fogColor)));
    const float* g = S().globals;
    const float packed[20] = {g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9],
                              g[10], g[11], g[12], g[13], g[14], 0.f, g[16], g[17], g[18], g[19]};
    glUniform4fv(p.global, 5, packed);
    glUniform1f(p.time, Time::time());
    // One texel in texture coordinates, 1/2048 for a map of 2048; the test avoids dividing by zero
    // before a map exists.
    const float texel = S().shadowSize > 0 ? 1.f / static_cast<float>(S().shadowSize) : 0.f;
    glUniform2f(p.shadowTexel, texel, texel);
}

// No real state is -1, so the next ApplyCull and ApplyBlend are sure to issue their GL calls.
// Needed after code that changes culling or blending without going through them.
void ForgetAppliedState() { S().appliedCull = S().appliedBlend = -1; }

// Skips the GL calls when the state is already in force. Inverting swaps back and front, but None
// stays None.
void ApplyCull(CullMode mode, bool invert)
{
    bool back = mode == CullMode::Back;
    if (invert) back = !back;
    const int state = mode == CullMode::None ? 0 : back ? 1 : 2;
    if (state == S().appliedCull) return;
    S().appliedCull = state;
    if (state == 0) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(back ? GL_BACK : GL_FRONT);
}

// Sets blending and depth writing together. Blended surfaces are still tested against depth but do
// not write it, so they cannot hide what is drawn behind them later.
void ApplyBlend(BlendMode mode)
{
    const int state = static_cast<int>(mode);
    if (state == S().appliedBlend) return;
    S().appliedBlend = state;
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Additive leaves the target's alpha alone. Normal blending accumulates it: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws all of the batch's objects in one call. Program p must be in use, with cull and blend
// already applied.
void DrawBatch(const ToonProgram& p, detail::Batch& b)
{
    glUniformMatrix4fv(p.group, 1, GL_FALSE, glm::value_ptr(b.groupWorld));
    glBindVertexArray(b.vao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.objectTexture);
    const auto count = static_cast<GLsizei>(b.indices.size());
    // The null pointer is an offset of zero into the index buffer attached to the vertex array.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    Device::CountDraw(count, true);
    Device::mutableStats().objects += b.live;
}

// The range check comes first because shifting by a negative amount, or by 32 or more, is
// undefined. Mask 0x21 accepts layers 0 and 5.
bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

} // namespace engine::gfx::scene
