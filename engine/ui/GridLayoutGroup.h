#pragma once
// A grid of equal cells: cell size, spacing, the corner the first child takes, the axis it fills first, the child
// alignment, and a flexible or fixed column or row count. The steps are virtual so a grid can override them (a
// grid that sizes its own rect to its rows): the vertical layout input, the horizontal step (anchors and cell sizes)
// and the vertical step (positions), with the placement and alignment helpers of the layout group. A cell of size 0
// or less, or a fixed count of 0 or less, is refused with one error. Main thread only.

#include "engine/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Ruvadi::Engine
{

class GridLayoutGroup : public LayoutGroup
{
public:
    enum class Corner
    {
        UpperLeft = 0,
        UpperRight = 1,
        LowerLeft = 2,
        LowerRight = 3,
    };
    enum class Axis
    {
        Horizontal = 0,
        Vertical = 1,
    };
    enum class Constraint
    {
        Flexible = 0,
        FixedColumnCount = 1,
        FixedRowCount = 2,
    };

    [[nodiscard]] Corner StartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner) { SetProperty(m_startCorner, corner); }
    [[nodiscard]] Axis StartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis axis) { SetProperty(m_startAxis, axis); }
    [[nodiscard]] Vector2 CellSize() const { return m_cellSize; }
    bool SetCellSize(Vector2 size);
    [[nodiscard]] Vector2 Spacing() const { return m_spacing; }
    bool SetSpacing(Vector2 spacing);
    [[nodiscard]] Engine::GridLayoutGroup::Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint) { SetProperty(m_constraint, constraint); }
    [[nodiscard]] int ConstraintCount() const { return m_constraintCount; }
    bool SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    // Axis 0 gives every child its anchors and the cell size; axis 1 places them.
    virtual void SetCellsAlongAxis(int axis);
    // Columns that fit a width for a flexible grid: at least 1.
    [[nodiscard]] int FlexibleColumns(float width) const;
    // Rows that fit a height the same way; unlimited when a cell and its spacing take no room.
    [[nodiscard]] int FlexibleRows(float height) const;

private:
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace Ruvadi::Engine
