/*
 * Turns what the player sees into plain outlines and rectangles in screen pixels, so tests can
 * compare the 3D grid with the UI over it. Tiles and badges are projected through the camera into
 * corner points, which Overlaps tests against UI rectangles and InsideScreen against the screen's
 * size. Apart from that, it walks the labels under a node and reports those whose laid-out text
 * exceeds their rectangle. UseShape changes global screen state that stays until UseDefaultScreen
 * or another shape replaces it.
 */
#include "LayoutChecks.h"

#include <algorithm>
#include <sstream>

#include <glm/vec3.hpp>

#include "engine/core/Node.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/TextAtlas.h"
#include "engine/gfx/WorldText.h"
#include "engine/platform/ScreenInfo.h"
#include "engine/uikit/Text.h"
#include "game/gameplay/MergeTile.h"
#include "game/ui/PushButton.h"

namespace layoutcheck {

void UseShape(const Aspect& a)
{
    engine::gfx::Graphics::Resize(a.width, a.height);
    engine::platform::Screen::SetSize(a.width, a.height);
    // Insets are set for each shape, so one without a notch also clears those of the shape before
    // it.
    engine::platform::Screen::SetSafeAreaInsets(a.insets);
}

void UseDefaultScreen()
{
    engine::gfx::Graphics::Resize(540, 960);
    engine::platform::Screen::SetSize(540, 960);
    engine::platform::Screen::SetSafeAreaInsets({});
}
namespace {

constexpr float kHair = 1.f; // canvas units a label may overshoot by rounding

glm::vec2 ToScreen(const engine::gfx::Camera& camera, const glm::vec3& world)
{
    const glm::vec3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// The slab the turrets stand on: the biggest mesh of the tile's own model.
const engine::gfx::MeshRenderer* Slab(const Nimbo::MergeTile& tile, std::vector<const engine::gfx::MeshRenderer*>* all)
{
    // Stays null when the model has no mesh with a footprint; the callers handle that.
    const engine::gfx::MeshRenderer* slab = nullptr;
    float area = 0.f;
    for (engine::Node* child : tile.node()->children()) {
        if (child->name() != "TileModel") continue;
        for (auto* r : child->GetComponentsInChildren<engine::gfx::MeshRenderer>()) {
            if (!r->mesh) continue;
            if (all) all->push_back(r);
            // Extents are half sizes, so x * z is a quarter of the footprint, which is enough to
            // compare: 2 x 2 gives 4 and beats a thin strip of 2 x 0.2, which gives 0.4.
            const glm::vec3 e = r->mesh->bounds().extents();
            // Only a mesh on the TileModel node itself can be the slab, while `all` also receives
            // the meshes of the nodes below it.
            if (r->node() == child && e.x * e.z > area) {
                area = e.x * e.z;
                slab = r;
            }
        }
    }
    return slab;
}

glm::vec3 World(const engine::gfx::MeshRenderer& r, const glm::vec3& local)
{
    return glm::vec3(r.node()->localToWorldMatrix() * glm::vec4(local, 1.f));
}

// Separating axes of a convex outline: its edge normals.
bool Separated(const Outline& a, const Outline& b)
{
    // Tries the edge normals of `a` alone, so a false here proves nothing until the call is
    // repeated with the outlines swapped, as Overlaps does. The axes are not normalized, since
    // both projections scale alike.
    for (size_t i = 0; i < a.size(); ++i) {
        const glm::vec2 e = a[(i + 1) % a.size()] - a[i];
        const glm::vec2 axis{-e.y, e.x};
        float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
        for (const glm::vec2& p : a) {
            const float d = axis.x * p.x + axis.y * p.y;
            amin = std::min(amin, d);
            amax = std::max(amax, d);
        }
        for (const glm::vec2& p : b) {
            const float d = axis.x * p.x + axis.y * p.y;
            bmin = std::min(bmin, d);
            bmax = std::max(bmax, d);
        }
        // With <=, ranges that only meet, such as 0 to 10 and 10 to 20, count as apart.
        if (amax <= bmin || bmax <= amin) return true;
    }
    return false;
}

std::string PathOf(const engine::Node* node, const engine::Node* root)
{
    std::string path = node->name();
    // Stops above the root, so the root's own name opens the path. When the root has no parent,
    // the walk ends at null instead.
    for (const engine::Node* n = node->parent(); n && n != root->parent(); n = n->parent()) path = n->name() + "/" + path;
    return path;
}
} // namespace

Outline TileTopFace(const Nimbo::MergeTile& tile, const engine::gfx::Camera& camera)
{
    const engine::gfx::MeshRenderer* slab = Slab(tile, nullptr);
    // Overlaps takes an empty outline as touching nothing, so a caller that depends on the face
    // should check that it has corners.
    if (!slab) return {};
    const engine::gfx::Bounds& b = slab->mesh->bounds();
    const float y = b.max.y;
    // The corners go round the face. Swapping two would cross the edges, and their normals would
    // no longer bound the shape.
    return {ToScreen(camera, World(*slab, {b.min.x, y, b.min.z})), ToScreen(camera, World(*slab, {b.max.x, y, b.min.z})),
            ToScreen(camera, World(*slab, {b.max.x, y, b.max.z})), ToScreen(camera, World(*slab, {b.min.x, y, b.max.z}))};
}

std::vector<glm::vec2> TileCorners(const Nimbo::MergeTile& tile, const engine::gfx::Camera& camera)
{
    std::vector<const engine::gfx::MeshRenderer*> parts;
    // Called for the list it fills; the slab it returns is not needed here.
    Slab(tile, &parts);
    std::vector<glm::vec2> out;
    for (const auto* r : parts) {
        const engine::gfx::Bounds& b = r->mesh->bounds();
        // The three bits of i choose min or max on x, y and z: i = 5 takes max x, min y and max z.
        for (int i = 0; i < 8; ++i)
            out.push_back(ToScreen(camera, World(*r, {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                                      i & 4 ? b.max.z : b.min.z})));
    }
    return out;
}

Outline BadgeOutline(const engine::gfx::WorldText& label, const engine::gfx::Camera& camera)
{
    // As the label draws its backing: the glyphs' box padded on each side.
    const engine::gfx::TextAtlas& atlas = engine::gfx::TextAtlas::Default();
    const float line = label.height * label.node()->lossyScale().y;
    const float pad = 2.f * label.backingPadding * line;
    // The atlas measures at its baked pixel height; dividing by that and multiplying by the line
    // height gives world units.
    const float wide = atlas.Measure(label.text).x * line / atlas.bakedPixelHeight();
    const float tall = 0.8f * line + pad;
    const glm::vec2 half{std::max(tall, wide + pad) * 0.5f, tall * 0.5f};
    const glm::vec3 c = label.node()->position();
    // Built on the camera's own axes, because the badge faces the camera whatever way its node is
    // turned.
    const glm::vec3 right = camera.node()->right(), up = camera.node()->up();
    return {ToScreen(camera, c - right * half.x - up * half.y), ToScreen(camera, c + right * half.x - up * half.y),
            ToScreen(camera, c + right * half.x + up * half.y), ToScreen(camera, c - right * half.x + up * half.y)};
}

std::vector<Box> ShownButtons(engine::Node* root)
{
    std::vector<Box> out;
    for (auto* b : root->GetComponentsInChildren<Nimbo::UI::PushButton>())
        if (b->enabled()) out.push_back({b->node()->name(), engine::ui::Rt(b->node())->worldRect()});
    return out;
}

std::vector<Box> ShownRects(const std::vector<engine::Node*>& nodes)
{
    std::vector<Box> out;
    // Null entries are skipped, so lookups that found nothing can be passed as they are.
    for (engine::Node* n : nodes)
        if (n && n->activeInHierarchy()) out.push_back({n->name(), engine::ui::Rt(n)->worldRect()});
    return out;
}

bool Overlaps(const engine::ui::Rect& rect, const Outline& outline)
{
    if (outline.size() < 3) return false;
    const Outline box{{rect.x, rect.y}, {rect.x + rect.width, rect.y}, {rect.x + rect.width, rect.y + rect.height},
                      {rect.x, rect.y + rect.height}};
    // Two convex shapes share area only if no edge normal of either one separates them, hence both
    // directions.
    return !Separated(box, outline) && !Separated(outline, box);
}

bool InsideScreen(const std::vector<glm::vec2>& points, int width, int height)
{
    // Points on the border count as inside, and an empty list passes, as all_of is true for no
    // elements.
    return std::all_of(points.begin(), points.end(), [&](const glm::vec2& p) {
        return p.x >= 0.f && p.y >= 0.f && p.x <= static_cast<float>(width) && p.y <= static_cast<float>(height);
    });
}

std::vector<LabelMisfit> LabelsThatDoNotFit(engine::Node* root)
{
    std::vector<LabelMisfit> out;
    for (auto* label : root->GetComponentsInChildren<engine::ui::Text>()) {
        if (!label->enabled() || label->text().empty()) continue;
        const glm::vec2 block = label->laidOutSize();
        const engine::ui::Rect r = label->GetPixelAdjustedRect();
        const bool split = label->splitsAWord();
        // In a rectangle 100 wide, lines of 100.8 pass and lines of 101.5 do not. A broken word is
        // reported even when the block fits.
        if (block.x <= r.width + kHair && block.y <= r.height + kHair && !split) continue;
        out.push_back({PathOf(label->node(), root), label->text(), block, {r.width, r.height}, split});
    }
    return out;
}

std::string Describe(const LabelMisfit& m)
{
    std::ostringstream s;
    s << m.path << " \"" << m.text << "\": lines " << m.block.x << " x " << m.block.y << " in " << m.rect.x << " x " << m.rect.y
      << (m.splitWord ? ", a word broken" : "");
    return s.str();
}

} // namespace layoutcheck
