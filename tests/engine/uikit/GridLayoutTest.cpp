/*
 * Checks how GridLayoutGroup picks its column and row counts, where it puts each child and which
 * size it reports to a fitter. MakeGrid builds a panel with numbered cells, the test adjusts the
 * grid's public fields, and UpdateLayout applies them. At then reads the result from the world
 * rectangles. The fields are plain data, so results are read only after another UpdateLayout.
 * Expected values are whole numbers that floats hold exactly, which allows EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"

using namespace engine::ui;
using Grid = GridLayoutGroup;

namespace {
class UikitGridLayout : public uitest::UiFixture {
protected:
    // A 1000 x 800 panel centred on the canvas.
    Grid* MakeGrid(int children)
    {
        // The fixture's 1080 x 1920 screen gives a canvas scale of 1, so world rectangles and
        // layout sizes use the same units.
        panel = Box("Panel", canvasNode, {0.f, 0.f}, {1000.f, 800.f});
        auto* grid = panel->AddComponent<Grid>();
        grid->cellSize = {200.f, 100.f};
        grid->spacing = {20.f, 10.f};
        // The horizontal pair comes first, then the vertical one: 60 units are lost in width and
        // 80 in height.
        grid->padding = {30.f, 30.f, 40.f, 40.f};
        // A test may call this more than once; clearing drops pointers to the cells of the
        // previous panel.
        cells.clear();
        // Cells start at 5 x 5, unlike cellSize, so a later size of 200 x 100 can only come from
        // the layout.
        for (int i = 0; i < children; ++i) cells.push_back(Rt(Box("Cell" + std::to_string(i), panel, {0.f, 0.f}, {5.f, 5.f})));
        return grid;
    }
    // Top-left corner of a cell, relative to the panel's top-left, y down.
    glm::vec2 At(int i) const
    {
        const Rect p = Rt(panel)->worldRect();
        const Rect r = cells[static_cast<size_t>(i)]->worldRect();
        // World y grows upwards and a Rect starts at its lower edge, so the top is y + height.
        // Subtracting the cell's top from the panel's top turns the axis round.
        return {r.x - p.x, p.y + p.height - (r.y + r.height)};
    }
    engine::Node* panel = nullptr;
    std::vector<RectTransform*> cells;
};
} // namespace

TEST_F(UikitGridLayout, FlexibleGridFillsRowsAsTheWidthAllows)
{
    Grid* grid = MakeGrid(7);
    UiSystem::Get().UpdateLayout();
    // (1000 - 60 + 20) / 220 = 4 columns, 2 rows.
    EXPECT_EQ(grid->CellCount(), glm::ivec2(4, 2));
    EXPECT_EQ(At(0), glm::vec2(30.f, 40.f));
    // A column step is cell plus gap, 220, so the fourth cell starts at 30 + 660 = 690. The fifth
    // wraps to the next row, 110 lower.
    EXPECT_EQ(At(3), glm::vec2(30.f + 3 * 220.f, 40.f));
    EXPECT_EQ(At(4), glm::vec2(30.f, 40.f + 110.f));
    for (RectTransform* c : cells) EXPECT_EQ(c->size(), glm::vec2(200.f, 100.f));

    // Centred: the block of 4 x 2 cells sits in the middle of the padded area.
    grid->childAlignment = engine::ui::TextAlignment::Center;
    UiSystem::Get().UpdateLayout();
    const float usedW = 4 * 200.f + 3 * 20.f, usedH = 2 * 100.f + 10.f;
    // The block measures 860 x 210 inside a padded area of 940 x 720. Half of what is left is 40
    // and 255, which puts the first cell at (70, 295).
    EXPECT_EQ(At(0), glm::vec2(30.f + (940.f - usedW) / 2.f, 40.f + (720.f - usedH) / 2.f));

    // A narrower panel wraps into more rows; inactive children take no cell.
    Rt(panel)->sizeDelta({500.f, 800.f});
    cells[6]->node()->SetActive(false);
    grid->childAlignment = engine::ui::TextAlignment::TopLeft;
    UiSystem::Get().UpdateLayout();
    // (500 - 60 + 20) / 220 is just over 2, so two columns fit. Six active children then need
    // three rows.
    EXPECT_EQ(grid->CellCount(), glm::ivec2(2, 3));
    EXPECT_EQ(At(5), glm::vec2(30.f + 220.f, 40.f + 2 * 110.f));
}

TEST_F(UikitGridLayout, FixedCountsCornersAndAxes)
{
    struct Case {
        Grid::Constraint constraint;
        int count;
        Grid::Corner corner;
        Grid::Axis axis;
        glm::ivec2 cells;
        glm::ivec2 cellOfChild1; // column, row of the second child
        glm::ivec2 cellOfChild4;
    };
    // Five children are placed in each case, and rows count from the top whatever the start
    // corner. For LowerLeft with two columns, child 1 is in the bottom row, (1, 2), and child 4
    // has climbed two rows to (0, 0). For LowerRight filled vertically, child 1 sits above child 0
    // at (2, 0), and child 4 opens the third column from the right at (0, 1).
    const Case cases[] = {
        {Grid::Constraint::FixedColumnCount, 3, Grid::Corner::UpperLeft, Grid::Axis::Horizontal, {3, 2}, {1, 0}, {1, 1}},
        {Grid::Constraint::FixedColumnCount, 3, Grid::Corner::UpperRight, Grid::Axis::Horizontal, {3, 2}, {1, 0}, {1, 1}},
        {Grid::Constraint::FixedColumnCount, 2, Grid::Corner::LowerLeft, Grid::Axis::Horizontal, {2, 3}, {1, 2}, {0, 0}},
        {Grid::Constraint::FixedRowCount, 2, Grid::Corner::UpperLeft, Grid::Axis::Vertical, {3, 2}, {0, 1}, {2, 0}},
        {Grid::Constraint::FixedRowCount, 2, Grid::Corner::LowerRight, Grid::Axis::Vertical, {3, 2}, {2, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        Grid* grid = MakeGrid(5);
        // Without padding and gaps, a position divided by the cell size is directly the column and
        // row.
        grid->padding = glm::vec4(0.f);
        grid->spacing = glm::vec2(0.f);
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        UiSystem::Get().UpdateLayout();
        EXPECT_EQ(grid->CellCount(), c.cells) << static_cast<int>(c.constraint) << " " << c.count;
        // Adding 0.5 before the integer conversion rounds to the nearest cell; plain truncation
        // would turn 0.9999 into 0.
        auto cell = [&](int i) { return glm::ivec2(At(i) / glm::vec2(200.f, 100.f) + 0.5f); };
        EXPECT_EQ(cell(1), c.cellOfChild1) << static_cast<int>(c.corner);
        EXPECT_EQ(cell(4), c.cellOfChild4) << static_cast<int>(c.corner);
        engine::Destroy(panel);
        // A frame runs after Destroy and before the next case builds its panel on the same canvas.
        // Until MakeGrid runs again, panel and cells hold pointers from the finished case.
        Step();
    }
}

TEST_F(UikitGridLayout, PreferredSizeLetsAFitterGrowAList)
{
    Grid* grid = MakeGrid(7);
    grid->constraint = Grid::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fitter = panel->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    UiSystem::Get().UpdateLayout();
    // 3 columns, 3 rows, with padding and gaps.
    EXPECT_EQ(Rt(panel)->size(), glm::vec2(60.f + 3 * 200.f + 2 * 20.f, 80.f + 3 * 100.f + 2 * 10.f));
    // Axis 0 is the width. With a fixed column count the minimum equals the preferred width, 700,
    // because the columns cannot wrap.
    EXPECT_EQ(LayoutUtility::GetSizes(Rt(panel), 0).min, 60.f + 3 * 200.f + 2 * 20.f);
    for (RectTransform* c : cells) c->node()->SetActive(false);
    UiSystem::Get().UpdateLayout();
    // With no active child only the padding remains; the gap count must not go negative and eat
    // into it.
    EXPECT_EQ(Rt(panel)->size(), glm::vec2(60.f, 80.f));
}
