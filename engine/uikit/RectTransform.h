#pragma once
// RectTransform: the rectangle of a UI node inside its parent's rectangle.
// Anchors (fractions of the parent's rectangle), a pivot (fraction of its
// own), the pivot's offset from the anchors and the size beyond the anchors'
// span. It owns its node's local x and y: every change re-places the node
// and, when the size changes, the children. UI world space is screen pixels,
// origin bottom-left, y up.

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
public:
    const glm::vec2& anchorMin() const { return m_anchorMin; }
    const glm::vec2& anchorMax() const { return m_anchorMax; }
    const glm::vec2& pivot() const { return m_pivot; }
    const glm::vec2& anchoredPosition() const { return m_anchoredPosition; }
    const glm::vec2& sizeDelta() const { return m_sizeDelta; }
    void anchorMin(glm::vec2 v);
    void anchorMax(glm::vec2 v);
    void pivot(glm::vec2 v);
    void anchoredPosition(glm::vec2 v);
    void sizeDelta(glm::vec2 v);
    // Anchors 0..1 on both axes with zero insets: covers the parent.
    void Stretch();
    // Fixed anchors at one point of the parent, the given size there.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt = {0.5f, 0.5f});
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Local rectangle relative to the pivot, in this node's units.
    Rect rect() const { return {-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y}; }
    glm::vec2 size() const { return m_size; }
    // Corners in UI world space (screen pixels): bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    // The pivot's world position.
    glm::vec3 position() const;
    // Moves the pivot to a world position (changes the anchored position).
    void SetPosition(const glm::vec3& world);

    // Re-reads the parent's rectangle and re-places the node; children follow
    // when the size changed. The UI pass calls it top-down every frame.
    void Recalculate(bool recurse);

    void Awake() override;

private:
    void Changed();
    glm::vec2 ParentSize(glm::vec2* parentMin) const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_anchoredPosition{0.f};
    glm::vec2 m_sizeDelta{100.f};
    glm::vec2 m_size{100.f};
};

// The RectTransform of a node, added when missing.
RectTransform* Rt(Node* node);

} // namespace engine::ui
