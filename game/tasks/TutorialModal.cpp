/*
 * Draws the dimming modal as a set of quads that leave the cut rectangles open. SetCuts stores the
 * rectangles and marks the mesh dirty, and OnPopulateMesh reads them when the mesh is next built.
 * Cuts may overlap, nest or reach past the modal's edges.
 */
#include "game/tasks/TutorialModal.h"

#include <algorithm>
#include <utility>

#include "engine/uikit/UiAtlas.h"

namespace Nimbo::Tasking {

void TutorialModal::SetCuts(std::vector<ModalCut> cuts)
{
    // Unchanged cuts cost no mesh rebuild, so the list can be handed over every frame. The
    // comparison is exact and also depends on the order of the cuts.
    if (cuts == m_cuts) return;
    m_cuts = std::move(cuts);
    SetVerticesDirty();
}

void TutorialModal::OnPopulateMesh(engine::ui::VertexHelper& vh)
{
    if (m_cuts.empty()) {
        Image::OnPopulateMesh(vh);
        return;
    }
    const engine::ui::Rect r = GetPixelAdjustedRect();
    const glm::vec4 uv = engine::ui::UiAtlas::Get().white()->outerUV();
    // All vertices share the middle of the white sprite, so the quads show the plain modal colour.
    const glm::vec4 texel{(uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f, 0.f, 0.f};
    const glm::u8vec4 color = engine::ui::ToColor32(m_color);
    auto quad = [&](float x0, float y0, float x1, float y1) {
        // The span loop below counts on this: overlapping or outlying cuts give it quads of zero
        // or negative width.
        if (x1 <= x0 || y1 <= y0) return;
        const int n = vh.currentVertCount();
        vh.AddVert({x0, y0, 0.f}, color, texel);
        vh.AddVert({x0, y1, 0.f}, color, texel);
        vh.AddVert({x1, y1, 0.f}, color, texel);
        vh.AddVert({x1, y0, 0.f}, color, texel);
        vh.AddTriangle(n, n + 1, n + 2);
        vh.AddTriangle(n + 2, n + 3, n);
    };

    // Bands between every cut's bottom and top edge; in each band the modal
    // covers what no cut spans. Cut edges become vertex coordinates as they
    // are, so the holes' images meet the modal without seams.
    const float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
    std::vector<float> edges{bottom, top};
    for (const ModalCut& c : m_cuts)
        for (float y : {c.center.y - c.halfSize.y, c.center.y + c.halfSize.y})
            if (y > bottom && y < top) edges.push_back(y);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<std::pair<float, float>> spans;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        // No cut edge lies inside a band, so its middle answers for the whole band.
        const float y0 = edges[i], y1 = edges[i + 1], mid = 0.5f * (y0 + y1);
        spans.clear();
        for (const ModalCut& c : m_cuts)
            if (c.halfSize.x > 0.f && mid > c.center.y - c.halfSize.y && mid < c.center.y + c.halfSize.y)
                spans.push_back({c.center.x - c.halfSize.x, c.center.x + c.halfSize.x});
        std::sort(spans.begin(), spans.end());
        float x = left;
        for (const auto& [s0, s1] : spans) {
            quad(x, y0, std::min(right, s0), y1);
            // The maximum stops a nested span from moving x back. With a modal from -100 to 100
            // and spans -50..0 and -20..30, the quads are -100..-50 and 30..100; the one from 0 to
            // -20 is dropped.
            x = std::max(x, s1);
        }
        quad(x, y0, right, y1);
    }
}

} // namespace Nimbo::Tasking
