#include "engine/gfx/WorldText.h"

#include "engine/core/Node.h"
#include "engine/gfx/TextAtlas.h"

namespace engine::gfx {

void WorldText::AppendBillboards(BillboardSink& sink)
{
    if (text.empty() || color.a <= 0.f) return;
    const TextAtlas& atlas = TextAtlas::Default();
    const float scale = height * node()->lossyScale().y / atlas.bakedPixelHeight();
    const glm::vec2 size = atlas.Measure(text);
    const glm::vec3 origin = node()->position();
    float pen = -size.x * alignment;
    const float baseline = -atlas.ascent() * 0.5f;
    for (char32_t c : TextAtlas::Decode(text)) {
        const TextAtlas::Glyph* g = atlas.Find(c);
        if (!g) g = atlas.Find(U'\uFFFD');
        if (!g) continue;
        if (g->size.x > 0.f) {
            const float x0 = pen + g->offset.x, x1 = x0 + g->size.x;
            const float yTop = -(baseline + g->offset.y), yBottom = yTop - g->size.y;
            const glm::vec3 corners[4] = {
                origin + (sink.right * x0 + sink.up * yBottom) * scale, origin + (sink.right * x1 + sink.up * yBottom) * scale,
                origin + (sink.right * x1 + sink.up * yTop) * scale, origin + (sink.right * x0 + sink.up * yTop) * scale};
            sink.AddQuad(BillboardBucket::Text, corners, {g->uv.x, g->uv.y, g->uv.z, g->uv.w}, color);
        }
        pen += g->advance;
    }
}

int WorldText::renderLayer() const { return node()->layer; }

} // namespace engine::gfx
