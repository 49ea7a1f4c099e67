#pragma once
// Auto layout: layout elements state minimum / preferred / flexible sizes;
// horizontal and vertical groups size and place their children from those;
// a content size fitter sizes its own rectangle to its preferred size. The
// UI pass applies them top-down every frame; ForceRebuildLayoutImmediate
// does it at once for one subtree.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/uikit/Text.h"

namespace engine::ui {

class RectTransform;

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    // Negative values are unset.
    float minWidth = -1.f, minHeight = -1.f;
    float preferredWidth = -1.f, preferredHeight = -1.f;
    float flexibleWidth = -1.f, flexibleHeight = -1.f;
};

struct LayoutSizes {
    float min = 0.f, preferred = 0.f, flexible = 0.f;
};

// The children a group lays out: active, with a rectangle, not ignoring layout.
std::vector<RectTransform*> LayoutGroupChildren(Node* n);
// The same into `out` (cleared first), for layouts that run every frame.
void LayoutGroupChildren(Node* n, std::vector<RectTransform*>& out);

namespace LayoutUtility {
// axis 0 = width, 1 = height.
LayoutSizes GetSizes(RectTransform* rt, int axis);
inline float GetPreferredSize(RectTransform* rt, int axis) { return GetSizes(rt, axis).preferred; }
} // namespace LayoutUtility

class LayoutGroup : public Component {
public:
    glm::vec4 padding{0.f}; // left, right, top, bottom
    float spacing = 0.f;
    TextAlignment childAlignment = TextAlignment::TopLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // 0: children in a row; 1: in a column.
    virtual int axis() const = 0;
    LayoutSizes Sizes(int axis);
    void ArrangeChildren();

private:
    // Working lists kept between frames, so a layout does not allocate.
    std::vector<RectTransform*> m_measured;
    std::vector<RectTransform*> m_arranged;
    std::vector<LayoutSizes> m_sizes;
    std::vector<float> m_extents;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    int axis() const override { return 0; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    int axis() const override { return 1; }
};

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Apply();
};

namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform* rt);
}

} // namespace engine::ui
