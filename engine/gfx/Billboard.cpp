/*
 * Turns coloured quads into packed vertices, four per quad, appended to the chosen bucket.
 * AddFacing derives its corners from the sink's camera axes, so those must be set first, and then
 * hands them to AddQuad. Sources join and leave a shared list that the renderer walks.
 */
#include "engine/gfx/Billboard.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/SceneRenderer.h"

namespace engine::gfx {

uint32_t PackColor(glm::vec4 c)
{
    // Clamping first makes out-of-range channels saturate: 0.5 becomes 128 and 1.7 becomes 255.
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void BillboardSink::AddQuad(BillboardBucket bucket, const glm::vec3 corners[4], glm::vec4 uv, glm::vec4 color)
{
    auto& v = m_vertices[static_cast<int>(bucket)];
    const uint32_t c = PackColor(color);
    v.push_back({corners[0], {uv.x, uv.w}, c});
    v.push_back({corners[1], {uv.z, uv.w}, c});
    v.push_back({corners[2], {uv.z, uv.y}, c});
    v.push_back({corners[3], {uv.x, uv.y}, c});
}

void BillboardSink::AddFacing(BillboardBucket bucket, glm::vec3 center, glm::vec2 size, float rotation, glm::vec4 uv, glm::vec4 color)
{
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    // Both half-axes turn together: at a quarter turn, r points along up and u along minus right.
    const glm::vec3 r = (right * cs + up * sn) * (size.x * 0.5f);
    const glm::vec3 u = (up * cs - right * sn) * (size.y * 0.5f);
    const glm::vec3 corners[4] = {center - r - u, center + r - u, center + r + u, center - r + u};
    AddQuad(bucket, corners, uv, color);
}

void BillboardSink::Clear()
{
    for (auto& v : m_vertices) v.clear();
}

// Leaves the list on destruction, so it holds no dangling pointer.
BillboardSource::~BillboardSource() { UnregisterBillboards(); }

void BillboardSource::RegisterBillboards()
{
    // The flag keeps a source from being listed twice.
    if (m_registered) return;
    m_registered = true;
    detail::BillboardSources().push_back(this);
}

void BillboardSource::UnregisterBillboards()
{
    if (!m_registered) return;
    m_registered = false;
    auto& list = detail::BillboardSources();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace engine::gfx
