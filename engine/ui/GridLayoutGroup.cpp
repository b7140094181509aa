/*
 * Reports how much room a grid of equal cells needs and then places the children in it. The two
 * input steps turn the child count into columns and rows; the two layout steps size the children
 * and then position them. The horizontal input runs the base class step before it reads the child
 * list, which the later steps read as well. In flexible mode the row count follows from the
 * current width, so the vertical input needs the width to be settled first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "grid layout group";

// Lines of `per` cells that `count` cells fill; `per` may be unlimited (INT_MAX), so nothing is added to it.
int CeilDiv(int count, int per)
{
    // Seven cells at 3 per line give 2 full lines plus 1, so 3; seven cells at INT_MAX per line
    // give 0 plus 1. No cells give 0 lines.
    return per > 0 ? count / per + (count % per != 0 ? 1 : 0) : count;
}

// How many cells of a size with spacing fit a space; unlimited when a cell takes no room.
int CellsThatFit(float space, float cell, float spacing)
{
    if (cell + spacing <= 0.0f)
        return INT_MAX;
    // n cells take n - 1 spacings, so one spacing is added to the space before dividing by the
    // pitch: space 320, cell 100 and spacing 10 give 330.001 / 110, so 3. The 0.001 keeps an exact
    // fit from rounding down to one cell fewer.
    const double fit = std::floor((static_cast<double>(space) + spacing + 0.001) / (cell + spacing));
    // Clamped while still a double, since converting an out-of-range value to int is undefined. A
    // space too small for one cell still yields 1.
    return static_cast<int>(std::clamp(fit, 1.0, static_cast<double>(INT_MAX)));
}

} // namespace

bool GridLayoutGroup::SetCellSize(Vector2 size)
{
    // Must come before the sign test: NaN <= 0 is false, so a NaN side would pass it.
    if (!AcceptFinite(*this, kKind, "CellSize", {size.x, size.y}))
        return false;
    if (size.x <= 0.0f || size.y <= 0.0f)
    {
        ReportRefused(*this, kKind, "CellSize", "a side is not positive");
        return false;
    }
    SetProperty(m_cellSize, size);
    return true;
}

bool GridLayoutGroup::SetSpacing(Vector2 spacing)
{
    // Negative spacing is accepted; CellsThatFit handles a pitch that drops to 0 or below.
    if (!AcceptFinite(*this, kKind, "Spacing", {spacing.x, spacing.y}))
        return false;
    SetProperty(m_spacing, spacing);
    return true;
}

bool GridLayoutGroup::SetConstraintCount(int count)
{
    // Unlike a refused cell size, a refused count still changes the property: it becomes 1, which
    // keeps the divisions by it valid.
    if (count <= 0)
    {
        ReportRefused(*this, kKind, "ConstraintCount", "not positive; count 1");
        SetProperty(m_constraintCount, 1);
        return false;
    }
    SetProperty(m_constraintCount, count);
    return true;
}

int GridLayoutGroup::FlexibleColumns(float width) const
{
    return std::max(1, CellsThatFit(width - Padding().Horizontal(), m_cellSize.x, m_spacing.x));
}

int GridLayoutGroup::FlexibleRows(float height) const
{
    return CellsThatFit(height - Padding().Vertical(), m_cellSize.y, m_spacing.y);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    // Ten children in 4 fixed rows need 3 columns. A flexible grid asks for at least 1 column and
    // prefers a roughly square block: ten children prefer 4.
    if (m_constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = m_constraintCount;
    else if (m_constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = CeilDiv(count, m_constraintCount);
    else
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float padding = Padding().Horizontal();
    // The product counts a spacing after the last column too, hence the subtraction: padding 20,
    // cell 100, spacing 10 and 3 columns give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(padding + (m_cellSize.x + m_spacing.x) * static_cast<float>(minColumns) - m_spacing.x,
                          padding + (m_cellSize.x + m_spacing.x) * static_cast<float>(preferredColumns) - m_spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(RectChildren().size());
    int rows = 1;
    if (m_constraint == Constraint::FixedColumnCount)
        rows = CeilDiv(count, m_constraintCount);
    else if (m_constraint == Constraint::FixedRowCount)
        rows = m_constraintCount;
    else
        rows = CeilDiv(count, FlexibleColumns(RectSize(0)));
    const float height = Padding().Vertical() + (m_cellSize.y + m_spacing.y) * static_cast<float>(rows) - m_spacing.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const auto& children = RectChildren();
    if (axis == 0)
    {
        // Only the sizes here: the positions need the heights, which the vertical step knows.
        for (RectTransform* child : children)
        {
            m_tracker.Add(this, *child,
                          DrivenTransformProperties::Anchors | DrivenTransformProperties::AnchoredPosition |
                              DrivenTransformProperties::SizeDelta);
            (void)child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            (void)child->SetSizeDelta(m_cellSize);
        }
        return;
    }
    const int count = static_cast<int>(children.size());
    int columns = 1;
    int rows = 1;
    if (m_constraint == Constraint::FixedColumnCount)
    {
        columns = m_constraintCount;
        rows = count > columns ? CeilDiv(count, columns) : 1;
    }
    else if (m_constraint == Constraint::FixedRowCount)
    {
        rows = m_constraintCount;
        columns = count > rows ? CeilDiv(count, rows) : 1;
    }
    else
    {
        // Either count can be INT_MAX here; the clamps below bring them down to what the children
        // use.
        columns = CellsThatFit(RectSize(0) - Padding().Horizontal(), m_cellSize.x, m_spacing.x);
        rows = FlexibleRows(RectSize(1));
    }
    // The corner's value holds two flags: the remainder is 1 for the right side, the quotient is 1
    // for the lower side. LowerRight, 3, gives both.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int perLine = 0;
    int actualColumns = 0;
    int actualRows = 0;
    const int lines = CeilDiv(count, std::max(1, m_startAxis == Axis::Horizontal ? columns : rows));
    if (m_startAxis == Axis::Horizontal)
    {
        perLine = columns;
        // Alignment works on the cells in use, not on those that would fit: 5 children with room
        // for 8 columns make a block 5 wide and 1 high.
        actualColumns = std::clamp(columns, 1, std::max(1, count));
        actualRows = std::clamp(rows, 1, std::max(1, lines));
    }
    else
    {
        perLine = rows;
        actualRows = std::clamp(rows, 1, std::max(1, count));
        actualColumns = std::clamp(columns, 1, std::max(1, lines));
    }
    const Vector2 required(
        static_cast<float>(actualColumns) * m_cellSize.x + static_cast<float>(actualColumns - 1) * m_spacing.x,
        static_cast<float>(actualRows) * m_cellSize.y + static_cast<float>(actualRows - 1) * m_spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i)
    {
        // With 3 per line, child 5 lands in column 2, row 1 when filling horizontally, and in
        // column 1, row 2 when filling vertically.
        int column = m_startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int row = m_startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrored within the used block: in 3 columns, column 0 becomes 2, so a short last line
        // sits on the start corner's side.
        if (cornerX == 1)
            column = actualColumns - 1 - column;
        if (cornerY == 1)
            row = actualRows - 1 - row;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(column), m_cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(row), m_cellSize.y);
    }
}

} // namespace Ruvadi::Engine
