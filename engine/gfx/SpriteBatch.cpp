/*
 * Records 2D triangles as a list of commands over shared vertex and index arrays, without touching
 * GL. The setters only edit a pending state and raise a flag; the next triangles decide, through
 * Current, whether to extend the last command or open a new one. Begin clears the recording and
 * has to precede each frame's content. Separately, a process-wide registry keeps the batches to be
 * drawn as overlays sorted by order.
 */
#include "engine/gfx/SpriteBatch.h"

#include <algorithm>

namespace engine::gfx {

namespace {
bool SameState(const SpriteBatch::Command& a, const SpriteBatch::Command& b)
{
    // Style counts only in text mode and the rectangle only while clipping, so leftover values
    // from an unused mode do not split a draw call.
    if (a.texture != b.texture || a.sdf != b.sdf || a.clip != b.clip || a.holeCount != b.holeCount) return false;
    if (a.sdf && !(a.style == b.style)) return false;
    if (a.clip && a.clipRect != b.clipRect) return false;
    for (int i = 0; i < a.holeCount; ++i)
        if (!(a.holes[i] == b.holes[i])) return false;
    return true;
}

struct OverlayEntry {
    SpriteBatch* batch;
    int order;
};
struct OverlayList {
    std::vector<OverlayEntry> entries;
    std::vector<SpriteBatch*> batches; // the same, in order, for the frame to walk
    // Rebuilds the pointer list after each change, so overlays must not be added or removed while
    // a caller is iterating over Overlays().
    void Sync()
    {
        batches.clear();
        for (const auto& e : entries) batches.push_back(e.batch);
    }
};
OverlayList& overlays()
{
    // Never destroyed: objects freed by static destructors at exit still reach it.
    static auto* list = new OverlayList;
    return *list;
}
} // namespace

void SpriteBatch::Begin(int screenWidth, int screenHeight)
{
    m_width = screenWidth;
    m_height = screenHeight;
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_state = Command{};
    m_stateChanged = true;
}

void SpriteBatch::End() { m_stateChanged = true; }

void SpriteBatch::SetTexture(const Texture* texture)
{
    m_state.texture = texture;
    m_stateChanged = true;
}

void SpriteBatch::SetImageMode()
{
    m_state.sdf = false;
    m_stateChanged = true;
}

void SpriteBatch::SetTextMode(const SdfStyle& style)
{
    m_state.sdf = true;
    m_state.style = style;
    // Clamped before it is stored: a width of 0.8 is recorded as 0.5, a negative one as 0.
    m_state.style.outlineWidth = std::clamp(style.outlineWidth, 0.f, 0.5f);
    m_stateChanged = true;
}

void SpriteBatch::SetClipRect(glm::vec4 xywh)
{
    m_state.clip = true;
    m_state.clipRect = xywh;
    m_stateChanged = true;
}

void SpriteBatch::ClearClipRect()
{
    m_state.clip = false;
    m_stateChanged = true;
}

void SpriteBatch::SetHoles(std::span<const SpriteHole> holes)
{
    m_state.holeCount = static_cast<int>(std::min<size_t>(holes.size(), kMaxHoles));
    for (int i = 0; i < m_state.holeCount; ++i) m_state.holes[i] = holes[static_cast<size_t>(i)];
    m_stateChanged = true;
}

void SpriteBatch::ClearHoles()
{
    m_state.holeCount = 0;
    m_stateChanged = true;
}

SpriteBatch::Command& SpriteBatch::Current()
{
    if (m_stateChanged) {
        m_stateChanged = false;
        // Compares with the last command rather than trusting the flag: switching from texture A
        // to B and back with nothing drawn between continues the same command. Begin raises the
        // flag and empties the list, so the first call creates a command and back() is valid.
        if (m_commands.empty() || !SameState(m_commands.back(), m_state)) {
            Command c = m_state;
            c.firstIndex = static_cast<uint32_t>(m_indices.size());
            c.indexCount = 0;
            m_commands.push_back(c);
        }
    }
    return m_commands.back();
}

void SpriteBatch::AddTriangles(std::span<const SpriteVertex> vertices, std::span<const uint32_t> indices)
{
    // Returning before Current keeps an empty submission from opening a command with no indices.
    if (indices.empty() || vertices.empty()) return;
    Command& c = Current();
    auto base = static_cast<uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    auto count = static_cast<uint32_t>(vertices.size());
    // Rebases indices onto the shared array: with 4 vertices already stored, index 2 becomes 6. An
    // index past the given vertices falls back to the first of them, here 4, so no index reaches
    // outside the array.
    for (uint32_t i : indices) m_indices.push_back(base + (i < count ? i : 0));
    c.indexCount += static_cast<uint32_t>(indices.size());
}

void SpriteBatch::AddQuad(glm::vec4 r, glm::vec4 uv, glm::vec4 color)
{
    SpriteVertex v[4];
    // Corners run from the top-left through top-right and bottom-right: a rectangle (10, 20, 30,
    // 40) gives (10,20), (40,20), (40,60), (10,60).
    v[0].position = {r.x, r.y};
    v[1].position = {r.x + r.z, r.y};
    v[2].position = {r.x + r.z, r.y + r.w};
    v[3].position = {r.x, r.y + r.w};
    v[0].uv = {uv.x, uv.y};
    v[1].uv = {uv.z, uv.y};
    v[2].uv = {uv.z, uv.w};
    v[3].uv = {uv.x, uv.w};
    for (auto& x : v) x.color = color;
    static const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(v, idx);
}

void AddOverlay(SpriteBatch* batch, int order)
{
    // Removing first means a batch is listed once; adding it again moves it to the new order,
    // behind its equals.
    RemoveOverlay(batch);
    auto& list = overlays().entries;
    // upper_bound finds the slot after equal orders: adding 1 to 0, 1, 2 inserts before the 2.
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const OverlayEntry& e) { return o < e.order; });
    list.insert(at, {batch, order});
    overlays().Sync();
}

void RemoveOverlay(SpriteBatch* batch)
{
    auto& list = overlays().entries;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const OverlayEntry& e) { return e.batch == batch; }), list.end());
    overlays().Sync();
}

const std::vector<SpriteBatch*>& Overlays() { return overlays().batches; }

} // namespace engine::gfx
