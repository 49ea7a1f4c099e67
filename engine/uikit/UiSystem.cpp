/*
 * Turns the registered canvases into sprite batch triangles, one layer after another. Frame lays
 * out the root canvases, then BuildBatch walks the node trees into a flat item list and bakes each
 * visible graphic into shared vertex and index arrays, with a state key and an overlap depth.
 * FlushLayer sorts those records so that graphics of equal state follow each other and hands them
 * to the batch. The member vectors are scratch storage refilled on each pass, so the list
 * CollectItems returns holds only until its next call.
 */
#include "engine/uikit/UiSystem.h"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "engine/core/Log.h"
#include "engine/gfx/Graphics.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/LayoutGroup.h"
#include "engine/uikit/UiAtlas.h"

namespace engine::ui {

namespace {
Rect Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Disjoint inputs give an empty rectangle, not a negative size: spans 0..10 and 20..30 give x0
    // = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

} // namespace

UiSystem& UiSystem::Get()
{
    ENGINE_ASSERT(s_current, "UiSystem::Get needs a live engine");
    return *s_current;
}

UiSystem::~UiSystem()
{
    // The overlay was registered by the address of m_batch, so it has to be withdrawn before that
    // member is destroyed.
    if (m_overlayAdded) gfx::RemoveOverlay(&m_batch);
}

glm::ivec2 UiSystem::screenSize() const
{
    // Both sides must be positive to count as set, so SetScreenSize(0, 0) goes back to the
    // renderer's size.
    if (m_screen.x > 0 && m_screen.y > 0) return m_screen;
    if (gfx::Graphics::isInitialized()) return {gfx::Graphics::width(), gfx::Graphics::height()};
    return {1080, 1920};
}

void UiSystem::SetScreenSize(int width, int height) { m_screen = {width, height}; }

void UiSystem::Register(Canvas* canvas)
{
    // A second registration changes nothing. The order of this list also decides which of two
    // layers with equal sortingOrder is drawn first.
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) m_canvases.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) { std::erase(m_canvases, canvas); }

bool UiSystem::drawing() const { return m_forceDrawing || gfx::Graphics::isInitialized(); }

void UiSystem::Frame()
{
    UpdateLayout();
    // Layout runs even when nothing is drawn, so rectangles stay current in headless runs.
    if (drawing()) BuildBatch();
}

void UiSystem::UpdateLayout()
{
    const glm::ivec2 screen = screenSize();
    // A copy, since fitting may add or drop canvases; kept to spare a copy a frame.
    m_layoutCanvases.assign(m_canvases.begin(), m_canvases.end());
    for (Canvas* c : m_layoutCanvases) {
        if (!c->IsAlive() || !c->isRootCanvas()) continue;
        // Fitting to the screen comes first, so that the rebuild works from the root's size for
        // this frame.
        c->Fit(screen.x, screen.y);
        LayoutRebuilder::ForceRebuildLayoutImmediate(c->node()->GetComponent<RectTransform>());
    }
}

const std::vector<Canvas*>& UiSystem::Layers()
{
    m_layers.clear();
    // A handful of canvases: an insertion sort keeps ties in order without
    // the buffer a stable sort takes from the heap every frame.
    for (Canvas* c : m_canvases) {
        if (!c->IsAlive() || !c->isActiveAndEnabled() || !c->isLayer()) continue;
        // The strict comparison stops behind equal orders: inserting a 0 into 0, 5 passes the 5
        // and gives 0, 0, 5 with the new one second.
        auto at = m_layers.end();
        while (at != m_layers.begin() && (*(at - 1))->sortingOrder > c->sortingOrder) --at;
        m_layers.insert(at, c);
    }
    return m_layers;
}

