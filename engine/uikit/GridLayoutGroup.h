#pragma once
// GridLayoutGroup: places its children in a grid of equal cells, row by row
// (or column by column) from a chosen corner. The column count follows the
// width (flexible) or is fixed, or the row count is; the cells as a block sit
// in the padded rectangle by the child alignment. Its preferred size is what
// that grid needs, so a content size fitter can size a scrolling list.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/uikit/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec4 padding{0.f}; // left, right, top, bottom
    glm::vec2 cellSize{100.f};
    glm::vec2 spacing{0.f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAlignment childAlignment = TextAlignment::TopLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the children fill in the current rectangle.
    glm::ivec2 CellCount();
    LayoutSizes Sizes(int axis);
    void ArrangeChildren();
};

} // namespace engine::ui
