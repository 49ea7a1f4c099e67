/*
 * Turns a child count and a rectangle into a grid of columns and rows, reports the size such a
 * grid needs, and writes each child's anchors, size and position. CellCount is the shared step:
 * ArrangeChildren takes its line length from it, and Sizes asks it how many lines a flexible grid
 * makes. All three collect the children afresh through LayoutGroupChildren and keep no state
 * between calls. The results therefore follow the rectangle's size at the moment of the call, so
 * that size has to be settled first.
 */
#include "engine/uikit/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/uikit/RectTransform.h"

namespace engine::ui {

namespace {
// Rounds up so that a part-filled line still counts: 7 children in lines of 3 give (7 + 2) / 3 = 3
// lines.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// How many cells of `cell` with `gap` between them fit in `length` (at least one).
int Fitting(float length, float cell, float gap)
{
    const float step = cell + gap;
    if (step <= 0.f) return 1;
    // The last cell has no gap after it, so one gap is added to the length before dividing. A
    // length of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 cells. The 0.001 keeps an
    // exact fit from losing a cell to float rounding.
    return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / step)));
}
} // namespace

glm::ivec2 GridLayoutGroup::CellCount()
{
    const int n = static_cast<int>(LayoutGroupChildren(node()).size());
    if (n == 0) return {0, 0};
    const auto* self = node()->GetComponent<RectTransform>();
    const glm::vec2 size = self ? self->size() : glm::vec2(0.f);
    // A count of zero or less is treated as one, which keeps the divisions below valid.
    const int count = std::max(1, constraintCount);
    int columns = 0, rows = 0;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = count;
        rows = CeilDiv(n, columns);
        break;
    case Constraint::FixedRowCount:
        rows = count;
        columns = CeilDiv(n, rows);
        break;
    case Constraint::Flexible:
        if (startAxis == Axis::Horizontal) {
            columns = Fitting(size.x - padding.x - padding.y, cellSize.x, spacing.x);
            rows = CeilDiv(n, columns);
        } else {
            rows = Fitting(size.y - padding.z - padding.w, cellSize.y, spacing.y);
            columns = CeilDiv(n, rows);
        }
        break;
    }
    // A line along the start axis never holds more cells than there are children.
    if (startAxis == Axis::Horizontal) columns = std::min(columns, n);
    else rows = std::min(rows, n);
    return {columns, rows};
}

// Min and preferred differ only along the start axis of a flexible grid, where wrapping can change
// the line length. The flexible size stays at its default.
LayoutSizes GridLayoutGroup::Sizes(int axis)
{
    const int n = static_cast<int>(LayoutGroupChildren(node()).size());
    const float pad = axis == 0 ? padding.x + padding.y : padding.z + padding.w;
    const float cell = cellSize[axis], gap = spacing[axis];
    // Gaps lie only between cells: three cells of 100 with gaps of 10 and padding of 10 in all
    // need 10 + 300 + 20 = 330.
    auto span = [&](int cells) { return cells > 0 ? pad + cell * static_cast<float>(cells) + gap * static_cast<float>(cells - 1) : pad; };
    LayoutSizes s;
    if (n == 0) {
        s.min = s.preferred = pad;
        return s;
    }
    const bool fixedHere = (axis == 0 && constraint == Constraint::FixedColumnCount) ||
                           (axis == 1 && constraint == Constraint::FixedRowCount);
    const bool fixedOther = (axis == 0 && constraint == Constraint::FixedRowCount) ||
                            (axis == 1 && constraint == Constraint::FixedColumnCount);
    const int count = std::max(1, constraintCount);
    const bool flexibleHere = constraint == Constraint::Flexible && (axis == 0) == (startAxis == Axis::Horizontal);
    if (fixedHere) {
        s.min = s.preferred = span(std::min(count, n));
    } else if (fixedOther) {
        s.min = s.preferred = span(CeilDiv(n, count));
    } else if (flexibleHere) {
        // Free to wrap: one cell at least, a square-ish block preferred.
        s.min = span(1);
        s.preferred = span(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    } else {
        // The other axis of a flexible grid: as many lines as the current size makes.
        s.min = s.preferred = span(CellCount()[axis]);
    }
    return s;
}

void GridLayoutGroup::ArrangeChildren()
{
    auto* self = node()->GetComponent<RectTransform>();
    if (!self) return;
    const auto children = LayoutGroupChildren(node());
    if (children.empty()) return;
    const glm::ivec2 cells = CellCount();
    // At least one here, because CellCount returns zero only for an empty list and that case has
    // already left. The divisions and remainders below rely on it.
    const int perLine = startAxis == Axis::Horizontal ? cells.x : cells.y;
    const glm::vec2 size = self->size();
    const int a = static_cast<int>(childAlignment);
    // Relies on the alignment values running row by row from the top left, three to a row: 5 gives
    // x = 1 and y = 0.5.
    const glm::vec2 align{static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f}; // x: 0 left, y: 0 top
    const glm::vec2 used{cellSize.x * static_cast<float>(cells.x) + spacing.x * static_cast<float>(cells.x - 1),
                         cellSize.y * static_cast<float>(cells.y) + spacing.y * static_cast<float>(cells.y - 1)};
    // The space left over is shared out by the alignment. In a width of 400 with padding 10 + 10
    // and a block of 320, centring starts at 10 + 60 * 0.5 = 40.
    const glm::vec2 start{padding.x + (size.x - padding.x - padding.y - used.x) * align.x,
                          padding.z + (size.y - padding.z - padding.w - used.y) * align.y};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        int column = startAxis == Axis::Horizontal ? index % perLine : index / perLine;
        int row = startAxis == Axis::Horizontal ? index / perLine : index % perLine;
        // Mirroring the index rather than the position keeps a part-filled last line against the
        // start corner.
        if (fromRight) column = cells.x - 1 - column;
        if (fromBottom) row = cells.y - 1 - row;
        const glm::vec2 at{start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                           start.y + (cellSize.y + spacing.y) * static_cast<float>(row)};
        // Anchored at the parent's top-left corner; y runs downwards.
        RectTransform* c = children[i];
        const glm::vec2 pv = c->pivot();
        c->anchorMin({0.f, 1.f});
        c->anchorMax({0.f, 1.f});
        c->sizeDelta(cellSize);
        // The pivot is measured from the bottom but the cell from the top, hence 1 - pv.y. A cell
        // 100 high at 20 with a pivot of 0.5 lands at -(20 + 50) = -70.
        c->anchoredPosition({at.x + cellSize.x * pv.x, -(at.y + cellSize.y * (1.f - pv.y))});
    }
}

} // namespace engine::ui