// Depth-first walk that appends parents before their children, so children draw on top. The state
// is passed by value, so what a node changes reaches its subtree but not its siblings. Components
// are read twice: the first loop settles the state, the second emits graphics, so a group or mask
// also affects a graphic listed before it on the same node.
void UiSystem::Visit(Node* n, Item st, Node* layerRoot)
{
    if (!n->activeSelf() || !n->IsAlive()) return;
    for (const auto& comp : n->components()) {
        Component* c = comp.get();
        if (!c->IsAlive() || !c->enabled()) continue;
        if (auto* g = ComponentCast<CanvasGroup>(c)) {
            // Alphas multiply down the tree: 0.5 inherited and 0.5 here give 0.25, or 0.5 when the
            // group ignores its parents.
            st.alpha = (g->ignoreParentGroups ? 1.f : st.alpha) * g->alpha;
            st.blocksRaycasts = (g->ignoreParentGroups || st.blocksRaycasts) && g->blocksRaycasts;
        } else if (auto* cv = ComponentCast<Canvas>(c)) {
            // A nested canvas with its own sorting is left out here with its whole subtree. The
            // layerRoot test lets the same canvas through when the walk starts from it.
            if (n != layerRoot && cv->overrideSorting) return;
            st.receivesEvents = cv->receivesEvents;
        } else if (auto* h = ComponentCast<UIHoles>(c)) {
            st.holes = h;
        } else if (ComponentCast<RectMask2D>(c)) {
            if (auto* rt = n->GetComponent<RectTransform>()) {
                // Nested masks only narrow the clip. The outermost one is taken as it is, because
                // clip holds no real area until clipped is set.
                st.clip = st.clipped ? Intersect(st.clip, rt->worldRect()) : rt->worldRect();
                st.clipped = true;
            }
        }
    }
    for (const auto& comp : n->components()) {
        auto* g = ComponentCast<Graphic>(comp.get());
        if (!g || !g->IsAlive() || !g->enabled()) continue;
        Item item = st;
        item.graphic = g;
        m_items.push_back(item);
    }
    for (Node* c : n->children()) Visit(c, st, layerRoot);
}

const std::vector<UiSystem::Item>& UiSystem::CollectItems()
{
    m_items.clear();
    const std::vector<Canvas*>& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        Node* root = layers[i]->node();
        Item st;
        st.layer = static_cast<int>(i);
        // The walk starts at the layer's root and never passes its ancestors, so their group state
        // is fetched here. Clip and holes are not fetched, so masks above a nested layer do not
        // cut it.
        if (Node* p = root->parent()) {
            st.alpha = InheritedAlpha(p);
            st.blocksRaycasts = GroupsBlockRaycasts(p);
        }
        Visit(root, st, root);
    }
    return m_items;
}

void UiSystem::BuildBatch()
{
    const glm::ivec2 screen = screenSize();
    const float H = static_cast<float>(screen.y);
    UiAtlas& atlas = UiAtlas::Get();
    if (!m_overlayAdded) {
        gfx::AddOverlay(&m_batch, 100);
        m_overlayAdded = true;
    }
    m_batch.Begin(screen.x, screen.y);
    m_batch.SetTexture(&atlas.texture());
    CollectItems();

    m_vertices.clear();
    m_indices.clear();
    m_drawn.clear();
    m_keys.clear();
    int layer = m_items.empty() ? 0 : m_items.front().layer;
    for (const Item& item : m_items) {
        // Depths are compared only within a layer, so the finished layer must be flushed before
        // the next one adds to the arrays.
        if (item.layer != layer) {
            FlushLayer(H);
            layer = item.layer;
        }
        Graphic* g = item.graphic;
        const float alpha = item.alpha * g->tint.a;
        // Invisible graphics drop out before PrepareDraw, which spares building their mesh.
        if (alpha <= 0.f || g->color().a <= 0.f) continue;
        g->PrepareDraw();
        const VertexHelper& mesh = g->mesh();
        if (mesh.indices().empty()) continue;
        const glm::mat4& m = g->node()->localToWorldMatrix();
        Drawn d;
        d.firstVertex = static_cast<uint32_t>(m_vertices.size());
        d.vertexCount = static_cast<uint32_t>(mesh.vertices().size());
        d.firstIndex = static_cast<uint32_t>(m_indices.size());
        d.indexCount = static_cast<uint32_t>(mesh.indices().size());
        glm::vec2 lo{1e30f}, hi{-1e30f};
        const glm::vec4 tint{g->tint.r, g->tint.g, g->tint.b, alpha};
        for (const UIVertex& v : mesh.vertices()) {
            const glm::vec4 w = m * glm::vec4(v.position.x, v.position.y, 0.f, 1.f);
            gfx::SpriteVertex sv;
            // The batch counts y from the opposite edge: with H = 1920, a world y of 100 becomes
            // 1820.
            sv.position = {w.x, H - w.y};
            const glm::vec2 uv = g->AtlasUV(v);
            sv.uv = {uv.x, 1.f - uv.y};
            // The faded alpha goes into the vertex colour and not into the key, so graphics of
            // different opacity can still share a draw call.
            sv.color = FromColor32(v.color) * tint;
            sv.effect = g->VertexEffect(v);
            lo = glm::min(lo, sv.position);
            hi = glm::max(hi, sv.position);
            m_vertices.push_back(sv);
        }
        // Indices stay relative to the graphic's own first vertex, which fits the vertex subspan
        // that FlushLayer passes along with them.
        m_indices.insert(m_indices.end(), mesh.indices().begin(), mesh.indices().end());
        if (item.clipped) {
            // Pixels cut away cannot overlap anything, so the bounds shrink to the clip. The flip
            // swaps its edges: y 100 with height 50 on a 1920 screen covers 1770..1820.
            lo = glm::max(lo, glm::vec2(item.clip.x, H - item.clip.y - item.clip.height));
            hi = glm::min(hi, glm::vec2(item.clip.x + item.clip.width, H - item.clip.y));
        }
        d.bounds = {lo, hi};
        const Key key{g->drawsText(), g->drawsText() ? g->sdfStyle() : gfx::SdfStyle{}, item.clipped, item.clip, item.holes,
                      g->mainTexture()};
        auto k = std::find(m_keys.begin(), m_keys.end(), key);
        // For a new key this is the current size, the index that push_back gives it next. It is
        // taken first because push_back may invalidate the iterator.
        d.key = static_cast<int>(k - m_keys.begin());
        if (k == m_keys.end()) m_keys.push_back(key);
        // Above everything it overlaps; one step higher over a different state.
        d.depth = 0;
        // A panel gets depth 0, text over it 1, and an image over that text 2. A second panel with
        // text elsewhere gets 0 and 1 again, so both panels and both texts can be drawn together.
        for (const Drawn& o : m_drawn) {
            // Rectangles that only share an edge do not count as overlapping.
            if (o.bounds.x >= d.bounds.z || d.bounds.x >= o.bounds.z || o.bounds.y >= d.bounds.w || d.bounds.y >= o.bounds.w)
                continue;
            d.depth = std::max(d.depth, o.depth + (o.key == d.key ? 0 : 1));
        }
        m_drawn.push_back(d);
    }
    // The last layer has no following item to trigger its flush.
    FlushLayer(H);
    m_batch.End();
    const gfx::Texture* items = &UiAtlas::Get().itemTexture();
    UiAtlas::Get().FrameDrawn(std::any_of(m_keys.begin(), m_keys.end(), [&](const Key& k) { return k.texture == items; }));
}

