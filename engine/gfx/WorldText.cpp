/*
 * Lays a line of text out as camera-facing quads. A pen moves along the line in atlas pixels, and
 * the sink's right and up axes with one scale factor turn each glyph's corners into world
 * positions. The box around the drawn glyphs grows along the way and then sizes and centres the
 * optional backing shape.
 */
#include "engine/gfx/WorldText.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/gfx/TextAtlas.h"

namespace engine::gfx {

void WorldText::AppendBillboards(BillboardSink& sink)
{
    if (text.empty() || color.a <= 0.f) return;
    const TextAtlas& atlas = TextAtlas::Default();
    // World units per atlas pixel: height 0.5 under a node scale of 2, with a baked height of 50,
    // gives 0.02.
    const float scale = height * node()->lossyScale().y / atlas.bakedPixelHeight();
    const glm::vec2 size = atlas.Measure(text);
    const glm::vec3 origin = node()->position();
    // A measured width of 200 at alignment 0.5 starts the pen at -100, which puts the node
    // mid-line.
    float pen = -size.x * alignment;
    const float baseline = -atlas.ascent() * 0.5f;
    glm::vec2 lo{1e30f}, hi{-1e30f}; // the glyphs' box, in atlas pixels
    const BillboardBucket glyphs = drawOnTop ? BillboardBucket::OverlayText : BillboardBucket::Text;
    for (size_t i = 0; i < text.size();) {
        const TextAtlas::Glyph* g = atlas.Find(TextAtlas::DecodeNext(text, i));
        // Characters the atlas lacks show as the replacement character; if that is lacking too,
        // they are skipped and take no width.
        if (!g) g = atlas.Find(U'\uFFFD');
        if (!g) continue;
        if (g->size.x > 0.f) {
            const float x0 = pen + g->offset.x, x1 = x0 + g->size.x;
            // Glyph offsets count downward while sink.up points up, hence the change of sign.
            const float yTop = -(baseline + g->offset.y), yBottom = yTop - g->size.y;
            const glm::vec3 corners[4] = {
                origin + (sink.right * x0 + sink.up * yBottom) * scale, origin + (sink.right * x1 + sink.up * yBottom) * scale,
                origin + (sink.right * x1 + sink.up * yTop) * scale, origin + (sink.right * x0 + sink.up * yTop) * scale};
            sink.AddQuad(glyphs, corners, {g->uv.x, g->uv.y, g->uv.z, g->uv.w}, color);
            lo = glm::min(lo, glm::vec2(x0, yBottom));
            hi = glm::max(hi, glm::vec2(x1, yTop));
        }
        pen += g->advance;
    }
    // The box is still inverted when no glyph had a width, as with a text of spaces, and there is
    // nothing to back.
    if (backingColor.a <= 0.f || lo.x > hi.x) return;
    // Behind the glyphs (the text bucket draws after this one), centred on them.
    const float line = height * node()->lossyScale().y;
    const float pad = 2.f * backingPadding * line;
    const glm::vec2 box = (hi - lo) * scale;
    const glm::vec2 middle = (lo + hi) * 0.5f * scale;
    // The floor of 0.7 lines keeps low glyphs from getting a flat backing, and the width is never
    // less than the height. With a line of 0.5 and padding 0.3, a 0.2 by 0.3 box gets 0.65 by
    // 0.65.
    const float tall = std::max(box.y, line * 0.7f) + pad;
    sink.AddFacing(drawOnTop ? BillboardBucket::OverlayAlpha : BillboardBucket::Alpha, origin + sink.right * middle.x + sink.up * middle.y,
                   {std::max(tall, box.x + pad), tall}, 0.f, ParticleShapeUV(backingShape),
                   glm::vec4(glm::vec3(backingColor), backingColor.a * color.a));
}

int WorldText::renderLayer() const { return node()->layer; }

} // namespace engine::gfx
