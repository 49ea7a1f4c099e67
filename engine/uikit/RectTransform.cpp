/*
 * Turns anchors, pivot, anchored position and size delta into a node's local position and size.
 * The setters store their value and go through Changed to Recalculate, which reads the parent's
 * size, places the node and goes on to the children when its own size came out different. A child
 * reads the size its parent last stored, so a parent has to be recalculated before its children.
 */
#include "engine/uikit/RectTransform.h"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "engine/core/Node.h"

namespace engine::ui {

RectTransform* Rt(Node* node)
{
    if (!node) return nullptr;
    if (auto* rt = node->GetComponent<RectTransform>()) return rt;
    return node->AddComponent<RectTransform>();
}

void RectTransform::Awake() { Recalculate(false); }

void RectTransform::anchorMin(glm::vec2 v) { if (v != m_anchorMin) { m_anchorMin = v; Changed(); } }
void RectTransform::anchorMax(glm::vec2 v) { if (v != m_anchorMax) { m_anchorMax = v; Changed(); } }
void RectTransform::pivot(glm::vec2 v) { if (v != m_pivot) { m_pivot = v; Changed(); } }
void RectTransform::anchoredPosition(glm::vec2 v) { if (v != m_anchoredPosition) { m_anchoredPosition = v; Changed(); } }
void RectTransform::sizeDelta(glm::vec2 v) { if (v != m_sizeDelta) { m_sizeDelta = v; Changed(); } }

void RectTransform::Stretch()
{
    // The fields are written directly, so the four changes cost one recalculation instead of one
    // each.
    m_anchorMin = {0.f, 0.f};
    m_anchorMax = {1.f, 1.f};
    m_anchoredPosition = {0.f, 0.f};
    m_sizeDelta = {0.f, 0.f};
    Changed();
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt)
{
    m_anchorMin = m_anchorMax = anchor;
    m_anchoredPosition = position;
    m_sizeDelta = size;
    m_pivot = pivotAt;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const glm::vec2 parent = ParentSize(nullptr);
    glm::vec2 d = m_sizeDelta;
    // Solves Recalculate's size formula for the delta: for a size of 300 in an 800 wide parent
    // with anchors 0.25 to 0.5, the span gives 200 and the delta becomes 100.
    d[axis] = size - parent[axis] * (m_anchorMax[axis] - m_anchorMin[axis]);
    sizeDelta(d);
}

void RectTransform::Changed() { Recalculate(true); }

glm::vec2 RectTransform::ParentSize(glm::vec2* parentMin) const
{
    Node* p = node() ? node()->parent() : nullptr;
    const RectTransform* prt = p ? p->GetComponent<RectTransform>() : nullptr;
    // Without a parent rectangle the anchors span nothing, so the size delta is the whole size.
    if (!prt) {
        if (parentMin) *parentMin = {0.f, 0.f};
        return {0.f, 0.f};
    }
    if (parentMin) *parentMin = prt->rect().min();
    return prt->m_size;
}

void RectTransform::Recalculate(bool recurse)
{
    if (!node()) return;
    glm::vec2 parentMin;
    const glm::vec2 parent = ParentSize(&parentMin);
    const glm::vec2 size = parent * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    // An 800 wide parent with a centred pivot starts at -400; anchors 0 to 1 and a pivot of 0.5
    // give -400 + 800 * 0.5 = 0.
    const glm::vec2 anchorRef = parentMin + parent * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
    const glm::vec2 local = anchorRef + m_anchoredPosition;
    const glm::vec3& lp = node()->localPosition();
    if (lp.x != local.x || lp.y != local.y) node()->SetLocalPosition({local.x, local.y, lp.z});
    const bool sizeChanged = size != m_size;
    // Stored before the children run, because they read it through ParentSize.
    m_size = size;
    if (!recurse || !sizeChanged) return;
    for (Node* c : node()->children())
        if (auto* crt = c->GetComponent<RectTransform>()) crt->Recalculate(true);
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const
{
    const Rect r = rect();
    const glm::mat4& m = node()->localToWorldMatrix();
    auto w = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.f, 1.f)); };
    return {w(r.x, r.y), w(r.x, r.y + r.height), w(r.x + r.width, r.y + r.height), w(r.x + r.width, r.y)};
}

Rect RectTransform::worldRect() const
{
    const auto c = GetWorldCorners();
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec3 RectTransform::position() const { return node()->position(); }

void RectTransform::SetPosition(const glm::vec3& world)
{
    Node* p = node()->parent();
    const glm::vec3 local = p ? p->InverseTransformPoint(world) : world;
    const glm::vec3& now = node()->localPosition();
    // The move goes into the anchored position, since a position written straight to the node
    // would be replaced by the next Recalculate.
    anchoredPosition(m_anchoredPosition + glm::vec2(local.x - now.x, local.y - now.y));
}

} // namespace engine::ui