void UiSystem::FlushLayer(float H)
{
    // Reordering within a layer keeps every overlapping pair in order, so
    // graphics of the same state share one draw call.
    m_order.resize(m_drawn.size());
    for (uint32_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
    // Ties keep their drawing order: the index decides, as a stable sort
    // would, without its heap buffer.
    std::sort(m_order.begin(), m_order.end(), [&](uint32_t a, uint32_t b) {
        const Drawn &x = m_drawn[a], &y = m_drawn[b];
        // A later graphic that overlaps one of another state is at least one step deeper, and one
        // of the same state is never shallower, so this order cannot swap an overlapping pair.
        if (x.depth != y.depth) return x.depth < y.depth;
        return x.key != y.key ? x.key < y.key : a < b;
    });
    int current = -1;
    for (uint32_t i : m_order) {
        const Drawn& d = m_drawn[i];
        // State is sent only when the key changes. The starting value -1 matches no key, so the
        // first graphic sets everything.
        if (d.key != current) {
            current = d.key;
            const Key& key = m_keys[static_cast<size_t>(d.key)];
            const UiAtlas& atlas = UiAtlas::Get();
            m_batch.SetTexture(key.texture ? key.texture : key.sdf ? &atlas.glyphTexture() : &atlas.texture());
            if (key.sdf) m_batch.SetTextMode(key.style);
            else m_batch.SetImageMode();
            // The branches without a clip or holes must clear them, or the previous key's settings
            // would carry over.
            if (key.clipped) m_batch.SetClipRect({key.clip.x, H - key.clip.y - key.clip.height, key.clip.width, key.clip.height});
            else m_batch.ClearClipRect();
            if (key.holes) {
                m_holes.clear();
                // Each hole is copied, so the flip leaves the component's own list unchanged.
                for (gfx::SpriteHole h : key.holes->holes) {
                    h.center.y = H - h.center.y;
                    m_holes.push_back(h);
                }
                m_batch.SetHoles(m_holes);
            } else {
                m_batch.ClearHoles();
            }
        }
        m_batch.AddTriangles(std::span(m_vertices).subspan(d.firstVertex, d.vertexCount),
                             std::span(m_indices).subspan(d.firstIndex, d.indexCount));
    }
    m_vertices.clear();
    m_indices.clear();
    m_drawn.clear();
    m_keys.clear();
}

} // namespace engine::ui
