/*
 * Measures layouts from the bottom up and applies them from the top down. GetSizes merges what the
 * components of one node ask for, and a group's Sizes calls it for each child, so nested groups
 * are measured recursively. Rebuild then walks the subtree, letting a node fit and arrange before
 * its children do, since they depend on the sizes it gives them. Axes are handled one at a time,
 * width before height.
 */
#include "engine/uikit/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/uikit/GridLayoutGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroupChildren(Node* n)
{
    std::vector<RectTransform*> out;
    LayoutGroupChildren(n, out);
    return out;
}

void LayoutGroupChildren(Node* n, std::vector<RectTransform*>& out)
{
    // Clearing keeps the vector's capacity, which is what lets a group reuse its lists.
    out.clear();
    for (Node* c : n->children()) {
        if (!c->IsAlive() || !c->activeSelf()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        auto* le = c->GetComponent<LayoutElement>();
        // A disabled LayoutElement cannot exclude its node.
        if (le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
}

namespace {

// The order matters: the fitter settles this rectangle, it is recalculated, and only then do the
// groups read its size. An inactive node ends the walk for its whole subtree.
void Rebuild(Node* n)
{
    if (!n->activeSelf()) return;
    if (auto* f = n->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Apply();
    if (auto* rt = n->GetComponent<RectTransform>()) rt->Recalculate(false);
    if (auto* g = n->GetComponent<LayoutGroup>(); g && g->enabled()) g->ArrangeChildren();
    if (auto* g = n->GetComponent<GridLayoutGroup>(); g && g->enabled()) g->ArrangeChildren();
    for (Node* c : n->children())
        if (c->IsAlive()) Rebuild(c);
}
} // namespace

// Later sources take precedence. A grid replaces a group's result, text and image can only raise
// the preferred size, and a LayoutElement overrides each value it sets, even downwards.
LayoutSizes LayoutUtility::GetSizes(RectTransform* rt, int axis)
{
    LayoutSizes s;
    Node* n = rt->node();
    if (auto* g = n->GetComponent<LayoutGroup>(); g && g->enabled()) s = g->Sizes(axis);
    if (auto* g = n->GetComponent<GridLayoutGroup>(); g && g->enabled()) s = g->Sizes(axis);
    if (auto* t = n->GetComponent<Text>(); t && t->enabled()) s.preferred = std::max(s.preferred, t->preferredSize()[axis]);
    if (auto* i = n->GetComponent<Image>(); i && i->enabled()) s.preferred = std::max(s.preferred, i->preferredSize()[axis]);
    if (auto* le = n->GetComponent<LayoutElement>(); le && le->enabled()) {
        const float mn = axis == 0 ? le->minWidth : le->minHeight;
        const float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
        const float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        // Zero counts as set; only negative values leave the measured size in place.
        if (mn >= 0.f) s.min = mn;
        if (pr >= 0.f) s.preferred = pr;
        if (fl >= 0.f) s.flexible = fl;
    }
    // Keeps preferred at or above min, which the clamps in ArrangeChildren depend on. An image of
    // 64 with an element preferring 40 and a minimum of 50 ends at 50.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

LayoutSizes LayoutGroup::Sizes(int ax)
{
    LayoutSizes total;
    // Uses a list separate from m_arranged, because ArrangeChildren calls this method while it is
    // still iterating over that one.
    LayoutGroupChildren(node(), m_measured);
    const auto& children = m_measured;
    const bool along = ax == axis();
    const bool control = ax == 0 ? childControlWidth : childControlHeight;
    const bool expand = ax == 0 ? childForceExpandWidth : childForceExpandHeight;
    for (RectTransform* c : children) {
        LayoutSizes cs = LayoutUtility::GetSizes(c, ax);
        // A child whose size is not controlled counts with its current extent and can neither
        // shrink nor grow.
        if (!control) cs.min = cs.preferred = c->size()[ax];
        if (expand) cs.flexible = std::max(cs.flexible, 1.f);
        // Extents add up along the group's direction; across it the largest child decides.
        if (along) {
            total.min += cs.min;
            total.preferred += cs.preferred;
            total.flexible += cs.flexible;
        } else {
            total.min = std::max(total.min, cs.min);
            total.preferred = std::max(total.preferred, cs.preferred);
            total.flexible = std::max(total.flexible, cs.flexible);
        }
    }
    const float pad = ax == 0 ? padding.x + padding.y : padding.z + padding.w;
    // The empty check matters because size() is unsigned and 0 - 1 would wrap to a huge number.
    const float gaps = along && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0.f;
    total.min += pad + gaps;
    total.preferred += pad + gaps;
    return total;
}

// Works out extents for one axis and writes them before starting the next, so the height pass
// measures children that already carry their new width.
void LayoutGroup::ArrangeChildren()
{
    auto* self = node()->GetComponent<RectTransform>();
    if (!self) return;
    LayoutGroupChildren(node(), m_arranged);
    const auto& children = m_arranged;
    const glm::vec2 size = self->size();
    const int a = static_cast<int>(childAlignment);
    const glm::vec2 align{static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f}; // x: 0 left, y: 0 top
    for (int ax = 0; ax < 2; ++ax) {
        const bool along = ax == axis();
        const bool control = ax == 0 ? childControlWidth : childControlHeight;
        const bool expand = ax == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float padStart = ax == 0 ? padding.x : padding.z;
        const float pad = ax == 0 ? padding.x + padding.y : padding.z + padding.w;
        const float available = size[ax] - pad;
        std::vector<LayoutSizes>& sizes = m_sizes;
        sizes.clear();
        for (RectTransform* c : children) {
            LayoutSizes cs = LayoutUtility::GetSizes(c, ax);
            if (!control) cs.min = cs.preferred = c->size()[ax];
            if (expand) cs.flexible = std::max(cs.flexible, 1.f);
            sizes.push_back(cs);
        }
        std::vector<float>& out = m_extents;
        out.assign(children.size(), 0.f);
        float pos = padStart;
        if (along) {
            const LayoutSizes total = Sizes(ax);
            const float gaps = children.empty() ? 0.f : spacing * static_cast<float>(children.size() - 1);
            const float inner = available - gaps;
            // Sizes includes padding and gaps, so both come off again to compare the children
            // alone with the inner space.
            const float minSum = total.min - pad - gaps;
            const float prefSum = total.preferred - pad - gaps;
            float t = 1.f, surplus = 0.f;
            // With too little room, every child moves the same fraction of the way from preferred
            // towards min. Two children of min 20 and preferred 100 in 120 give t = (120 - 40) /
            // (200 - 40) = 0.5, so 60 each. Below the minimum sum t stays 0 and the children
            // overflow.
            if (inner < prefSum) t = prefSum > minSum ? std::clamp((inner - minSum) / (prefSum - minSum), 0.f, 1.f) : 1.f;
            else surplus = inner - prefSum;
            float used = 0.f;
            for (size_t i = 0; i < children.size(); ++i) {
                float s = sizes[i].min + (sizes[i].preferred - sizes[i].min) * t;
                // Surplus is shared by flexible weight: 90 left over with weights 1 and 2 adds 30
                // and 60.
                if (surplus > 0.f && total.flexible > 0.f && control) s += surplus * sizes[i].flexible / total.flexible;
                out[i] = s;
                used += s;
            }
            used += children.empty() ? 0.f : spacing * static_cast<float>(children.size() - 1);
            // Controlled flexible children absorb the surplus and leave nothing to align.
            // Otherwise the block shifts as a whole: 200 available, 140 used and centring add 30.
            if (!(control && total.flexible > 0.f)) pos += (available - used) * align[ax];
        }
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform* c = children[i];
            float s;
            if (along) s = out[i];
            else if (control) s = (expand || sizes[i].flexible > 0.f) ? std::max(sizes[i].min, available)
                                                                      : std::clamp(available, sizes[i].min, sizes[i].preferred);
            else s = c->size()[ax];
            const float start = along ? pos : padStart + (available - s) * align[ax];
            // Anchored at the parent's top-left corner; y runs downwards.
            glm::vec2 amin = c->anchorMin(), amax = c->anchorMax(), ap = c->anchoredPosition(), sd = c->sizeDelta();
            // Only this axis is changed in the copies, so the values of the other axis are written
            // back as they were.
            amin[ax] = amax[ax] = ax == 0 ? 0.f : 1.f;
            sd[ax] = s;
            const float pv = c->pivot()[ax];
            // With start 30, size 40 and a pivot of 0.5 the result is 50 across or -50 down.
            ap[ax] = ax == 0 ? start + s * pv : -(start + s * (1.f - pv));
            c->anchorMin(amin);
            c->anchorMax(amax);
            c->sizeDelta(sd);
            c->anchoredPosition(ap);
            if (along) pos += s + spacing;
        }
    }
}

void ContentSizeFitter::Apply()
{
    auto* rt = node()->GetComponent<RectTransform>();
    if (!rt) return;
    for (int ax = 0; ax < 2; ++ax) {
        const FitMode mode = ax == 0 ? horizontalFit : verticalFit;
        // An unconstrained axis keeps its size, whoever set it.
        if (mode == FitMode::Unconstrained) continue;
        const LayoutSizes s = LayoutUtility::GetSizes(rt, ax);
        rt->SetSizeWithCurrentAnchors(ax, mode == FitMode::MinSize ? s.min : s.preferred);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt)
{
    // Starts at this node and goes down; parents and siblings are not laid out again.
    if (rt && rt->node()) Rebuild(rt->node());
}

} // namespace engine::ui
